// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace zam::board {

// The board's tables, the same on SQLite and PostgreSQL but for the column type of bytes.
enum class Dialect { SQLite, PostgreSQL };

// The schema version this board writes.
int latestSchemaVersion();

// Brings the database up to the latest version, each step in a transaction of its own, the
// version in the table board_schema. Gives why it could not; nothing when it is up to date.
// Boards starting together on one database take turns: the version row is locked first.
std::optional<QString> migrateSchema(QSqlDatabase &db, Dialect dialect);

} // namespace zam::board
