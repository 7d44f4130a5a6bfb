// SPDX-License-Identifier: GPL-3.0-or-later
// What the board pays to prove a run: the replay of a clear of stage 1, read from its picture
// file as the board reads it, reported per point of the path. The board replays every run sent
// to it, so this bounds how many it can take a second. Beside it, the same with the path's text
// read first, and the dearest refusal there is: a last point on the goal whose straight way is
// blocked, which makes the replay try every aim past it.

#include "assets/imagepicture.h"
#include "logic/history/pathtext.h"
#include "logic/replay/runreplay.h"
#include "stages/picturefile/stagepicturefile.h"
#include "tests/common/clearpath.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <variant>

namespace {

std::optional<zam::StagePicture> stageOne()
{
    const auto read = zam::loadStagePicture(QStringLiteral(ZAM_OUTPUT_DIR "/zam-data/zam-st1.bmp"));
    if (const auto *image = std::get_if<QImage>(&read))
        return zam::toStagePicture(*image);
    return std::nullopt;
}

void perPoint(benchmark::State &state, std::size_t points)
{
    const double total = static_cast<double>(state.iterations()) * static_cast<double>(points);
    state.counters["points"] = static_cast<double>(points);
    // Seconds a point, shown in the benchmark's time unit.
    state.counters["per_point"] = benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(total));
}

void BM_ReplayAClearOfStageOne(benchmark::State &state)
{
    const auto picture = stageOne();
    if (!picture) {
        state.SkipWithError("stage 1's picture could not be read; build zam-data first");
        return;
    }
    const auto path = zam::test::clearPathFor(*picture, zam::Mode::Normal, static_cast<int>(state.range(0)));
    const zam::LapTime lap = zam::test::lapOf(path);
    for (auto _ : state) {
        zam::ReplayVerdict verdict = zam::replayRun(*picture, zam::Mode::Normal, path, lap);
        benchmark::DoNotOptimize(verdict);
        if (!std::holds_alternative<zam::ProvenRun>(verdict)) {
            state.SkipWithError("the clear was not proven");
            return;
        }
    }
    perPoint(state, path.size());
}

void BM_ReadAndReplayAClearOfStageOne(benchmark::State &state)
{
    const auto picture = stageOne();
    if (!picture) {
        state.SkipWithError("stage 1's picture could not be read; build zam-data first");
        return;
    }
    const auto path = zam::test::clearPathFor(*picture, zam::Mode::Normal, static_cast<int>(state.range(0)));
    const QString text = zam::formatPathText(path);
    const zam::LapTime lap = zam::test::lapOf(path);
    for (auto _ : state) {
        const auto read = zam::parsePathText(text);
        zam::ReplayVerdict verdict = zam::replayRun(*picture, zam::Mode::Normal, read.value_or(std::vector<zam::PathPoint>{}), lap);
        benchmark::DoNotOptimize(verdict);
        if (!std::holds_alternative<zam::ProvenRun>(verdict)) {
            state.SkipWithError("the clear was not proven");
            return;
        }
    }
    perPoint(state, path.size());
}

// From the start straight across the stage to the goal at its far end, through the walls.
void BM_RefuseAJumpOntoTheGoalAcrossTheStage(benchmark::State &state)
{
    const auto picture = stageOne();
    if (!picture) {
        state.SkipWithError("stage 1's picture could not be read; build zam-data first");
        return;
    }
    const auto way = zam::test::pixelRoute(*picture, zam::Mode::Normal);
    if (way.size() < 2) {
        state.SkipWithError("no way over stage 1");
        return;
    }
    const std::vector<zam::PathPoint> path{{0, way.front()}, {1, way.back()}};
    for (auto _ : state) {
        zam::ReplayVerdict verdict = zam::replayRun(*picture, zam::Mode::Normal, path, 0);
        benchmark::DoNotOptimize(verdict);
        if (!std::holds_alternative<zam::ReplayRefusal>(verdict)) {
            state.SkipWithError("the jump was not refused");
            return;
        }
    }
    state.counters["length"] = std::max(std::abs(way.back().x() - way.front().x()), std::abs(way.back().y() - way.front().y()));
}

BENCHMARK(BM_ReplayAClearOfStageOne)->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndReplayAClearOfStageOne)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefuseAJumpOntoTheGoalAcrossTheStage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
