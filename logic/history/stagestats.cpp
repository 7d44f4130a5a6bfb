// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/stagestats.h"

#include "logic/history/runhistory.h"
#include "logic/history/runranges.h"
#include "logic/history/sqlitereason.h"

#include <QDateTime>
#include <QPromise>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>

#include <memory>

namespace zam {
namespace {

// The stored cells are end_x / endCellSize, and readFigures multiplies them back by endCellSize to
// get heat map corners. That only lines up if both sizes agree, so a change to either one stops
// the build here.
static_assert(endCellSize == HeatMap::defaultCellSize, "the index gathers end points into the heat map's cells");

// `sql` with `values` bound in order; each row handed to `eachRow`. The player's words for what
// went wrong, null when nothing did.
template<typename EachRow>
QString select(QSqlDatabase &db, const QString &sql, const QVariantList &values, EachRow eachRow)
{
    QSqlQuery query(db);
    // Each row is handed on once and never visited again, so the query need not keep the rows it
    // has passed.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return reasonForSqlError(query.lastError());
    // Values bind by position to the ? marks in the order given. A failed prepare or exec returns
    // its reason before any row reaches eachRow.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return reasonForSqlError(query.lastError());
    while (query.next())
        eachRow(query);
    return {};
}

// The figures from the summary kept as runs are written (runsummary.h), the ten best from the
// index of clears by lap, which repeats runInRange() word for word (see runranges.h).
QString readFigures(QSqlDatabase &db, int stage, int mode, StageStats &stats)
{
    const QVariantList stageAndMode{stage, mode};
    // run_totals holds at most one row per stage and mode because of its UNIQUE key. When there is
    // none, counts and leftOut keep their zero defaults.
    QString failure = select(db,
                             QStringLiteral("SELECT attempts, clears, left_out FROM run_totals WHERE stage = ? AND mode = ?"),
                             stageAndMode, [&](const QSqlQuery &query) {
                                 stats.counts = {query.value(0).toInt(), query.value(1).toInt()};
                                 stats.leftOut = query.value(2).toInt();
                             });
    if (!failure.isNull())
        return failure;

    // The ORDER BY breaks ties on lap by the earlier start, then the lower id. The LIMIT is the
    // third bound value, bestClearsShown.
    failure = select(db,
                     QStringLiteral("SELECT lap, started FROM runs WHERE stage = ? AND mode = ? AND %1 AND ending = 'clear'"
                                    " ORDER BY lap, started, id LIMIT ?")
                         .arg(runInRange()),
                     stageAndMode + QVariantList{RunHistory::bestClearsShown}, [&](const QSqlQuery &query) {
                         stats.bestClears.push_back({query.value(0).toInt(),
                                                     QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs)});
                     });
    if (!failure.isNull())
        return failure;
    // bestClears is ordered by lap, so its front is the best. With no clear, best stays empty.
    if (!stats.bestClears.empty())
        stats.best = stats.bestClears.front().lap;

    // A clear's attempt: the runs up to the clear before it, and those since.
    int attempt = 0;
    // The running sum of runs_to gives each clear's place among all runs. For example, runs_to
    // values 3, 1 and 4 give attempts 3, 4 and 8.
    failure = select(db,
                     QStringLiteral("SELECT lap, runs_to FROM run_clears WHERE stage = ? AND mode = ? ORDER BY started, id"),
                     stageAndMode, [&](const QSqlQuery &query) {
                         attempt += query.value(1).toInt();
                         stats.clears.push_back({attempt, query.value(0).toInt()});
                     });
    if (!failure.isNull())
        return failure;

    // Cells whose count has dropped to zero after removals are skipped. A cell index times
    // endCellSize is its top-left pixel, so cell (3, 7) becomes (30, 70).
    return select(db,
                  QStringLiteral("SELECT cell_x, cell_y, runs FROM run_cells WHERE stage = ? AND mode = ? AND runs > 0"
                                 " ORDER BY cell_x, cell_y"),
                  stageAndMode, [&](const QSqlQuery &query) {
                      stats.endPoints.push_back({QPoint(query.value(0).toInt(), query.value(1).toInt()) * endCellSize,
                                                 query.value(2).toInt()});
                  });
}

} // namespace

QString StageStats::clearRateText() const
{
    // Zero or fewer attempts gives the dash and avoids a division by zero. For example, 3 clears
    // out of 7 attempts gives 42.9%.
    if (counts.attempts <= 0)
        return QStringLiteral("—");
    return QString::number(100.0 * counts.clears / counts.attempts, 'f', 1) + QLatin1Char('%');
}

HistoryRead<StageStats> readStageStats(const QString &databasePath, int stage, Mode mode)
{
    HistoryRead<StageStats> read;
    // The connection is made on the calling thread, so it belongs to that thread. It leaves Qt's
    // registry when this function returns.
    SqliteConnection connection(databasePath, SqliteConnection::Access::ReadOnly);
    if (!connection.open()) {
        read.failure = reasonForSqlError(connection.database().lastError());
        return read;
    }
    QSqlDatabase &db = connection.database();
    // One snapshot for every figure, whatever is written meanwhile.
    read.failure = runStatement(db, QStringLiteral("BEGIN"));
    if (!read.failure.isNull())
        return read;
    // The stored mode column holds 1 for Reverse and 0 for any other mode.
    read.failure = readFigures(db, stage, mode == Mode::Reverse ? 1 : 0, read.value);
    // A failed COMMIT is ignored, since the transaction only read and the connection closes on
    // return.
    runStatement(db, QStringLiteral("COMMIT"));
    // When any read fails, the figures gathered before it are dropped, so the caller never gets a
    // half-filled result.
    if (!read.failure.isNull())
        read.value = {};
    return read;
}

QFuture<HistoryRead<StageStats>> readStageStatsLater(QThreadPool &pool, RunHistory &history, int stage, Mode mode)
{
    // Opened here, on the thread that writes: a damaged file is moved aside and said as ever.
    const HistoryRead<bool> opened = history.openForReading();
    // A failed open, or one that found no file yet, returns a ready future at once with empty
    // figures and openForReading's failure.
    if (!opened || !opened.value)
        return QtFuture::makeReadyFuture(HistoryRead<StageStats>{{}, opened.failure});
    // The promise is shared so that the pool's task keeps it alive after this function returns.
    auto promise = std::make_shared<QPromise<HistoryRead<StageStats>>>();
    QFuture<HistoryRead<StageStats>> future = promise->future();
    promise->start();
    // The task captures a copy of the path, not `history`, so nothing of RunHistory is touched on
    // the pool's thread.
    pool.start([promise, path = history.databasePath(), stage, mode] {
        promise->addResult(readStageStats(path, stage, mode));
        promise->finish();
    });
    return future;
}

HistoryRead<StageStats> readStageStats(RunHistory &history, int stage, Mode mode)
{
    const HistoryRead<bool> opened = history.openForReading();
    if (!opened || !opened.value)
        return {{}, opened.failure};
    // readStageStats is called only after openForReading found a file, so the read-only open has a
    // checked file to read.
    return readStageStats(history.databasePath(), stage, mode);
}

} // namespace zam
