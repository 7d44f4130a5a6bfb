// SPDX-License-Identifier: GPL-3.0-or-later
// Straight to a stage and mode, as the stage list asks: what the stage and mode buttons would
// show, under the same guard.
#include "tests/logic/gamefixture.h"

using namespace zam;

using StageChoice = GameFixture;

// Going directly to stage 3 in reverse must give the same state colours and the same screen that
// two next presses and one toggle from stage 1 produce.
TEST_F(StageChoice, ShowsThatStageInThatModeAsTheButtonsWould)
{
    toStageOne();
    game.nextStage();
    game.nextStage();
    game.toggleMode();
    const ScreenContent byButtons = view.screens.back();
    const GameState afterButtons = state();

    // Going first to stage 1 in normal mode shows that the later call changes both the stage and
    // the mode, and does not simply keep the state the buttons left.
    game.goTo(1, Mode::Normal);
    ASSERT_EQ(state().curstage, 1);
    game.goTo(3, Mode::Reverse);
    EXPECT_EQ(state().curstage, 3);
    EXPECT_EQ(state().mode, Mode::Reverse);
    EXPECT_EQ(state().colorstart, afterButtons.colorstart);
    EXPECT_EQ(state().colorgoal, afterButtons.colorgoal);
    const ScreenContent &shown = view.screens.back();
    EXPECT_EQ(shown.stage, byButtons.stage);
    EXPECT_EQ(shown.modeletter, byButtons.modeletter);
    EXPECT_EQ(shown.reverse, byButtons.reverse);
}

// goTo ignores the title (stage 0), negative stages and stages past mostStages, as well as any
// call during a run or while a record name is pending. Once the name is submitted, it works again.
TEST_F(StageChoice, DoesNothingWhileANameIsPendingOrARunIsOnOrForAStageTheSetLacks)
{
    toStageOne();
    const std::size_t screens = view.screens.size();
    for (int stage : {0, -1, StageSet::mostStages + 1})
        game.goTo(stage, Mode::Reverse);
    // None of the refused stages pushed a screen update.
    EXPECT_EQ(view.screens.size(), screens);
    EXPECT_EQ(state().curstage, 1);

    game.pressOnMap(start);
    game.moveOnMap(road);
    ASSERT_TRUE(state().running);
    game.goTo(2, Mode::Reverse);
    EXPECT_TRUE(state().running) << "the run goes on";
    EXPECT_EQ(state().curstage, 1);
    EXPECT_EQ(state().mode, Mode::Normal);
    for (int i = 0; i < 5; ++i)
        game.tick();
    // Reaching the goal ends the run with a clear, which leaves the name pending.
    game.moveOnMap(goal);

    ASSERT_FALSE(game.acceptsCommands()) << "the record's name is pending";
    game.goTo(2, Mode::Reverse);
    EXPECT_EQ(state().curstage, 1);
    EXPECT_EQ(state().mode, Mode::Normal);
    submitName(QStringLiteral("ABC"));
    game.goTo(2, Mode::Reverse);
    EXPECT_EQ(state().curstage, 2);
    EXPECT_EQ(state().mode, Mode::Reverse);
}
