// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/core/runbody.h"
#include "board/core/store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace zam::board {

// A pack's body: its pack.ini and up to ten pictures in base64, far below this.
inline constexpr qsizetype packBodyCap = 16 * 1024 * 1024;

// A stage whose picture the game would not play, and why, in the player's words.
struct StageRefusal {
    int stage = 0;
    QStringList reasons;
};
struct PicturesRefused {
    std::vector<StageRefusal> stages;
};

// The pack as it is kept: id, title, author and the author times that name their pictures,
// read as the game reads a pack folder. `uploader` and the time are left to the caller.
std::variant<PackRow, FieldRefusal, PicturesRefused> readPackUpload(const QByteArray &body);

} // namespace zam::board
