// The measuring tools the stage tests rely on, tried on small pictures with known answers.

#include "tests/stages/pictureanalysis.h"

#include <gtest/gtest.h>

#include <string>

namespace zam::test {
namespace {

// A framed corridor `wide` rows high, narrowing to `neck` rows in its middle. Start and goal
// fill its ends, long enough that their own ends are not the narrowest place.
StageGrid corridor(int wide, int neck)
{
    constexpr int length = 80;
    const int height = wide + 2;
    StageGrid grid{length, height, std::vector<Kind>(static_cast<std::size_t>(length * height), Kind::Wall)};
    for (int y = 1; y <= wide; ++y)
        for (int x = 1; x < length - 1; ++x) {
            const bool inNeck = x >= 38 && x < 42;
            if (inNeck && y > neck)
                continue;
            grid.kinds[grid.index(x, y)] = x < 30 ? Kind::Start : x >= 50 ? Kind::Goal : Kind::Road;
        }
    return grid;
}

TEST(PictureAnalysis, BottleneckMeasuresTheNeck)
{
    // Half the neck, rounded up, is the farthest a pixel in it gets from a wall.
    struct Case {
        int wide, neck;
        long long expected;
    };
    for (const Case c : {Case{20, 20, 100}, Case{20, 9, 25}, Case{20, 8, 16}, Case{12, 1, 1}}) {
        EXPECT_EQ(bottleneckClearance(corridor(c.wide, c.neck)), c.expected) << c.wide << "/" << c.neck;
    }
}

TEST(PictureAnalysis, BottleneckIsZeroWhenTheWayIsShut)
{
    EXPECT_EQ(bottleneckClearance(corridor(10, 0)), 0);
    EXPECT_FALSE(goalReachable(corridor(10, 0)));
    EXPECT_TRUE(goalReachable(corridor(10, 1)));
}

TEST(PictureAnalysis, ClosingARestBandOnlyShutsTheWayWhenItSpansTheRoad)
{
    const StageGrid across = gridFromRows({
        "##########",
        "#ss.rr.gg#",
        "#ss.rr.gg#",
        "##########",
    });
    const StageGrid gapBeside = gridFromRows({
        "##########",
        "#ss.rr.gg#",
        "#ss....gg#",
        "##########",
    });
    for (const auto &[grid, shut] : {std::pair{across, true}, std::pair{gapBeside, false}}) {
        std::vector<bool> closed(grid.kinds.size(), false);
        for (const auto &piece : piecesOf(grid, Kind::Rest))
            for (const Pixel p : piece)
                closed[grid.index(p.x, p.y)] = true;
        EXPECT_EQ(goalReachable(grid, closed), !shut);
    }
}

TEST(PictureAnalysis, DiagonalNeighboursJoin)
{
    const StageGrid grid = gridFromRows({
        "######",
        "#s####",
        "##.###",
        "###g##",
        "######",
    });
    EXPECT_TRUE(goalReachable(grid));
    EXPECT_EQ(piecesOf(gridFromRows({"r#", "#r"}), Kind::Rest).size(), 1u);
    EXPECT_TRUE(startTouchesGoal(gridFromRows({"#####", "#s###", "##g##", "#####"})));
    EXPECT_FALSE(startTouchesGoal(gridFromRows({"######", "#s.g##", "######"})));
}

TEST(PictureAnalysis, StraightMoveNeedsAWallFreeLine)
{
    const StageGrid open = gridFromRows({
        "##########",
        "#ss.....g#",
        "#.......g#",
        "##########",
    });
    const StageGrid aroundAWall = gridFromRows({
        "#########",
        "#ss#..gg#",
        "#..#..#.#",
        "#.....#.#",
        "#########",
    });
    EXPECT_TRUE(straightMoveExists(open));
    EXPECT_FALSE(straightMoveExists(aroundAWall));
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
