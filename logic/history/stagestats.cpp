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

static_assert(endCellSize == HeatMap::defaultCellSize, "the index gathers end points into the heat map's cells");

// `sql` with `values` bound in order; each row handed to `eachRow`. The player's words for what
// went wrong, null when nothing did.
template<typename EachRow>
QString select(QSqlDatabase &db, const QString &sql, const QVariantList &values, EachRow eachRow)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return reasonForSqlError(query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return reasonForSqlError(query.lastError());
    while (query.next())
        eachRow(query);
    return {};
}

// Each read repeats runInRange() word for word, so that SQLite answers it from the index made
// with it (see runranges.h).
QString readFigures(QSqlDatabase &db, int stage, int mode, StageStats &stats)
{
    const QString inRange = runInRange();
    const QString ofStage = QStringLiteral("FROM runs WHERE stage = ? AND mode = ?");
    const QString ofRun = QStringLiteral("FROM runs AS r WHERE r.stage = ? AND r.mode = ? AND ") + inRange;
    const QVariantList stageAndMode{stage, mode};
    // "IS NOT 1", not "NOT": a condition on a NULL is NULL, neither in range nor out of it.
    QString failure = select(
        db,
        QStringLiteral("SELECT (SELECT count(*) %1 AND (%2) IS NOT 1), (SELECT count(*) %1 AND %2 AND ending = 'clear')")
            .arg(ofStage, inRange),
        stageAndMode + stageAndMode, [&](const QSqlQuery &query) {
            stats.leftOut = query.value(0).toInt();
            stats.counts.clears = query.value(1).toInt();
        });
    if (!failure.isNull())
        return failure;

    failure = select(db,
                     QStringLiteral("SELECT lap, started %1 AND %2 AND ending = 'clear'"
                                    " ORDER BY lap, started, id LIMIT ?")
                         .arg(ofStage, inRange),
                     stageAndMode + QVariantList{RunHistory::bestClearsShown}, [&](const QSqlQuery &query) {
                         stats.bestClears.push_back({query.value(0).toInt(),
                                                     QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs)});
                     });
    if (!failure.isNull())
        return failure;
    if (!stats.bestClears.empty())
        stats.best = stats.bestClears.front().lap;

    // A clear's attempt is the number of runs up to it, oldest first by (started, id). Counted
    // between each clear and the one before, over the index, so that only the clears come back:
    // the runs from the last clear's moment on, less those after this clear in its own moment.
    QVariant lastStarted = QStringLiteral("");
    QVariant lastId = 0;
    failure = select(
        db,
        QStringLiteral("WITH clears AS (SELECT started, id, lap,"
                       " lag(started, 1, '') OVER byTime AS afterStarted, lag(id, 1, 0) OVER byTime AS afterId"
                       " %1 AND %2 AND ending = 'clear' WINDOW byTime AS (ORDER BY started, id))"
                       " SELECT c.lap,"
                       " (SELECT count(*) %3 AND r.started > c.afterStarted AND r.started <= c.started)"
                       " + (SELECT count(*) %3 AND r.started = c.afterStarted AND r.id > c.afterId)"
                       " - (SELECT count(*) %3 AND r.started = c.started AND r.id > c.id),"
                       " c.started, c.id"
                       " FROM clears AS c ORDER BY c.started, c.id")
            .arg(ofStage, inRange, ofRun),
        stageAndMode + stageAndMode + stageAndMode + stageAndMode, [&](const QSqlQuery &query) {
            const int attempt = (stats.clears.empty() ? 0 : stats.clears.back().attempt) + query.value(1).toInt();
            stats.clears.push_back({attempt, query.value(0).toInt()});
            lastStarted = query.value(2);
            lastId = query.value(3);
        });
    if (!failure.isNull())
        return failure;

    // Every attempt: up to the last clear, and the runs after it.
    failure = select(db,
                     QStringLiteral("SELECT (SELECT count(*) %1 AND %2 AND started > ?)"
                                    " + (SELECT count(*) %1 AND %2 AND started = ? AND id > ?)")
                         .arg(ofStage, inRange),
                     stageAndMode + QVariantList{lastStarted} + stageAndMode + QVariantList{lastStarted, lastId},
                     [&](const QSqlQuery &query) {
                         stats.counts.attempts = (stats.clears.empty() ? 0 : stats.clears.back().attempt)
                             + query.value(0).toInt();
                     });
    if (!failure.isNull())
        return failure;

    return select(db,
                  QStringLiteral("SELECT end_x / %3, end_y / %3, count(*) %1 AND %2"
                                 " AND ending IN ('wall', 'outside') AND end_x IS NOT NULL"
                                 " GROUP BY end_x / %3, end_y / %3")
                      .arg(ofStage, inRange, QString::number(endCellSize)),
                  stageAndMode, [&](const QSqlQuery &query) {
                      stats.endPoints.push_back({QPoint(query.value(0).toInt(), query.value(1).toInt()) * endCellSize,
                                                 query.value(2).toInt()});
                  });
}

} // namespace

QString StageStats::clearRateText() const
{
    if (counts.attempts <= 0)
        return QStringLiteral("—");
    return QString::number(100.0 * counts.clears / counts.attempts, 'f', 1) + QLatin1Char('%');
}

HistoryRead<StageStats> readStageStats(const QString &databasePath, int stage, Mode mode)
{
    HistoryRead<StageStats> read;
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
    read.failure = readFigures(db, stage, mode == Mode::Reverse ? 1 : 0, read.value);
    runStatement(db, QStringLiteral("COMMIT"));
    if (!read.failure.isNull())
        read.value = {};
    return read;
}

QFuture<HistoryRead<StageStats>> readStageStatsLater(QThreadPool &pool, RunHistory &history, int stage, Mode mode)
{
    // Opened here, on the thread that writes: a damaged file is moved aside and said as ever.
    const HistoryRead<bool> opened = history.openForReading();
    if (!opened || !opened.value)
        return QtFuture::makeReadyFuture(HistoryRead<StageStats>{{}, opened.failure});
    auto promise = std::make_shared<QPromise<HistoryRead<StageStats>>>();
    QFuture<HistoryRead<StageStats>> future = promise->future();
    promise->start();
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
    return readStageStats(history.databasePath(), stage, mode);
}

} // namespace zam
