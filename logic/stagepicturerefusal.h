// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

// Why a stage picture could not be had, for the player: which file, and what was wrong with it.
// The file reader in the window layer gives it, the game shows it.
struct StagePictureRefusal {
    QString where;
    QString reason;
};

} // namespace zam
