// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/sqliteconnection.h"

#include <QUuid>

namespace zam {
namespace {
const QString driver = QStringLiteral("QSQLITE");
} // namespace

SqliteConnection::SqliteConnection(const QString &path, Access access)
    : name_(QStringLiteral("zamroku-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , db_(QSqlDatabase::addDatabase(driver, name_))
{
    db_.setDatabaseName(path);
    // A player looking inside with the sqlite3 shell may hold the file for a moment; a run's end
    // waits that long at most before it counts as a failed write.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=500");
    // Nor does a connection that only reads write anything on closing: a read-write one that is
    // the last to close folds the WAL into the file and deletes it.
    if (access == Access::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db_.setConnectOptions(options);
}

SqliteConnection::~SqliteConnection()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool SqliteConnection::open()
{
    return db_.open();
}

bool SqliteConnection::driverAvailable()
{
    return QSqlDatabase::isDriverAvailable(driver);
}

} // namespace zam
