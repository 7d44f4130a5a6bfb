// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/savedhistory.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zam::e2e {
namespace {

// readHistory adds, uses and removes this one fixed connection name on each call, so calls must
// not overlap.
const QString connectionName = QStringLiteral("e2e-history");

std::vector<HistoryRow> rowsOf(QSqlDatabase &db, QString &problem)
{
    std::vector<HistoryRow> rows;
    QSqlQuery query(db);
    // integrity_check answers a single row "ok" for a sound file. A failed query or any other
    // first row is reported as damage, and no runs are read.
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next()
        || query.value(0).toString() != QStringLiteral("ok")) {
        problem = QStringLiteral("the database is damaged: %1").arg(query.value(0).toString());
        return rows;
    }
    // Rows come back in id order. The last column is only a 0/1 flag, so the path itself is never
    // fetched.
    if (!query.exec(QStringLiteral("SELECT stage, mode, started, ending, lap, end_x, end_y, path IS NOT NULL"
                                   " FROM runs ORDER BY id"))) {
        problem = query.lastError().text();
        return rows;
    }
    while (query.next()) {
        HistoryRow row;
        row.stage = query.value(0).toInt();
        row.mode = query.value(1).toInt();
        row.started = query.value(2).toString();
        row.ending = query.value(3).toString();
        row.lap = query.value(4).toInt();
        // A NULL end_x leaves `at` empty. end_y is read only when end_x is present.
        if (!query.value(5).isNull())
            row.at = QPoint(query.value(5).toInt(), query.value(6).toInt());
        row.hasPath = query.value(7).toBool();
        rows.push_back(row);
    }
    return rows;
}

} // namespace

std::vector<HistoryRow> readHistory(const QString &databaseFile, QString &problem)
{
    if (!QFileInfo(databaseFile).isFile()) {
        problem = QStringLiteral("%1 is missing").arg(databaseFile);
        return {};
    }
    std::vector<HistoryRow> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(databaseFile);
        // The file is opened read-only, so reading the history cannot change it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            rows = rowsOf(db, problem);
        else
            problem = QStringLiteral("cannot open %1: %2").arg(databaseFile, db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return rows;
}

} // namespace zam::e2e
