// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/logic/gamefixture.h"

using namespace zam;

using Runs = GameFixture;

// A fresh load leaves the game on the title, stage 0, with the clock stopped (interval 0), blue as
// start and red as goal. Loading alone pushes no screen update and sets no time label. The record
// table has twenty entries, which this test fixes.
TEST_F(Runs, StartsOnTheTitleWithDefaultsAndNoScreenUpdate)
{
    loadGame();
    EXPECT_EQ(state().curstage, 0);
    EXPECT_EQ(game.stages().recordCount(), 20);
    EXPECT_FALSE(state().running);
    EXPECT_EQ(state().colorstart, colours::blue);
    EXPECT_EQ(state().colorgoal, colours::red);
    EXPECT_EQ(view.tickInterval, 0);
    EXPECT_TRUE(view.screens.empty());
    EXPECT_TRUE(view.timeLabel.isEmpty());
    EXPECT_TRUE(view.messages.isEmpty()) << "a first start has no file and nothing to report";
}

// One walk over the stage buttons. From the title, press next `nexts` times, then previous
// `previouses` times, and expect `expected` as both the current stage and the stage last shown.
struct StageSteps {
    const char *name;
    int stages;     // in the set played; 0: the built-in stages
    int nexts;      // presses of the next button from the title
    int previouses; // then presses of the previous button
    int expected;
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const StageSteps &c, std::ostream *os) { *os << c.name; }

class StageSelection : public GameFixture, public ::testing::WithParamInterface<StageSteps> {
protected:
    // Picks the set the case plays. A stage count of 0 takes the built-in set, any other count
    // asks StageSet::of for a set of that size.
    StageSet playedSet() const
    {
        if (GetParam().stages == 0)
            return StageSet::builtIn(location);
        const auto set = StageSet::of(GetParam().stages, location);
        // StageSet::of gives an empty optional for a count it turns down. The EXPECT marks the
        // case failed, while the fallback lets the body still run on the built-in set.
        EXPECT_TRUE(set.has_value());
        return set.value_or(StageSet::builtIn(location));
    }
};

TEST_P(StageSelection, WrapsBothWays)
{
    const StageSet set = playedSet();
    // Only the set's own pictures: showing any other stage would tell the player so.
    for (int stage = set.stageCount() + 1; stage <= StageSet::mostStages; ++stage)
        pictures.pictures.erase(stage);
    // A separate Game over the trimmed pictures and the chosen set is built here, so the wrap
    // point comes from the set's stage count rather than from the built-in ten.
    Game played(view, pictures, set);
    played.load();
    for (int i = 0; i < GetParam().nexts; ++i)
        played.nextStage();
    for (int i = 0; i < GetParam().previouses; ++i)
        played.previousStage();
    EXPECT_EQ(played.state().curstage, GetParam().expected);
    ASSERT_FALSE(view.screens.empty());
    // The last screen pushed must show the stage reached, in normal mode.
    EXPECT_EQ(view.screens.back().stage, GetParam().expected);
    EXPECT_EQ(view.screens.back().modeletter, QStringLiteral("Ｎ"));
    EXPECT_TRUE(view.messages.isEmpty()) << "every stage shown has its picture";
}

