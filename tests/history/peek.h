// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/sqliteconnection.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A look inside a database file of the tests' own, beside whatever the game has open: the raw
// rows and SQLite's own checks, as a player's sqlite3 shell would see them.
class Peek {
public:
    explicit Peek(const QString &path);
    bool isOpen() const { return open_; }

    // The first column of each row a statement gives; nothing when it fails.
    std::optional<QStringList> column(const QString &statement);
    // Each row's columns joined by "|", NULL shown as "NULL", as the sqlite3 shell shows them.
    std::optional<QStringList> rows(const QString &statement);
    bool exec(const QString &statement);
    QString lastError() const { return lastError_; }

private:
    zam::SqliteConnection connection_;
    bool open_ = false;
    QString lastError_;
};
