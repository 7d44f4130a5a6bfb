// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/game.h"
#include "logic/pointerpath.h"
#include "tests/logic/fakeview.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zam;

namespace {

// Each stage of the course below: a road with a one-pixel wall, a rest band, the goal with
// road behind it, and an open field for long diagonals. The road touches the picture's left
// edge, where there is no frame. Below it a narrow way round the wall to the goal makes it a
// stage the game plays; the runs here keep to rows 1 and 2.
//   x: 0123456789012345678901234
const std::vector<const char *> course = {
    "#########################",
    "s...#..rr...g...#........",
    "s...#..rr...g...#........",
    "#.#########.#############",
    "#...........#############",
    "#########################",
};

std::vector<QPoint> line(QPoint from, QPoint to)
{
    std::vector<QPoint> points;
    firstStopOnTheWay(from, to, [&points](QPoint p) { points.push_back(p); return false; });
    return points;
}

} // namespace

TEST(PointerPath, WalksEightConnectedFromAfterTheStartToTheEnd)
{
    struct Case { QPoint from, to; };
    for (const Case c : {Case{{0, 0}, {7, 3}}, Case{{7, 3}, {0, 0}}, Case{{5, 5}, {5, -4}},
                         Case{{0, 0}, {-6, 6}}, Case{{2, 1}, {3, 9}}, Case{{4, 4}, {4, 4}}}) {
        const std::vector<QPoint> points = line(c.from, c.to);
        const int steps = std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y()));
        ASSERT_EQ(static_cast<int>(points.size()), steps);
        QPoint previous = c.from;
        for (QPoint p : points) {
            EXPECT_LE(std::abs(p.x() - previous.x()), 1);
            EXPECT_LE(std::abs(p.y() - previous.y()), 1);
            EXPECT_NE(p, previous);
            previous = p;
        }
        EXPECT_EQ(previous, c.to);
    }
}

// Stage 1 of a game on the given picture; the title shows the course too.
class OnTheCourse : public ::testing::Test {
protected:
    void SetUp() override { arrive(zam::test::textStage(course)); }

    void arrive(const zam::StagePicture &stage)
    {
        pictures.pictures[0] = zam::test::textPicture(course);
        pictures.pictures[1] = stage;
        view.game = &game;
        game.load();
        game.nextStage();
    }

    QTemporaryDir dir;
    FakeView view;
    TextStagePictures pictures;
    const DataLocation location = DataLocation::portable(dir.path());
    Game game{view, pictures, location};
};

// A run begun at the left edge of the road.
class FairPlay : public OnTheCourse {
protected:
    void SetUp() override
    {
        OnTheCourse::SetUp();
        game.pressOnMap({0, 1});
        ASSERT_TRUE(game.state().running);
    }
};

TEST_F(FairPlay, AOnePixelWallJumpedInOneMoveEndsTheRunThere)
{
    game.moveOnMap({2, 1});
    game.moveOnMap({6, 1}); // over the wall at x=4
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::GameOver});
    EXPECT_EQ(view.whitePixels(), 1);
    EXPECT_EQ(view.picture().at({4, 1}), colours::white) << "the trail point is on the wall";
    EXPECT_EQ(game.state().pointcolor, colours::black);
}

TEST_F(FairPlay, AJumpOutOfThePictureIsALoss)
{
    game.moveOnMap({2, 2});
    game.moveOnMap({-9, 2});
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::GameOver});
    EXPECT_EQ(view.whitePixels(), 0) << "the stop lies outside, where nothing is painted";
}

TEST_F(FairPlay, SlowMovesAlongTheRoadKeepTheRunGoing)
{
    for (int x = 1; x <= 3; ++x)
        game.moveOnMap({x, 1 + x % 2});
    EXPECT_TRUE(view.runEnds.empty());
    EXPECT_TRUE(game.state().running);
}

// The same course with a second start just past the wall, for runs towards rest and goal.
class FairPlayPastTheWall : public OnTheCourse {
protected:
    void SetUp() override
    {
        auto far = zam::test::textStage(course);
        far.paint({5, 1}, colours::blue);
        arrive(far);
        game.pressOnMap({5, 1});
        ASSERT_TRUE(game.state().running);
    }
};

TEST_F(FairPlayPastTheWall, AJumpOverTheGoalClearsAtTheGoal)
{
    game.moveOnMap({6, 2});
    game.moveOnMap({15, 2}); // the goal is at x=12
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::StageClear});
    EXPECT_EQ(view.picture().at({12, 2}), colours::white);
    EXPECT_EQ(view.whitePixels(), 1);
}

TEST_F(FairPlayPastTheWall, AJumpOverTheRestDoesNotPauseTheClock)
{
    game.moveOnMap({6, 1});
    game.moveOnMap({10, 1}); // the rest band is x=7..8
    EXPECT_EQ(view.tickInterval, 10);
    EXPECT_EQ(view.picture().at({10, 1}), colours::white);
    EXPECT_EQ(view.picture().at({7, 1}), colours::green);
    EXPECT_TRUE(view.runEnds.empty());
}

TEST_F(FairPlayPastTheWall, ALandingOnTheRestStillPauses)
{
    game.moveOnMap({8, 2});
    EXPECT_EQ(view.tickInterval, 0);
}

TEST_F(FairPlayPastTheWall, TheNearerOfWallAndGoalOnTheWayCounts)
{
    game.moveOnMap({11, 1});
    game.moveOnMap({20, 1}); // goal at 12 comes before the wall at 16
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::StageClear});
}

// An open field of road with the start in its corner and the goal in the one below it.
class OpenField : public OnTheCourse {
protected:
    void SetUp() override
    {
        std::vector<std::string> rows(40, std::string(60, '.'));
        rows[0][0] = 's';
        rows[39][0] = 'g';
        std::vector<const char *> raw;
        for (const auto &r : rows)
            raw.push_back(r.c_str());
        arrive(zam::test::textStage(raw));
    }
};

TEST_F(OpenField, ALongDiagonalAlongOpenRoadIsUnaffected)
{
    game.pressOnMap({0, 0});
    game.moveOnMap({59, 39});
    EXPECT_TRUE(view.runEnds.empty());
    EXPECT_EQ(view.tickInterval, 10);
    EXPECT_EQ(view.whitePixels(), 1);
    EXPECT_EQ(view.picture().at({59, 39}), colours::white);
}

TEST_F(OnTheCourse, MovesOutsideARunAreNotWalked)
{
    game.moveOnMap({2, 1});
    game.moveOnMap({14, 1}); // across wall and goal, but no run
    EXPECT_TRUE(view.runEnds.empty());
    EXPECT_EQ(game.state().pointcolor, colours::lightGrey);
}

TEST_F(OnTheCourse, LeavingTheMapDuringARunIsALoss)
{
    game.leaveMap();
    EXPECT_TRUE(view.runEnds.empty()) << "no run, nothing happens";
    game.pressOnMap({0, 1});
    game.moveOnMap({2, 1});
    game.tick();
    game.leaveMap();
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::GameOver});
    EXPECT_EQ(game.state().laptime, 0);
    EXPECT_FALSE(game.state().running);
}
