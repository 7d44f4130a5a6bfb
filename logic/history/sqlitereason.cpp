// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/sqlitereason.h"

#include "logic/storage/fileerror.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cerrno>

namespace zam {
namespace {

// SQLite's primary result codes; Qt passes them on as text, extended codes included.
enum SqliteCode {
    // Only primary codes appear here. primaryCode() keeps just the low byte of what SQLite
    // reports, so an extended code falls onto its primary value: for example, 266 & 0xFF is 10,
    // which is ioError.
    permission = 3,
    busy = 5,
    locked = 6,
    readOnly = 8,
    ioError = 10,
    corrupt = 11,
    full = 13,
    cantOpen = 14,
    authorisation = 23,
    notADatabase = 26,
};

int primaryCode(const QSqlError &error)
{
    bool ok = false;
    // nativeErrorCode() is text. An empty or non-numeric code gives -1, which matches no case, so
    // reasonForSqlError uses its default words and isDamage answers false.
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xFF : -1;
}

} // namespace

QString reasonForSqlError(const QSqlError &error)
{
    switch (primaryCode(error)) {
    case permission:
    case authorisation:
        return reasonForError(EACCES, FileAccess::Write);
    case busy:
    case locked:
        return QCoreApplication::translate("zam::History", "ほかのプログラムが履歴ファイルを使っています");
    case readOnly:
        return QCoreApplication::translate("zam::History", "履歴ファイルが読み取り専用です");
    case ioError:
        return reasonForError(EIO, FileAccess::Write);
    case corrupt:
    case notADatabase:
        return QCoreApplication::translate("zam::History", "履歴ファイルが壊れています");
    case full:
        return reasonForError(ENOSPC, FileAccess::Write);
    case cantOpen:
        return QCoreApplication::translate("zam::History", "履歴ファイルを開けません");
    default:
        // SQLite's own words, in English, still help someone who helps.
        return QCoreApplication::translate("zam::History", "履歴ファイルを読み書きできませんでした（%1）")
            .arg(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
}

QString runStatement(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    // The error belongs to the query, not the database, so it is read from query.lastError() while
    // the query is still alive.
    return query.exec(statement) ? QString() : reasonForSqlError(query.lastError());
}

QString runStatements(QSqlDatabase &db, const QStringList &statements)
{
    // This stops at the first failure and never runs the statements after it. Statements already
    // run are not undone here; only the caller's transaction can do that.
    for (const QString &statement : statements)
        if (QString failure = runStatement(db, statement); !failure.isNull())
            return failure;
    return {};
}

bool isDamage(const QSqlError &error)
{
    // Only these two codes count as damage. Busy, locked, read-only, a full disk and I/O errors do
    // not.
    const int code = primaryCode(error);
    return code == corrupt || code == notADatabase;
}

} // namespace zam
