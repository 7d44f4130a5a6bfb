// SPDX-License-Identifier: GPL-3.0-or-later
// The path that clears a stage, made for the board's tests and its benchmark: on every stage the
// game ships, in both modes, the replay proves it at its lap, long or short.
#include "tests/common/clearpath.h"

#include "assets/imagepicture.h"
#include "logic/replay/runreplay.h"
#include "stages/picturefile/stagepicturefile.h"

#include <gtest/gtest.h>

#include <variant>

using namespace zam;

namespace {

std::optional<StagePicture> shippedStage(int stage)
{
    const auto read = loadStagePicture(QStringLiteral(ZAM_DATA_DIR "/zam-st%1.bmp").arg(stage));
    if (const auto *image = std::get_if<QImage>(&read))
        return toStagePicture(*image);
    return std::nullopt;
}

QString verdictText(const ReplayVerdict &verdict)
{
    if (const auto *proven = std::get_if<ProvenRun>(&verdict))
        return QStringLiteral("proven at %1").arg(proven->lap);
    const auto &refusal = std::get<ReplayRefusal>(verdict);
    return refusal.code() + u' ' + refusal.reason;
}

TEST(ClearPath, ClearsEveryShippedStageInBothModesAsTheReplayProves)
{
    for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage) {
        const auto picture = shippedStage(stage);
        ASSERT_TRUE(picture) << "stage " << stage << " could not be read from " << ZAM_DATA_DIR;
        for (const Mode mode : {Mode::Normal, Mode::Reverse}) {
            for (const int points : {2000, 40}) {
                SCOPED_TRACE(testing::Message() << "stage " << stage << (mode == Mode::Reverse ? " reverse" : " normal")
                                                << ", " << points << " points");
                const std::vector<PathPoint> path = test::clearPathFor(*picture, mode, points);
                ASSERT_GE(path.size(), 2u);
                const auto verdict = replayRun(*picture, mode, path, test::lapOf(path));
                EXPECT_EQ(std::get_if<ProvenRun>(&verdict) ? std::get<ProvenRun>(verdict).lap : -1, test::lapOf(path))
                    << verdictText(verdict).toStdString();
                if (points == 2000)
                    EXPECT_EQ(path.size(), 2000u) << "a long path stands still to make up its points";
                else
                    EXPECT_LE(path.size(), 3u * points) << "a short path walks in bigger steps";
                // One kept point a tick, from the press at tick 0, none on a rest area: rest
                // areas are crossed in one move, as the clock would stop on one.
                for (std::size_t i = 0; i < path.size(); ++i) {
                    ASSERT_EQ(path[i].tick, static_cast<LapTime>(i));
                    ASSERT_NE(picture->at(path[i].at), colours::green) << "point " << i;
                }
            }
        }
    }
}

TEST(ClearPath, ThereIsNoneWhereTheGoalCannotBeReached)
{
    StagePicture walledIn(20, 10, colours::lightGrey);
    walledIn.paint({1, 1}, colours::blue);
    for (int y = 0; y < 10; ++y)
        walledIn.paint({10, y}, colours::black);
    walledIn.paint({15, 5}, colours::red);
    EXPECT_TRUE(test::clearPathFor(walledIn, Mode::Normal, 100).empty());
    EXPECT_EQ(test::lapOf({}), 0);
}

} // namespace
