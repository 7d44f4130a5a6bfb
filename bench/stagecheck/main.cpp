// SPDX-License-Identifier: GPL-3.0-or-later
// How long the stage check takes on a 600 x 400 picture. The game checks a stage's picture every
// time it shows it, after every run and at every stage or mode change, so it has to be quick.
//
// Three pictures: the maze of the last shipped stage; an open field of road, whose flood fill
// finds the goal soon; and the same field with the goal walled in, where the fill has to visit
// every pixel before it can say the goal is out of reach.

#include "logic/stagecheck.h"
#include "stages/course/courseparser.h"
#include "stages/course/courserender.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

void checkEachTime(benchmark::State &state, const zam::StagePicture &picture, bool playable)
{
    for (auto _ : state) {
        zam::StageCheck check = zam::checkStage(picture);
        benchmark::DoNotOptimize(check);
        if (check.playable() != playable) {
            state.SkipWithError("the check did not come out as the picture was drawn");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * picture.width() * picture.height());
}

void BM_CheckTheLastStage(benchmark::State &state)
{
    std::ifstream in(ZAM_COURSE_DIR "/stage10.course");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const zam::CourseParse parsed = zam::parseCourse(text);
    if (!parsed.ok()) {
        state.SkipWithError("could not read the stage 10 course");
        return;
    }
    checkEachTime(state, zam::renderCourse(parsed.course), true);
}

zam::StagePicture openField(bool goalWalledIn)
{
    zam::StagePicture picture(600, 400, zam::colours::lightGrey);
    picture.paint({0, 0}, zam::colours::blue);
    picture.paint({599, 399}, zam::colours::red);
    if (goalWalledIn)
        for (const QPoint p : {QPoint(598, 398), QPoint(599, 398), QPoint(598, 399)})
            picture.paint(p, zam::colours::black);
    return picture;
}

void BM_CheckAnOpenField(benchmark::State &state) { checkEachTime(state, openField(false), true); }
void BM_CheckAnOpenFieldWithTheGoalWalledIn(benchmark::State &state) { checkEachTime(state, openField(true), false); }

BENCHMARK(BM_CheckTheLastStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAnOpenField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAnOpenFieldWithTheGoalWalledIn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
