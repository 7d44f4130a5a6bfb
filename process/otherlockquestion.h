// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

struct LockHolder;

// The record folder is locked by a game on another computer (a USB stick moved on after a
// crash, or a folder shared through the network): the player decides whether to play anyway.
QString otherComputerQuestion(const LockHolder &holder);

// Asks it in the game's message box; true for はい.
bool askPlayDespiteOtherComputer(const LockHolder &holder);

} // namespace zam
