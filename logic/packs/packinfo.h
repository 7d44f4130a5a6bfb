// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QString>

#include <array>
#include <optional>

namespace zam {

// What a stage pack says of itself in its pack.ini (Qt's INI format):
//
//   [pack]
//   title=…
//   author=…
//   [stage1]
//   normal=1234     ; the author's best lap in ticks, set when the author finished the stage
//   reverse=2345
//
// Every part may be missing; a pack without the file is a pack without a title.
struct PackInfo {
    QString title;
    QString author;
    std::array<std::optional<LapTime>, slotArraySize> authorTimes{}; // by record slot

    std::optional<LapTime> authorTime(int stage, Mode mode) const { return authorTimes[recordSlot(stage, mode)]; }
    void setAuthorTime(int stage, Mode mode, LapTime lap) { authorTimes[recordSlot(stage, mode)] = lap; }
    bool operator==(const PackInfo &) const = default;
};

// The pack.ini of a pack folder. A missing file gives an empty info; a file that cannot be
// read, is no regular file or is too large gives the reason, in the player's words.
struct PackInfoRead {
    PackInfo info;
    QString failure; // null when the file was read or was not there
};
PackInfoRead readPackInfo(const QString &packFolder);

// Writes the whole pack.ini, all or nothing. Gives the reason it failed, null when it went through.
QString writePackInfo(const QString &packFolder, const PackInfo &info);

QString packInfoPath(const QString &packFolder);

} // namespace zam
