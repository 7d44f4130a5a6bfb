// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

// The player's own folders by the XDG base-directory rules. A relative path in XDG_DATA_HOME,
// XDG_CONFIG_HOME or HOME is not a folder of the player's: the rules say to ignore it, and
// following it would put records under whatever folder the game was started from.
//
// The home: HOME when it is an absolute path, otherwise the one the password database gives the
// user. Empty when neither is absolute; then the game has no folder of the player's to write in.
QString playerHomeFolder();
// XDG_DATA_HOME when absolute, otherwise ~/.local/share; empty without a home.
QString playerDataFolder();
// XDG_CONFIG_HOME when absolute, otherwise ~/.config; empty without a home.
QString playerConfigFolder();
// The settings file, ~/.config/zamroku/zamroku.conf; empty without a config folder.
QString settingsFilePath();

} // namespace zam