// The title sits outside the cycle: next from it gives 1, and previous gives the set's last stage.
// From the last stage, next wraps to 1, and from 1, previous wraps to the last. For example,
// TenNextIsOne makes eleven presses: 1, 2, …, 10, then back to 1. With a one-stage set, every walk
// ends on 1.
INSTANTIATE_TEST_SUITE_P(, StageSelection, ::testing::Values(
    StageSteps{"TitleNextIsOne", 0, 1, 0, 1},
    StageSteps{"TitlePreviousIsTen", 0, 0, 1, 10},
    StageSteps{"TenNextIsOne", 0, 11, 0, 1},
    StageSteps{"OnePreviousIsTen", 0, 1, 1, 10},
    StageSteps{"TenPreviousIsNine", 0, 0, 2, 9},
    StageSteps{"OfTwoTitleNextIsOne", 2, 1, 0, 1},
    StageSteps{"OfTwoTitlePreviousIsTwo", 2, 0, 1, 2},
    StageSteps{"OfTwoOneNextIsTwo", 2, 2, 0, 2},
    StageSteps{"OfTwoTwoNextIsOne", 2, 3, 0, 1},
    StageSteps{"OfTwoOnePreviousIsTwo", 2, 1, 1, 2},
    StageSteps{"OfTwoTwoPreviousIsOne", 2, 0, 2, 1},
    StageSteps{"OfOneTitleNextIsOne", 1, 1, 0, 1},
    StageSteps{"OfOneTitlePreviousIsOne", 1, 0, 1, 1},
    StageSteps{"OfOneOneNextIsOne", 1, 2, 0, 1},
    StageSteps{"OfOneOnePreviousIsOne", 1, 1, 1, 1}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// On the title, toggleMode changes neither the mode nor the screen.
TEST_F(Runs, ModeToggleIsRefusedOnTheTitle)
{
    loadGame();
    game.toggleMode();
    EXPECT_EQ(state().mode, Mode::Normal);
    EXPECT_TRUE(view.screens.empty());
}

// Reverse mode swaps the start and goal colours in the state and marks the screen reversed.
TEST_F(Runs, ReverseModeSwapsStartAndGoal)
{
    toStageOne();
    game.toggleMode();
    EXPECT_EQ(state().mode, Mode::Reverse);
    EXPECT_EQ(state().colorstart, colours::red);
    EXPECT_EQ(state().colorgoal, colours::blue);
    EXPECT_TRUE(view.screens.back().reverse);
    EXPECT_EQ(view.screens.back().modeletter, QStringLiteral("Ｒ"));

    game.pressOnMap(start); // blue is the goal now
    EXPECT_FALSE(state().running);
    // A press on red begins the run, because red is the start colour in reverse mode.
    game.pressOnMap(goal);
    EXPECT_TRUE(state().running);
    game.moveOnMap(start);
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::StageClear});

    // The clear leaves a record name pending, and commands are refused until it is submitted.
    // Without this step the toggle below would be ignored and the mode would stay reverse.
    submitName(QStringLiteral("REV"));
    game.toggleMode();
    EXPECT_EQ(state().mode, Mode::Normal);
    EXPECT_EQ(state().colorstart, colours::blue);
}

TEST_F(Runs, PressOnTheStartColourBeginsARun)
{
    toStageOne();
    // This figure is set beforehand to show that the press itself does not clear the label.
    view.timeLabel = QStringLiteral("57"); // the last run's figure
    game.pressOnMap(start);
    EXPECT_TRUE(state().running);
    EXPECT_EQ(state().laptime, 0);
    EXPECT_EQ(view.bannerText, QStringLiteral("ＳＴＡＲＴ"));
    EXPECT_EQ(view.bannerColour, colours::green);
    // The clock starts with an interval of 10. The lap stays 0 until tick() is called.
    EXPECT_EQ(view.tickInterval, 10);
    EXPECT_EQ(view.timeLabel, QStringLiteral("57")) << "the label waits for the first tick";
}

// The title picture has blue at the start point, so a run can begin on stage 0 too.
TEST_F(Runs, APressOnTheTitlePicturesBlueBeginsARunToo)
{
    loadGame();
    game.pressOnMap(start);
    EXPECT_TRUE(state().running);
    game.moveOnMap({3, 1}); // title wall
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::GameOver});
    // After the game over the title is reloaded: the start point is blue again, and only the
    // landing pixel is left white.
    EXPECT_EQ(view.screens.back().stage, 0);
    EXPECT_EQ(view.picture().at(start), colours::blue) << "the title comes back";
    EXPECT_EQ(view.whitePixels(), 1);
}

// Outside a run, a press on any colour other than the start colour only stores that colour in
// pointcolor and leaves the clock stopped.
TEST_F(Runs, OtherPressesOnlyRecordTheColour)
{
    toStageOne();
    for (QPoint p : {road, rest, goal, wall}) {
        game.pressOnMap(p);
        EXPECT_FALSE(state().running);
        EXPECT_EQ(state().pointcolor, pictures.pictures[1].at(p));
    }
    EXPECT_EQ(view.tickInterval, 0);

    // After two ticks, a second press on start in the middle of the run leaves the lap at 2, so
    // the run is neither restarted nor reset.
    game.pressOnMap(start);
    game.tick();
    game.tick();
    game.pressOnMap(start); // a second press during the run
    EXPECT_EQ(state().laptime, 2);
    game.pressOnMap(road);
    EXPECT_EQ(state().pointcolor, colours::lightGrey);
    EXPECT_TRUE(state().running);
}

// Each tick adds one to the lap and writes it to the label, so 123 ticks read "123".
TEST_F(Runs, TicksCountAndShowTheLap)
{
    toStageOne();
    game.pressOnMap(start);
    for (int i = 0; i < 123; ++i)
        game.tick();
    EXPECT_EQ(state().laptime, 123);
    EXPECT_EQ(view.timeLabel, QStringLiteral("123"));
}

