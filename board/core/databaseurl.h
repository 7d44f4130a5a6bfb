// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <variant>

namespace zam::board {

// Where a PostgreSQL database is: postgresql://USER[:PASSWORD]@HOST[:PORT]/DB. Without a
// password in it, libpq takes one from PGPASSWORD or the password file.
struct DatabaseUrl {
    QString user;
    QString password; // never shown
    QString host;
    int port = 5432;
    QString database;
    QString options; // libpq's connect options from the query, e.g. "sslmode=require"

    // The URL without the password, for messages and the log.
    QString shown() const;
};

struct DatabaseUrlRefusal {
    QString reason;
};

std::variant<DatabaseUrl, DatabaseUrlRefusal> parseDatabaseUrl(const QString &text);

} // namespace zam::board
