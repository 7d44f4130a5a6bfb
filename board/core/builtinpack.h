// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace zam::board {

// The ten stages the game ships with, the pack "builtin", compiled into the board as
// :/board/builtin/zam-stN.bmp.
struct BuiltinPack {
    std::vector<QByteArray> pictures; // stage 1 first
    QString contentId;                // what the same pictures uploaded as a pack would be named

    // Empty when the program carries none of them.
    static BuiltinPack load();
    int stageCount() const { return static_cast<int>(pictures.size()); }
};

} // namespace zam::board
