// SPDX-License-Identifier: GPL-3.0-or-later
// How long a run's end waits on the run history: one run written to the database, one
// transaction, as the game does it when a run ends. A clear carries its line (about 2000 points
// for a 20-second run); a loss none. Both ways of reaching the disk are measured, to choose
// between them: Normal (the WAL synced at checkpoints) and Full (synced at every run).
//
// And the first run's end of a game, which opens the file and checks it whole first: on a
// history of many clears that check is the cost.

#include "logic/history/runhistory.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    const RunEnding run = runWithPoints(static_cast<int>(state.range(0)));
    history.runEnded(run); // opened and its table made outside the measurement
    for (auto _ : state) {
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

} // namespace

BENCHMARK_MAIN();