// Entering the rest colour sets the interval to 0, and leaving it for another colour sets it back
// to 10. The run itself goes on throughout.
TEST_F(Runs, RestAreaStopsTheClockUntilThePointerLeavesIt)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    EXPECT_EQ(view.tickInterval, 10);
    game.moveOnMap(rest);
    EXPECT_EQ(view.tickInterval, 0);
    game.moveOnMap(rest2);
    EXPECT_EQ(view.tickInterval, 0) << "staying on the rest colour keeps it stopped";
    game.moveOnMap(afterRest);
    EXPECT_EQ(view.tickInterval, 10);
    EXPECT_TRUE(state().running);
}

TEST_F(Runs, OwnTrailInsideTheRestAreaRunsTheClock)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(rest);
    EXPECT_EQ(view.tickInterval, 0);
    EXPECT_EQ(view.picture().at(rest), colours::white) << "the point is painted after its test";
    game.moveOnMap(rest2);
    game.moveOnMap(rest); // back onto the painted point
    // The colour is read before the point is painted, so coming back onto the trail reads white.
    // White is not the rest colour, so the clock runs again.
    EXPECT_EQ(state().pointcolor, colours::white);
    EXPECT_EQ(view.tickInterval, 10);
}

// During a run, moving onto a further point after the road neither ends nor restarts the run: the
// clock keeps running at 10.
TEST_F(Runs, TheStartAreaDuringARunIsRoad)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    game.moveOnMap({1, 2});
    EXPECT_TRUE(state().running);
    EXPECT_EQ(view.tickInterval, 10);
}

TEST_F(Runs, ClearKeepsTheLapAndOpensAfterTheRefresh)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    for (int i = 0; i < 42; ++i)
        game.tick();
    // Counted just before the goal is reached, so the check under the window can tell how many
    // refreshes came before the window opened.
    const std::size_t updatesBefore = view.screens.size();
    game.moveOnMap(goal);

    EXPECT_FALSE(state().running);
    EXPECT_EQ(view.tickInterval, 0);
    EXPECT_EQ(state().laptime, 42);
    EXPECT_EQ(view.timeLabel, QStringLiteral("42"));
    ASSERT_EQ(view.runEnds, std::vector{RunEnd::StageClear});
    EXPECT_EQ(view.picturesUnderRunEnd[0].at(road), colours::lightGrey)
        << "the clear window opens over the reloaded picture";
    // Under the window: the screen updated once, the clock stopped on the lap, the record told.
    const ScreenUnderWindow &under = view.underWindows.back();
    // Exactly one screen update happens between reaching the goal and the clear window opening:
    // the reload.
    EXPECT_EQ(under.screenUpdates, updatesBefore + 1);
    EXPECT_FALSE(under.clockRunning);
    EXPECT_EQ(under.timeLabel, QStringLiteral("42"));
    EXPECT_EQ(under.banner, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_TRUE(under.entryVisible);
    // No trail pixels remain under the window, because the reload has already erased the trail.
    EXPECT_EQ(under.trailPixels, 0);
    EXPECT_EQ(view.whitePixels(), 1) << "the goal point, once the window is closed";
    EXPECT_EQ(view.picture().at(goal), colours::white);
}

// A case for a lost run: the point moved to after the road, and the point expected to be left
// painted white.
struct Loss {
    const char *name;
    QPoint at;
    QPoint landing; // the first wall on the way there
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const Loss &c, std::ostream *os) { *os << c.name; }

class Losses : public GameFixture, public ::testing::WithParamInterface<Loss> {};

TEST_P(Losses, GameOverOverTheTrailThenTimeResetAndPictureReloaded)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    game.moveOnMap(road2);
    for (int i = 0; i < 7; ++i)
        game.tick();
    FakeView &v = view;
    // Runs while the game-over window is shown. The label must still hold the lap of 7, and it
    // only drops to "0" afterwards.
    view.whileRunEndShown = [&v] { EXPECT_EQ(v.timeLabel, QStringLiteral("7")); };
    game.moveOnMap(GetParam().at);

    EXPECT_FALSE(state().running);
    EXPECT_EQ(view.tickInterval, 0);
    ASSERT_EQ(view.runEnds, std::vector{RunEnd::GameOver});
    EXPECT_EQ(view.picturesUnderRunEnd[0].at(road), colours::white) << "shown over the trail";
    EXPECT_EQ(state().laptime, 0);
    EXPECT_EQ(view.timeLabel, QStringLiteral("0"));
    EXPECT_EQ(view.picture().at(road), colours::lightGrey) << "trail erased by the reload";
    EXPECT_EQ(view.whitePixels(), 1);
    // After the reload, only the pixel where the run ended stays white.
    EXPECT_EQ(view.picture().at(GetParam().landing), colours::white);
}

