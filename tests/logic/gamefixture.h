#pragma once

#include "datalocation.h"
#include "fakeview.h"
#include "game.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A game on small pictures held in memory, with its data folder in a temporary folder.
//
// Stage pictures (1..10 share one course; stage 0 is the title with a blue speckle):
//   ##########
//   #S..gg..E#      start (blue) at x=1, rest (green) at x=4..5, goal (red) at x=8
//   #S..gg..E#
//   ##########
class GameFixture : public ::testing::Test {
public:
    static constexpr QPoint start{1, 1};
    static constexpr QPoint road{2, 1};
    static constexpr QPoint road2{3, 2};
    static constexpr QPoint rest{4, 1};
    static constexpr QPoint rest2{5, 2};
    static constexpr QPoint afterRest{6, 1};
    static constexpr QPoint goal{8, 1};
    static constexpr QPoint wall{5, 0};
    static constexpr QPoint outside{-1, 1};

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.stagePictures[0] = TestPicture::fromRows({"#####", "#S.##", "#####"});
        const auto course = TestPicture::fromRows({
            "##########",
            "#S..gg..E#",
            "#S..gg..E#",
            "##########",
        });
        for (int stage = 1; stage <= 10; ++stage)
            view.stagePictures[stage] = course;
        view.picture = view.stagePictures[0];
    }

    void loadGame() { game.load(); }

    // From the title to stage 1, normal mode.
    void toStageOne()
    {
        loadGame();
        game.nextStage();
    }

    // A run from start to goal that took `ticks` ticks.
    // The picture is fresh for each run: a clear leaves its trail point on the goal pixel.
    void clearRun(int ticks)
    {
        view.picture = view.stagePictures[state().curstage];
        game.pressOnMap(start);
        game.moveOnMap(road);
        for (int i = 0; i < ticks; ++i)
            game.tick();
        game.moveOnMap(goal);
    }

    const zam::GameState &state() const { return game.state(); }

    // The portable layout: zam-data in the temporary folder.
    zam::DataLocation data() const { return zam::DataLocation::portable(dir.path()); }

    QTemporaryDir dir;
    FakeView view;
    zam::Game game{view, data()};
};
