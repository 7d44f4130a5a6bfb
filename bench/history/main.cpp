// SPDX-License-Identifier: GPL-3.0-or-later
// How long a run's end waits on the run history: one run written to the database, one
// transaction, as the game does it when a run ends. A clear carries its line (about 2000 points
// for a 20-second run); a loss none. Both ways of reaching the disk are measured, to choose
// between them: Normal (the WAL synced at checkpoints) and Full (synced at every run).
//
// And the first run's end of a game, which opens the file and checks it whole first: on a
// history of many clears that check is the cost.
//
// And the 成績 window's read of a stage's figures on a history of a million runs, as its worker
// thread does it: the time, and the memory it takes at its peak.

#include "logic/history/pathtext.h"
#include "logic/history/runhistory.h"
#include "logic/history/sqliteconnection.h"
#include "logic/history/stagestats.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using zam::HistorySync;
using zam::RunEnding;

RunEnding runWithPoints(int points)
{
    RunEnding run{1, zam::Mode::Normal, QDateTime::currentDateTimeUtc(),
                  points > 0 ? RunEnding::How::Clear : RunEnding::How::Wall, points, QPoint(540, 120), {}};
    for (int tick = 0; tick < points; ++tick)
        run.path.push_back({tick, {50 + tick % 500, 100 + (tick * 7) % 40}});
    return run;
}

// Arguments: the points of the line (0: a loss), and 1 for Full.
void BM_RunEndWrite(benchmark::State &state)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/history-bench-XXXXXX"));
    const HistorySync sync = state.range(1) != 0 ? HistorySync::Full : HistorySync::Normal;
    zam::RunHistory history(dir.filePath(QStringLiteral("history.sqlite")), sync);
    RunEnding run = runWithPoints(static_cast<int>(state.range(0)));
    history.runEnded(run); // opened and its table made outside the measurement
    for (auto _ : state) {
        run.started = run.started.addMSecs(20'000); // each run a moment of its own, as in play
        history.runEnded(run);
        if (history.lastWriteFailed())
            state.SkipWithError("a write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunEndWrite)
    ->ArgNames({"points", "full"})
    ->Args({2000, 0})
    ->Args({0, 0})
    ->Args({2000, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

// Argument: the clears already in the history, each with a line of 2000 points.
void BM_FirstRunEndOfAGame(benchmark::State &state)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/history-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
        zam::RunHistory earlier(path);
        const RunEnding clear = runWithPoints(2000);
        for (int64_t i = 0; i < state.range(0); ++i)
            earlier.runEnded(clear);
    }
    const RunEnding loss = runWithPoints(0);
    for (auto _ : state) {
        zam::RunHistory history(path);
        history.runEnded(loss);
        if (history.lastWriteFailed())
            state.SkipWithError("a write failed");
    }
}
BENCHMARK(BM_FirstRunEndOfAGame)->ArgName("clears")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

constexpr int historyRows = 1'000'000;

// A history of a million runs, made once a program: a clear every 50th run with a 2000-point
// line (20,000 clears, a keen player's year of them), the rest lost on the walls of a band of the
// picture. All on stage 1 normal, or spread over ten stages in both modes. Written as one
// transaction through one prepared insert, then opened by the game as at a run's end.
QString millionRunHistory(bool spread)
{
    static std::map<bool, std::pair<std::unique_ptr<QTemporaryDir>, QString>> made;
    if (auto found = made.find(spread); found != made.end())
        return found->second.second;
    auto dir = std::make_unique<QTemporaryDir>(QDir::currentPath() + QStringLiteral("/history-bench-XXXXXX"));
    const QString path = dir->filePath(QStringLiteral("history.sqlite"));
    {
        zam::RunHistory game(path);
        game.runEnded(runWithPoints(0));
    }
    const QString line = zam::formatPathText(runWithPoints(2000).path);
    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    {
        zam::SqliteConnection db(path);
        db.open();
        QSqlQuery(db.database()).exec(QStringLiteral("BEGIN"));
        QSqlQuery insert(db.database());
        insert.prepare(QStringLiteral("INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y, path)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (qint64 i = 1; i < historyRows; ++i) {
            const bool clear = i % 50 == 0;
            insert.bindValue(0, spread ? 1 + i % 10 : qint64(1));
            insert.bindValue(1, spread ? (i / 10) % 2 : qint64(0));
            insert.bindValue(2, first.addSecs(30 * i).toString(Qt::ISODateWithMs));
            insert.bindValue(3, clear ? QStringLiteral("clear") : i % 3 == 0 ? QStringLiteral("outside") : QStringLiteral("wall"));
            insert.bindValue(4, 500 + (i * 7919) % 3000);
            insert.bindValue(5, clear ? qint64(540) : (i * 7919) % 600);
            insert.bindValue(6, clear ? qint64(120) : 90 + (i * 104729) % 60);
            insert.bindValue(7, clear ? QVariant(line) : QVariant(QMetaType::fromType<QString>()));
            insert.exec();
        }
        QSqlQuery(db.database()).exec(QStringLiteral("COMMIT"));
    }
    made[spread] = {std::move(dir), path};
    return path;
}

// Argument: 0 for every run on the stage read, 1 for runs spread over ten stages and two modes.
// Counters: the peak resident memory the read added, in MB, and what it found.
void BM_StageStatsRead(benchmark::State &state)
{
    const QString path = millionRunHistory(state.range(0) != 0);
    {
        zam::RunHistory opened(path); // checked and given its indexes, as the game does first
        opened.openForReading();
    }
    // The peak set back to what is resident now (Linux: 5 to clear_refs), then one read.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    const qint64 before = statusKiB("VmRSS");
    const auto first = zam::readStageStats(path, 1, zam::Mode::Normal);
    const qint64 peak = statusKiB("VmHWM");
    if (!first)
        state.SkipWithError(first.failure.toStdString().c_str());
    for (auto _ : state) {
        auto read = zam::readStageStats(path, 1, zam::Mode::Normal);
        benchmark::DoNotOptimize(read);
    }
    state.counters["peak_extra_MB"] = static_cast<double>(peak - before) / 1024.0;
    state.counters["attempts"] = first.value.counts.attempts;
    state.counters["clears"] = first.value.counts.clears;
}
BENCHMARK(BM_StageStatsRead)->ArgName("spread")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
