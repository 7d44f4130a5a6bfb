// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/outbox.h"

#include "logic/history/boundselect.h"
#include "logic/history/sqlitereason.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace zam {
namespace {

// Reverse is stored as 1 and every other mode as 0, which matches the outbox's CHECK (mode IN (0,
// 1)).
int modeNumber(Mode mode) { return mode == Mode::Reverse ? 1 : 0; }

// As the runs table writes its moments: milliseconds, UTC, "Z", so that the text sorts as they do.
QString timeText(const QDateTime &moment)
{
    // Every moment is turned to UTC first, so each text ends in Z and comparing two texts compares
    // the moments. waitingFor's ORDER BY queued depends on this.
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// A text as given; an empty one that is null in Qt goes in as empty text, not as SQL's NULL.
QVariant textOf(const QString &text)
{
    // The outbox's text columns are all NOT NULL, so a null QString bound as it is would make the
    // insert fail; empty text keeps such a run queueable.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// This order is fixed: runFrom reads positions 1 to 7, queue binds in this order, and each SELECT
// adds its own columns from position 8 on.
const QString runColumns = QStringLiteral("id, board, pack, stage, mode, lap, holder, path");

// The columns above, from `query`, the id first.
OutboxRun runFrom(const QSqlQuery &query)
{
    // Column 0, the id, is skipped here; waitingFor and refusalsNotTold read it themselves into
    // their rows.
    OutboxRun run;
    run.board = query.value(1).toString();
    run.pack = query.value(2).toString();
    run.stage = query.value(3).toInt();
    run.mode = query.value(4).toInt() == 1 ? Mode::Reverse : Mode::Normal;
    run.lap = query.value(5).toInt();
    run.holder = query.value(6).toString();
    run.path = query.value(7).toString();
    return run;
}

// One read through the history's connection: `sql` with `values` bound in order, each row handed
// to `eachRow`. A history not begun yet reads as empty.
template<typename T, typename EachRow>
HistoryRead<T> select(RunHistory &history, const QString &sql, const QVariantList &values, EachRow eachRow)
{
    HistoryRead<T> read;
    // With LeaveMissing a read never creates the file. When there is no file the connection is
    // null and failure stays null, so the read is empty but still tests true.
    SqliteConnection *connection = history.connection(WhenMissing::LeaveMissing, read.failure);
    if (!connection)
        return read;
    if (QString failure = selectBound(connection->database(), sql, values,
                                      [&](const QSqlQuery &query) { eachRow(query, read.value); });
        !failure.isNull())
        read.failure = std::move(failure);
    return read;
}

} // namespace

QStringList outboxSchema()
{
    // Because of the defaults, queue can insert a row without naming attempts, state or
    // refusal_told: a new row is waiting, with no attempts and no refusal told. The index follows
    // waitingFor's filter and order.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS outbox ("
                           " id TEXT PRIMARY KEY,"
                           " board TEXT NOT NULL,"
                           " pack TEXT NOT NULL,"
                           " stage INTEGER NOT NULL,"
                           " mode INTEGER NOT NULL CHECK (mode IN (0, 1)),"
                           " lap INTEGER NOT NULL,"
                           " holder TEXT NOT NULL,"
                           " path TEXT NOT NULL,"
                           " queued TEXT NOT NULL,"
                           " attempts INTEGER NOT NULL DEFAULT 0,"
                           " state TEXT NOT NULL DEFAULT 'waiting' CHECK (state IN ('waiting', 'sent', 'refused')),"
                           " refusal_code TEXT,"
                           " refusal_reason TEXT,"
                           " refusal_told INTEGER NOT NULL DEFAULT 0 CHECK (refusal_told IN (0, 1)))"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS outbox_by_state ON outbox (state, board, queued)")};
}

HistoryRead<QString> Outbox::queue(const OutboxRun &run, const QDateTime &queued)
{
    HistoryRead<QString> result;
    SqliteConnection *connection = history_.connection(WhenMissing::Create, result.failure);
    if (!connection)
        return result;
    // A fresh random UUID, without braces, is both the row's primary key and the id handed back.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlQuery insert(connection->database());
    // Eight placeholders are for runColumns and a ninth is for queued; the loop binds exactly
    // these nine values in that order.
    insert.prepare(QStringLiteral("INSERT INTO outbox (%1, queued) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(runColumns));
    for (const QVariant &value : QVariantList{id, textOf(run.board), textOf(run.pack), run.stage, modeNumber(run.mode),
                                              run.lap, textOf(run.holder), textOf(run.path), timeText(queued)})
        insert.addBindValue(value);
    // On failure result.value stays empty, so no id is handed out for a row that was not written.
    if (!insert.exec())
        result.failure = reasonForSqlError(insert.lastError());
    else
        result.value = id;
    return result;
}

HistoryRead<std::vector<WaitingRun>> Outbox::waitingFor(const QString &board)
{
    // Sorting by queued, then rowid, keeps two runs queued in the same millisecond in the order
    // they were inserted.
    return select<std::vector<WaitingRun>>(
        history_,
        QStringLiteral("SELECT %1, queued, attempts FROM outbox WHERE state = 'waiting' AND board = ?"
                       " ORDER BY queued, rowid")
            .arg(runColumns),
        {board}, [](const QSqlQuery &query, std::vector<WaitingRun> &runs) {
            // Positions 8 and 9 are queued and attempts, which follow runColumns' eight; the
            // stored text is read back as UTC.
            runs.push_back({query.value(0).toString(), runFrom(query),
                            QDateTime::fromString(query.value(8).toString(), Qt::ISODateWithMs).toUTC(),
                            query.value(9).toInt()});
        });
}

HistoryRead<bool> Outbox::change(const QString &sql, const QVariantList &values)
{
    HistoryRead<bool> result;
    // With no history file there is no row to change, so value stays false and failure stays null.
    SqliteConnection *connection = history_.connection(WhenMissing::LeaveMissing, result.failure);
    if (!connection)
        return result;
    QSqlQuery update(connection->database());
    update.prepare(sql);
    for (const QVariant &value : values)
        update.addBindValue(value);
    if (!update.exec())
        result.failure = reasonForSqlError(update.lastError());
    else
        result.value = update.numRowsAffected() == 1;
    return result;
}

HistoryRead<bool> Outbox::markSent(const QString &id)
{
    // The state = 'waiting' condition makes each move one-way: a run already sent or refused is
    // left as it is.
    return change(QStringLiteral("UPDATE outbox SET state = 'sent' WHERE id = ? AND state = 'waiting'"), {id});
}

HistoryRead<bool> Outbox::markAttempted(const QString &id)
{
    // The count rises only while the run waits, and the run stays in waitingFor's list.
    return change(QStringLiteral("UPDATE outbox SET attempts = attempts + 1 WHERE id = ? AND state = 'waiting'"), {id});
}

HistoryRead<bool> Outbox::markRefused(const QString &id, const QString &code, const QString &reason)
{
    // Both code and reason go through textOf, so a null text is stored as empty text, not as NULL.
    return change(QStringLiteral("UPDATE outbox SET state = 'refused', refusal_code = ?, refusal_reason = ?"
                                 " WHERE id = ? AND state = 'waiting'"),
                  {textOf(code), textOf(reason), id});
}

HistoryRead<std::vector<RefusedRun>> Outbox::refusalsNotTold()
{
    return select<std::vector<RefusedRun>>(
        history_,
        QStringLiteral("SELECT %1, refusal_code, refusal_reason FROM outbox WHERE state = 'refused' AND refusal_told = 0"
                       " ORDER BY queued, rowid")
            .arg(runColumns),
        {}, [](const QSqlQuery &query, std::vector<RefusedRun> &runs) {
            // Positions 8 and 9 are refusal_code and refusal_reason, which follow runColumns.
            runs.push_back({query.value(0).toString(), runFrom(query), query.value(8).toString(), query.value(9).toString()});
        });
}

HistoryRead<bool> Outbox::markTold(const QString &id)
{
    // Only a refused run with refusal_told at 0 matches, so a second call for the same id reads
    // false; this is what lets the player be told once.
    return change(QStringLiteral("UPDATE outbox SET refusal_told = 1 WHERE id = ? AND state = 'refused' AND refusal_told = 0"),
                  {id});
}

} // namespace zam
