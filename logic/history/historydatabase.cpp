// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/historydatabase.h"

#include "logic/history/outbox.h"
#include "logic/history/runranges.h"
#include "logic/history/runsummary.h"
#include "logic/history/sqlitereason.h"
#include "logic/storage/fileerror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace zam {
namespace {

// What SQLite keeps beside a database. A WAL or journal left under the old name would be taken
// for the new file's own and replayed into it.
constexpr std::array companions{"-wal", "-shm", "-journal"};

const QString schema = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS runs ("
    " id INTEGER PRIMARY KEY,"
    " stage INTEGER NOT NULL,"
    " mode INTEGER NOT NULL CHECK (mode IN (0, 1)),"
    " started TEXT NOT NULL,"
    " ending TEXT NOT NULL CHECK (ending IN ('clear', 'wall', 'outside')),"
    " lap INTEGER NOT NULL,"
    " end_x INTEGER,"
    " end_y INTEGER,"
    " path TEXT)");
const QString index = QStringLiteral("CREATE INDEX IF NOT EXISTS runs_by_stage ON runs (stage, mode)");

// The first column of every row a statement gave, or its error.
struct Rows {
    QStringList values;
    std::optional<QSqlError> error;
};

Rows rowsOf(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return {{}, query.lastError()};
    Rows rows;
    while (query.next())
        rows.values << query.value(0).toString();
    return rows;
}

bool taken(const QString &path)
{
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        return true;
    for (const char *companion : companions)
        if (QFileInfo::exists(path + QLatin1String(companion)))
            return true;
    return false;
}

// The damaged file's new name, with its companions; null with `failure` set when it could not be
// moved, and then the file stays where it is.
QString moveAside(const QString &path, QString &failure)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; taken(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    // Renamed by the system's call rather than QFile's, whose reason would be in English.
    const auto renamed = [&failure](const QString &from, const QString &to) {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        failure = QCoreApplication::translate("zam::History", "壊れた履歴ファイルを別の名前にできませんでした（%1）")
                      .arg(reasonForError(errno, FileAccess::Write));
        return false;
    };
    for (const char *companion : companions) {
        const QString from = path + QLatin1String(companion);
        if (QFileInfo::exists(from) && !renamed(from, aside + QLatin1String(companion)))
            return {};
    }
    if (!renamed(path, aside))
        return {};
    return aside;
}

enum class Check { Sound, Damaged, Failed };

Check check(QSqlDatabase &db, QString &failure)
{
    const Rows result = rowsOf(db, QStringLiteral("PRAGMA quick_check"));
    if (result.error) {
        if (isDamage(*result.error))
            return Check::Damaged;
        failure = reasonForSqlError(*result.error);
        return Check::Failed;
    }
    return result.values == QStringList{QStringLiteral("ok")} ? Check::Sound : Check::Damaged;
}

// The journal, the sync and the runs table; null when all went well.
QString prepare(QSqlDatabase &db, HistorySync sync)
{
    // WAL: a write appends to the log and a kill at any moment leaves the last commit whole.
    // Where WAL cannot work (some network folders) SQLite keeps its rollback journal, which is
    // safe too, only slower.
    Rows rows = rowsOf(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    if (rows.error)
        return reasonForSqlError(*rows.error);
    rows = rowsOf(db, sync == HistorySync::Full ? QStringLiteral("PRAGMA synchronous = FULL")
                                                : QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (rows.error)
        return reasonForSqlError(*rows.error);
    rows = rowsOf(db, QStringLiteral("PRAGMA user_version"));
    if (rows.error)
        return reasonForSqlError(*rows.error);
    if (rows.values.value(0).toInt() > historySchemaVersion)
        return QCoreApplication::translate("zam::History", "新しい版のザムロクが作った履歴ファイルです");

    QString failure = runStatement(db, QStringLiteral("BEGIN IMMEDIATE"));
    if (!failure.isNull())
        return failure;
    // The 成績 window's indexes come and go with no change to the table: a file of an earlier
    // game gets them here. Its summary, kept by triggers, likewise (runsummary.h).
    failure = runStatements(db, QStringList{schema, index} + runIndexes());
    if (failure.isNull())
        failure = keepRunSummary(db);
    // A file of version 1 gains the outbox here, in the same transaction, its runs untouched.
    if (failure.isNull())
        failure = runStatements(db, outboxSchema());
    if (failure.isNull())
        failure = runStatements(db, {QStringLiteral("PRAGMA user_version = %1").arg(historySchemaVersion),
                                     QStringLiteral("COMMIT")});
    if (!failure.isNull())
        runStatement(db, QStringLiteral("ROLLBACK"));
    return failure;
}

// A file of another kind in the database's place is not ours to move.
QString refusalOf(const QFileInfo &file)
{
    if (file.isDir())
        return reasonForError(EISDIR);
    if (file.isSymLink() && !file.exists())
        return QCoreApplication::translate("zam::History", "リンク先のファイルがありません");
    if (!file.isFile())
        return notARegularFileReason();
    return {};
}

} // namespace

HistoryOpening openHistoryDatabase(const QString &path, HistorySync sync, WhenMissing missing)
{
    HistoryOpening opening;
    // Never a file in whatever folder the game was started from.
    if (path.isEmpty() || QDir::isRelativePath(path)) {
        opening.failure = QCoreApplication::translate("zam::History", "記録フォルダーがありません");
        return opening;
    }
    if (!SqliteConnection::driverAvailable()) {
        opening.failure = QCoreApplication::translate("zam::History", "SQLite のドライバー（libqt6sql6-sqlite）が見つかりません");
        return opening;
    }
    // A second round only after a damaged file was moved aside.
    for (int round = 0; round < 2; ++round) {
        const QFileInfo file(path);
        if (file.exists() || file.isSymLink()) {
            opening.failure = refusalOf(file);
            if (!opening.failure.isNull())
                return opening;
        } else if (missing == WhenMissing::LeaveMissing) {
            return opening;
        } else if (!QDir().mkpath(file.absolutePath())) {
            opening.failure = QCoreApplication::translate("zam::History", "フォルダーを作れません");
            return opening;
        }

        // Checked through a connection that only reads, so that a damaged file and its WAL are
        // moved aside as they were found.
        if (file.exists()) {
            Check found = Check::Failed;
            {
                SqliteConnection reader(path, SqliteConnection::Access::ReadOnly);
                if (reader.open())
                    found = check(reader.database(), opening.failure);
                else
                    opening.failure = reasonForSqlError(reader.database().lastError());
            }
            if (found == Check::Failed)
                return opening;
            if (found == Check::Damaged) {
                if (round > 0) {
                    opening.failure = QCoreApplication::translate("zam::History", "履歴ファイルが壊れています");
                    return opening;
                }
                opening.movedAside = moveAside(path, opening.failure);
                if (opening.movedAside.isNull())
                    return opening;
                continue;
            }
        }
        auto connection = std::make_unique<SqliteConnection>(path);
        if (!connection->open()) {
            opening.failure = reasonForSqlError(connection->database().lastError());
            return opening;
        }
        opening.failure = prepare(connection->database(), sync);
        if (opening.failure.isNull())
            opening.connection = std::move(connection);
        return opening;
    }
    return opening;
}

} // namespace zam
