// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/sqliteconnection.h"

#include <QString>

#include <memory>

namespace zam {

// How each run's write reaches the disk. Either way a killed game loses nothing written, the
// file stays whole on a power cut, and a write is one transaction. Normal leaves the writes of
// the last moments to the next checkpoint's sync; Full syncs every one of them, at a cost
// measured in docs/measurements.md.
enum class HistorySync { Normal, Full };

enum class WhenMissing { Create, LeaveMissing };

struct HistoryOpening {
    std::unique_ptr<SqliteConnection> connection; // ready for the runs table; none when not opened
    QString failure;    // why it could not be opened, in the player's words; null when it could
                        // (or when it was missing and left so)
    QString movedAside; // where a damaged file was moved to; null when none was
};

// Opens the history database in `path` and makes its runs table, the folder too when missing.
// A file that is no database, or fails SQLite's quick check, is moved aside under a name with
// the time in it (UTC), with its -wal, -shm and -journal files, and a new one is begun. Anything
// else that goes wrong (no permission, a folder in its place, a file of a later version) leaves
// the file as it is.
HistoryOpening openHistoryDatabase(const QString &path, HistorySync sync, WhenMissing missing);

// The version of the tables this game writes, kept in SQLite's user_version: 2 added the outbox
// (outbox.h) beside the runs.
inline constexpr int historySchemaVersion = 2;

} // namespace zam
