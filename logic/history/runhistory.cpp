// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/runhistory.h"

#include "logic/history/boundselect.h"
#include "logic/history/historycsv.h"
#include "logic/history/pathtext.h"
#include "logic/history/runranges.h"
#include "logic/history/sqlitereason.h"
#include "logic/messagedetails.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace zam {
namespace {

using How = RunEnding::How;

// These are the names the runs table's CHECK allows; any How value outside the switch also falls
// through to "outside".
QString endingName(How how)
{
    switch (how) {
    case How::Clear:
        return QStringLiteral("clear");
    case How::Wall:
        return QStringLiteral("wall");
    case How::Outside:
        break;
    }
    return QStringLiteral("outside");
}

// This is the inverse of endingName; any other text in the ending column gives nothing.
std::optional<How> endingNamed(const QString &name)
{
    for (How how : {How::Clear, How::Wall, How::Outside})
        if (endingName(how) == name)
            return how;
    return std::nullopt;
}

int modeNumber(Mode mode) { return mode == Mode::Reverse ? 1 : 0; }

// Milliseconds, UTC, "Z": text that sorts as the moments do.
QString timeText(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime timeFrom(const QString &text)
{
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    // An invalid moment is returned unchanged, so that runFrom can reject its row.
    return moment.isValid() ? moment.toUTC() : moment;
}

// These positions are fixed: runFrom reads indexes 0 to 8, and exportCsv uses the same list for
// its header.
const QString runColumns = QStringLiteral("id, stage, mode, started, ending, lap, end_x, end_y, path");

// A row read back; nothing for one that no run of this game could have made (edited by hand).
std::optional<HistoryRun> runFrom(const QSqlQuery &query)
{
    const auto how = endingNamed(query.value(4).toString());
    const int mode = query.value(2).toInt();
    const QDateTime started = timeFrom(query.value(3).toString());
    // A row is rejected for an unknown ending, a mode other than 0 or 1, or a start that does not
    // parse.
    if (!how || (mode != 0 && mode != 1) || !started.isValid())
        return std::nullopt;
    HistoryRun row;
    row.id = query.value(0).toLongLong();
    row.run.stage = query.value(1).toInt();
    row.run.mode = mode == 1 ? Mode::Reverse : Mode::Normal;
    row.run.started = started;
    row.run.how = *how;
    row.run.lap = query.value(5).toInt();
    // A point is set only when both coordinates are present; if either is NULL, at stays empty.
    if (!query.isNull(6) && !query.isNull(7))
        row.run.at = QPoint(query.value(6).toInt(), query.value(7).toInt());
    if (!query.isNull(8)) {
        const auto path = parsePathText(query.value(8).toString());
        // A path that is present but does not parse drops the whole row, not just the path.
        if (!path)
            return std::nullopt;
        row.run.path = *path;
    }
    return row;
}

} // namespace

RunHistory::RunHistory(QString databasePath, HistorySync sync)
    : path_(std::move(databasePath))
    , sync_(sync)
{
}

RunHistory::~RunHistory() = default;

bool RunHistory::ready(WhenMissing missing, QString &failure)
{
    // The database is opened once and kept, and later calls reuse it until runEnded drops it after
    // a failed write.
    if (db_)
        return true;
    HistoryOpening opening = openHistoryDatabase(path_, sync_, missing);
    if (!opening.movedAside.isNull() && tell_)
        tell_(QCoreApplication::translate("zam::History", "履歴ファイルが壊れていたので、別の名前で残して新しく始めます。"),
              QDir::toNativeSeparators(opening.movedAside));
    // failure is null both on success and when the file is missing under LeaveMissing, so callers
    // tell these two cases apart by db_.
    failure = opening.failure;
    db_ = std::move(opening.connection);
    return db_ != nullptr;
}

SqliteConnection *RunHistory::connection(WhenMissing missing, QString &failure)
{
    return ready(missing, failure) ? db_.get() : nullptr;
}

void RunHistory::runEnded(const RunEnding &ending)
{
    QString failure;
    // With Create, the first run that ends makes the file.
    if (ready(WhenMissing::Create, failure))
        failure = write(ending);
    lastWriteFailed_ = !failure.isNull();
    if (lastWriteFailed_) {
        // Opened afresh, and checked, at the next run.
        insert_.reset();
        db_.reset();
        tellOnce(failure);
    }
}

QString RunHistory::write(const RunEnding &ending)
{
    QSqlDatabase &db = db_->database();
    // The write lock first: a program holding the file is met before anything is written.
    QString failure = runStatement(db, QStringLiteral("BEGIN IMMEDIATE"));
    if (!failure.isNull())
        return failure;
    // Prepared once a connection: SQLite compiles the summary's triggers into it (runsummary.h).
    if (!insert_) {
        insert_ = std::make_unique<QSqlQuery>(db);
        if (!insert_->prepare(QStringLiteral("INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y, path)"
                                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
            failure = reasonForSqlError(insert_->lastError());
    }
    if (failure.isNull()) {
        QSqlQuery &insert = *insert_;
        insert.bindValue(0, ending.stage);
        insert.bindValue(1, modeNumber(ending.mode));
        insert.bindValue(2, timeText(ending.started));
        insert.bindValue(3, endingName(ending.how));
        insert.bindValue(4, ending.lap);
        // A null of type int binds as SQL NULL, for a run that has no end point.
        const QVariant noPoint(QMetaType::fromType<int>());
        insert.bindValue(5, ending.at ? QVariant(ending.at->x()) : noPoint);
        insert.bindValue(6, ending.at ? QVariant(ending.at->y()) : noPoint);
        // Only a clear with points stores a path; every other run gets a NULL path.
        const bool hasPath = ending.how == How::Clear && !ending.path.empty();
        insert.bindValue(7, hasPath ? QVariant(formatPathText(ending.path)) : QVariant(QMetaType::fromType<QString>()));
        if (!insert.exec())
            failure = reasonForSqlError(insert.lastError());
        // finish releases the statement's result before COMMIT but keeps it prepared for the next
        // run.
        insert.finish();
    }
    if (failure.isNull())
        failure = runStatement(db, QStringLiteral("COMMIT"));
    // A failed prepare, insert or COMMIT is rolled back, so the connection is never left inside an
    // open transaction.
    if (!failure.isNull())
        runStatement(db, QStringLiteral("ROLLBACK"));
    return failure;
}

void RunHistory::tellOnce(const QString &reason)
{
    // Only the first failure reaches the player, because failureTold_ stays set after it.
    if (failureTold_ || !tell_)
        return;
    failureTold_ = true;
    tell_(QCoreApplication::translate("zam::History", "履歴を保存できませんでした。"), whereAndWhy(path_, reason));
}

HistoryRead<bool> RunHistory::openForReading()
{
    HistoryRead<bool> read;
    // value is true once the file is open; a missing file reads false with no failure.
    read.value = ready(WhenMissing::LeaveMissing, read.failure);
    return read;
}

template<typename T, typename EachRow>
HistoryRead<T> RunHistory::select(const QString &sql, const QVariantList &values, EachRow eachRow)
{
    HistoryRead<T> read;
    // A missing file returns here with an empty value and a null failure.
    if (!ready(WhenMissing::LeaveMissing, read.failure))
        return read;
    if (QString failure = selectBound(db_->database(), sql, values,
                                      [&](const QSqlQuery &query) { eachRow(query, read.value); });
        !failure.isNull())
        read.failure = std::move(failure);
    return read;
}

HistoryRead<std::vector<HistoryRun>> RunHistory::runsFor(int stage, Mode mode)
{
    // Rows that runFrom rejects are skipped, so a row edited by hand drops out instead of failing
    // the whole read.
    return select<std::vector<HistoryRun>>(
        QStringLiteral("SELECT %1 FROM runs WHERE stage = ? AND mode = ? AND %2 ORDER BY started, id").arg(runColumns, runInRange()),
        {stage, modeNumber(mode)}, [](const QSqlQuery &query, std::vector<HistoryRun> &runs) {
            if (auto row = runFrom(query))
                runs.push_back(std::move(*row));
        });
}

HistoryRead<std::vector<BestClear>> RunHistory::bestClears(int stage, Mode mode)
{
    // Clears come fastest first; equal laps are ordered by earlier start, then by id, and at most
    // bestClearsShown rows are read through the bound LIMIT.
    return select<std::vector<BestClear>>(
        QStringLiteral("SELECT lap, started FROM runs WHERE stage = ? AND mode = ? AND %1 AND ending = 'clear'"
                       " ORDER BY lap, started, id LIMIT ?")
            .arg(runInRange()),
        {stage, modeNumber(mode), bestClearsShown}, [](const QSqlQuery &query, std::vector<BestClear> &clears) {
            clears.push_back({query.value(0).toInt(), timeFrom(query.value(1).toString())});
        });
}

HistoryRead<RunCounts> RunHistory::counts(int stage, Mode mode)
{
    // An aggregate: always exactly one row.
    return select<RunCounts>(
        QStringLiteral("SELECT count(*), coalesce(sum(ending = 'clear'), 0) FROM runs WHERE stage = ? AND mode = ? AND %1")
            .arg(runInRange()),
        {stage, modeNumber(mode)}, [](const QSqlQuery &query, RunCounts &counts) {
            // Each clear adds 1 to the sum. A sum over no rows is NULL, hence coalesce: three runs
            // with one clear read {3, 1}, and no runs read {0, 0}.
            counts = {query.value(0).toInt(), query.value(1).toInt()};
        });
}

HistoryRead<std::vector<RunEndPoint>> RunHistory::endPoints(int stage, Mode mode)
{
    // Only walls and outsides with an end_x are read, in the same order as runsFor; endingNamed
    // always succeeds for these two names.
    return select<std::vector<RunEndPoint>>(
        QStringLiteral("SELECT ending, end_x, end_y FROM runs WHERE stage = ? AND mode = ? AND %1"
                       " AND ending IN ('wall', 'outside') AND end_x IS NOT NULL ORDER BY started, id")
            .arg(runInRange()),
        {stage, modeNumber(mode)}, [](const QSqlQuery &query, std::vector<RunEndPoint> &points) {
            if (const auto how = endingNamed(query.value(0).toString()))
                points.push_back({*how, {query.value(1).toInt(), query.value(2).toInt()}});
        });
}

SaveOutcome RunHistory::exportCsv(const QString &path)
{
    QString failure;
    // A missing file is not treated as a failure; the export then holds the header line alone.
    if (!ready(WhenMissing::LeaveMissing, failure) && !failure.isNull())
        return {failure};
    // The header is runColumns split at ", ", giving nine names from id to path.
    QByteArray csv = csvLine(runColumns.split(QStringLiteral(", ")));
    if (db_) {
        // As the table holds them, whatever they hold: nothing of a row edited by hand is lost.
        QSqlQuery query(db_->database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT %1 FROM runs ORDER BY id").arg(runColumns)))
            return {reasonForSqlError(query.lastError())};
        const int columns = query.record().count();
        while (query.next()) {
            QStringList fields;
            for (int column = 0; column < columns; ++column)
                fields << (query.isNull(column) ? QString() : query.value(column).toString());
            csv += csvLine(fields);
        }
    }
    // The whole CSV is built in memory before anything is written to path.
    return saveFileAtomically(path, csv);
}

} // namespace zam
