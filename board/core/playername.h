// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace zam::board {

// A player's name on the board follows the game's rules for a record holder's name: one to
// three half-width characters, none the game refuses. The reason is the game's own message.
std::optional<QString> nameRefusal(const QString &name);

} // namespace zam::board
