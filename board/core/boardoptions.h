// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/core/databaseurl.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace zam::board {

// What the command line asks of the board.
struct BoardOptions {
    QString host = QStringLiteral("127.0.0.1");
    int port = 8750;                 // 0: the system picks a free one
    QString dataFolder;              // SQLite: the folder of board.sqlite; empty with a database URL
    std::optional<DatabaseUrl> database;
    QString tlsCert;
    QString tlsKey;
    // A kept-alive connection holds its thread until it goes quiet: room for many clients at
    // once, at under 100 KiB of memory each.
    int threads = 64;
    int limitAddress = 600;          // requests a minute per client address; 0 is no limit
    int limitPlayer = 60;            // runs a minute per player; 0 is no limit
};

struct HelpAsked {};
struct VersionAsked {};
struct OptionsRefusal {
    QString reason; // one line
};

// `arguments` without the program's name. `defaultDataFolder` is used when neither --data nor
// --database is given.
std::variant<BoardOptions, HelpAsked, VersionAsked, OptionsRefusal>
parseBoardOptions(const QStringList &arguments, const QString &defaultDataFolder);

// The --help text.
QString boardHelpText();

} // namespace zam::board