// OffThePicture ends at (0, 1). The move towards a point outside the picture stops at the first
// wall on the way, and that pixel is the one painted.
INSTANTIATE_TEST_SUITE_P(, Losses, ::testing::Values(
    Loss{"Wall", GameFixture::wall, GameFixture::wall},
    Loss{"OffThePicture", GameFixture::outside, QPoint(0, 1)}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Moving over the window surface ends a run the same way a wall does: game over, lap reset, and
// one reload.
TEST_F(Runs, CrossingTheWindowSurfaceLosesTheRun)
{
    toStageOne();
    game.moveOnWindowSurface(); // no run: nothing
    EXPECT_TRUE(view.runEnds.empty());

    game.pressOnMap(start);
    game.moveOnMap(road);
    game.tick();
    const auto screensBefore = view.screens.size();
    game.moveOnWindowSurface();
    EXPECT_EQ(view.runEnds, std::vector{RunEnd::GameOver});
    EXPECT_FALSE(state().running);
    EXPECT_EQ(state().laptime, 0);
    EXPECT_EQ(view.screens.size(), screensBefore + 1);
    // Nothing is painted, since the run ended off the picture.
    EXPECT_EQ(view.whitePixels(), 0);
}

// Outside a run, moves only read the colour under the pointer. Nothing is painted, no screen
// update or banner change happens, and no run ends.
TEST_F(Runs, MovesOutsideARunOnlyReadTheColour)
{
    toStageOne();
    const std::size_t updates = view.screens.size();
    const zam::StagePicture shown = view.picture();
    const QString banner = view.bannerText;
    for (QPoint p : {road, wall, goal, rest}) {
        game.moveOnMap(p);
        EXPECT_EQ(state().pointcolor, view.picture().at(p));
    }
    EXPECT_EQ(view.picture(), shown);
    EXPECT_EQ(view.screens.size(), updates);
    EXPECT_EQ(view.bannerText, banner);
    EXPECT_TRUE(view.runEnds.empty());
    EXPECT_FALSE(state().running);
}

// A stage change in the middle of a run reloads the new stage's picture, so the trail is gone.
TEST_F(Runs, StageChangesReloadThePictureAndEraseTheTrail)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    game.nextStage(); // the stage buttons don't look at the run
    EXPECT_EQ(state().curstage, 2);
    EXPECT_EQ(view.whitePixels(), 0);
}

TEST(StagePictureRules, OutsideThePictureIsWallAndIsNeverPainted)
{
    StagePicture picture = test::textPicture({"..", ".."});
    // Every point outside the 2 × 2 picture reads as black wall, however far away it is, and
    // paint() leaves the picture unchanged there.
    for (QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(2, 0), QPoint(0, 2), QPoint(-100, 900)}) {
        EXPECT_EQ(picture.at(p), colours::black) << p.x() << "," << p.y();
        picture.paint(p, colours::white);
    }
    EXPECT_EQ(picture, test::textPicture({"..", ".."}));
    // Painting inside the picture does take effect.
    picture.paint({1, 0}, colours::white);
    EXPECT_EQ(picture.at({1, 0}), colours::white);
}

// Stage 3's picture is removed before loading, so reaching it must fall back to the title and
// report the failure.
TEST_F(Runs, AStagePictureThatCannotBeHadShowsTheTitleAndSaysSo)
{
    pictures.pictures.erase(3);
    loadGame();
    game.nextStage();
    game.nextStage();
    // Stages 1 and 2 still load without any message.
    ASSERT_TRUE(view.messages.isEmpty());
    game.nextStage();
    // The stage number still moves to 3 even though its picture cannot be loaded.
    EXPECT_EQ(state().curstage, 3);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], QStringLiteral("ステージの絵が読み込めません。"));
    EXPECT_TRUE(view.messageDetails[0].startsWith(QStringLiteral("stage 3\n理由："))) << view.unfolded(0).toStdString();
    EXPECT_EQ(view.picture(), pictures.pictures[0]) << "the title is shown";
    game.nextStage();
    // The next stage loads normally after the failure.
    EXPECT_EQ(view.picture(), pictures.pictures[4]) << "play goes on";
}

TEST_F(Runs, EveryScreenUpdateAsksForThePictureAfresh)
{
    toStageOne();
    pictures.pictures[1].paint({3, 3}, colours::green); // edited while the game runs
    // The view keeps the picture it was last given, so editing the source alone does not change
    // what is shown.
    EXPECT_NE(view.picture(), pictures.pictures[1]);
    // Two toggles make two screen updates, each of which fetches the stage picture again and so
    // picks up the edit.
    game.toggleMode();
    game.toggleMode();
    EXPECT_EQ(view.picture(), pictures.pictures[1]);
}
