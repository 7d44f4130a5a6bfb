// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/stageset.h"
#include "tests/logic/fakeview.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A game on small pictures held in memory, with its data folder in a temporary folder.
//
// Stage pictures (every stage the record file has room for shares one course; stage 0 is the title with a blue speckle), in the
// tests' legend (textpicture.h), each stage in the corner of a 600 x 400 wall as a stage is drawn:
//   ##########
//   #s..rr..g#      start (blue) at x=1, rest (green) at x=4..5, goal (red) at x=8
//   #s..rr..g#
//   #s..rr..g#
//   #s..rr..g#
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
        view.game = &game;
        pictures.pictures[0] = zam::test::textPicture({"#####", "#s.##", "#####"});
        const auto course = zam::test::textStage({
            "##########",
            "#s..rr..g#",
            "#s..rr..g#",
            "#s..rr..g#",
            "#s..rr..g#",
            "##########",
        });
        for (int stage = 1; stage <= zam::StageSet::mostStages; ++stage)
            pictures.pictures[stage] = course;
    }

    void loadGame() { game.load(); }

    // From the title to stage 1, normal mode.
    void toStageOne()
    {
        loadGame();
        game.nextStage();
    }

    // A run from start to goal that took `ticks` ticks. A clear leaves its trail point on the
    // goal pixel of its row, which then reads as road: each run takes the next clean row.
    void clearRun(int ticks) { clearRun(game, ticks); }
    void clearRun(zam::Game &played, int ticks)
    {
        int row = 1;
        while (row < 4 && view.picture().at({goal.x(), row}) != zam::colours::red)
            ++row;
        played.pressOnMap({start.x(), row});
        played.moveOnMap({road.x(), row});
        for (int i = 0; i < ticks; ++i)
            played.tick();
        played.moveOnMap({goal.x(), row});
    }

    // The name typed into the entry and OK pressed; a refusal is shown as a message.
    void submitName(const QString &typed) { game.submitName(typed); }

    const zam::GameState &state() const { return game.state(); }

    // The portable layout: zam-data in the temporary folder.
    zam::DataLocation data() const { return zam::DataLocation::portable(dir.path()); }

    QTemporaryDir dir;
    FakeView view;
    TextStagePictures pictures;
    const zam::DataLocation location = data();
    zam::Game game{view, pictures, location};
};
