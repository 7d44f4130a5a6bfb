// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring tools the stage tests rely on, tried on small pictures with known answers.

#include "logic/stagecheck.h"
#include "tests/common/textpicture.h"
#include "tests/stages/pictureanalysis.h"

#include <gtest/gtest.h>

#include <string>

namespace zam::test {
namespace {

// A framed corridor `wide` rows high, narrowing to `neck` rows in its middle. Start and goal
// fill its ends, long enough that their own ends are not the narrowest place.
StagePicture corridor(int wide, int neck)
{
    constexpr int length = 80;
    StagePicture picture(length, wide + 2, colours::black);
    for (int y = 1; y <= wide; ++y)
        for (int x = 1; x < length - 1; ++x) {
            const bool inNeck = x >= 38 && x < 42;
            if (inNeck && y > neck)
                continue;
            picture.paint({x, y}, x < 30 ? colours::blue : x >= 50 ? colours::red : colours::lightGrey);
        }
    return picture;
}

bool goalReachable(const StagePicture &picture)
{
    return !checkStage(picture).has(StageFinding::Kind::GoalUnreachable);
}

TEST(PictureAnalysis, BottleneckMeasuresTheNeck)
{
    // Half the neck, rounded up, is the farthest a pixel in it gets from a wall.
    struct Case {
        int wide, neck;
        long long expected;
    };
    for (const Case c : {Case{20, 20, 100}, Case{20, 9, 25}, Case{20, 8, 16}, Case{12, 1, 1}}) {
        EXPECT_EQ(bottleneckClearance(classify(corridor(c.wide, c.neck))), c.expected) << c.wide << "/" << c.neck;
    }
}

TEST(PictureAnalysis, BottleneckIsZeroWhenTheWayIsShut)
{
    EXPECT_EQ(bottleneckClearance(classify(corridor(10, 0))), 0);
    EXPECT_FALSE(goalReachable(corridor(10, 0)));
    EXPECT_TRUE(goalReachable(corridor(10, 1)));
}

TEST(PictureAnalysis, WallingOverARestBandOnlyShutsTheWayWhenItSpansTheRoad)
{
    const StagePicture across = textStage({
        "##########",
        "#ss.rr.gg#",
        "#ss.rr.gg#",
        "##########",
    });
    const StagePicture gapBeside = textStage({
        "##########",
        "#ss.rr.gg#",
        "#ss....gg#",
        "##########",
    });
    for (const auto &[picture, shut] : {std::pair{across, true}, std::pair{gapBeside, false}}) {
        ASSERT_TRUE(goalReachable(picture));
        for (const auto &piece : piecesOf(classify(picture), PixelKind::Rest))
            EXPECT_EQ(goalReachable(walledOver(picture, piece)), !shut);
    }
}

TEST(PictureAnalysis, DiagonalNeighboursJoinAPiece)
{
    EXPECT_EQ(piecesOf(gridFromRows({"r#", "#r"}), PixelKind::Rest).size(), 1u);
    EXPECT_EQ(piecesOf(gridFromRows({"r.r"}), PixelKind::Rest).size(), 2u);
}

TEST(PictureAnalysis, StraightMoveNeedsAWallFreeLine)
{
    const StagePicture open = textStage({
        "##########",
        "#ss.....g#",
        "#.......g#",
        "##########",
    });
    const StagePicture aroundAWall = textStage({
        "#########",
        "#ss#..gg#",
        "#..#..#.#",
        "#.....#.#",
        "#########",
    });
    EXPECT_TRUE(straightMoveExists(classify(open)));
    EXPECT_FALSE(straightMoveExists(classify(aroundAWall)));
    EXPECT_TRUE(goalReachable(aroundAWall));
}

TEST(PictureAnalysis, ClearanceIsSquaredDistanceToNearestWall)
{
    const StageGrid grid = gridFromRows({
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######",
    });
    const auto clearance = squaredClearance(grid);
    EXPECT_EQ(clearance[grid.index(0, 0)], 0);
    EXPECT_EQ(clearance[grid.index(1, 1)], 1);
    EXPECT_EQ(clearance[grid.index(3, 2)], 4);
    EXPECT_EQ(clearance[grid.index(2, 2)], 4);
}

} // namespace
} // namespace zam::test
