// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace zam {

// The player's words for what SQLite said went wrong.
QString reasonForSqlError(const QSqlError &error);

// Runs one statement whose rows do not matter ("BEGIN IMMEDIATE", "COMMIT"): the player's words
// for what went wrong, null when nothing did. QSqlDatabase's own transaction calls drop SQLite's
// error code on the way, and with it what the player would be told.
QString runStatement(QSqlDatabase &db, const QString &statement);
// Each in turn, up to the first that fails.
QString runStatements(QSqlDatabase &db, const QStringList &statements);

// Whether SQLite found the file to be no database, or a damaged one.
bool isDamage(const QSqlError &error);

} // namespace zam
