// SPDX-License-Identifier: GPL-3.0-or-later
// The game never waits on a window: a run's end and a message stay on screen until the player
// closes them, and what comes after them waits until then.
#include "logic/bestlapfile.h"
#include "tests/logic/gamefixture.h"

#include <QDir>

using namespace zam;

namespace {

// Compared whole against the first message in MessagesAtStartComeOneAfterAnother.
const QString cheated = QStringLiteral("不正行為発覚！！！データを書き替えます。");
// Compared with startsWith, because the message goes on past these words.
const QString noPicture = QStringLiteral("ステージの絵が読み込めません。");

// Windows here stay open until the test calls closeRunEnd or closeMessage. This lets the tests
// look at the game while a window is open, through underWindows.back(), the record of what the
// newest window was opened over.
class PlayerWindows : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // This is set after GameFixture::SetUp, so it holds for the whole test body whatever the
        // base set-up leaves.
        view.closesAtOnce = false;
    }

    // A run on stage 1 that has been on the road for `ticks`.
    void runOnTheRoad(int ticks)
    {
        // Pressing on start and moving onto the road starts the run. Each tick then adds one to
        // the lap, so runOnTheRoad(7) followed by a wall gives a lap of 7 and the label "7".
        game.pressOnMap(start);
        game.moveOnMap(road);
        for (int i = 0; i < ticks; ++i)
            game.tick();
    }
};

// While the game-over window is open, the clock is stopped and the screen is not updated. The lap
// and trail stay shown and the ending pixel is not painted yet. Closing the window gives one
// update, resets the label to "0" and leaves one white pixel, where the run ended.
TEST_F(PlayerWindows, GameOverKeepsTheLapAndTrailUntilItIsClosed)
{
    toStageOne();
    runOnTheRoad(7);
    const std::size_t updatesBefore = view.screens.size();
    // The top row in the road's column; the test expects it black, a wall.
    const QPoint wallAbove{road.x(), 0};
    game.moveOnMap(wallAbove);

    ASSERT_EQ(view.runEndOpen, RunEnd::GameOver);
    EXPECT_FALSE(view.underWindows.back().clockRunning);
    EXPECT_EQ(view.screens.size(), updatesBefore) << "no screen update under the window";
    EXPECT_EQ(view.timeLabel, QStringLiteral("7"));
    EXPECT_EQ(state().laptime, 7);
    EXPECT_EQ(view.picture().at(road), colours::white) << "the trail is still there";
    EXPECT_EQ(view.picture().at(wallAbove), colours::black) << "the ending move is not painted yet";
    EXPECT_TRUE(game.waitsForPlayer());

    view.closeRunEnd();
    EXPECT_EQ(view.screens.size(), updatesBefore + 1);
    EXPECT_EQ(view.timeLabel, QStringLiteral("0"));
    EXPECT_EQ(view.whitePixels(), 1);
    EXPECT_EQ(view.picture().at(wallAbove), colours::white);
    EXPECT_FALSE(game.waitsForPlayer());
}

// Under the clear window the picture has already been reloaded with no trail. The point where the
// run ended is only painted once the window is closed. A name submitted before then is dropped.
TEST_F(PlayerWindows, StageClearPaintsItsPointOnceClosedAndTheNameWaitsForIt)
{
    toStageOne();
    runOnTheRoad(30);
    game.moveOnMap(goal);

    ASSERT_EQ(view.runEndOpen, RunEnd::StageClear);
    EXPECT_EQ(view.underWindows.back().banner, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_TRUE(view.underWindows.back().entryVisible);
    EXPECT_EQ(view.whitePixels(), 0) << "the picture is reloaded, the point waits";
    game.submitName(QStringLiteral("ABC")); // under the window: the player cannot reach the entry
    EXPECT_EQ(state().records.bestnames[1], QString());
    EXPECT_TRUE(view.entryVisible);

    view.closeRunEnd();
    EXPECT_EQ(view.whitePixels(), 1);
    EXPECT_EQ(view.picture().at(goal), colours::white);
    game.submitName(QStringLiteral("ABC"));
    EXPECT_EQ(state().records.bestnames[1], QStringLiteral("ABC"));
}

// Every command sent while the run-end window is open is dropped. No run starts, the stage and
// mode stay the same, no screen, run end or message is added, and nothing is saved.
TEST_F(PlayerWindows, NothingStartsUnderARunEndWindow)
{
    toStageOne();
    runOnTheRoad(3);
    game.moveOnMap(wall);
    ASSERT_TRUE(view.runEndOpen);

    const auto screens = view.screens.size();
    game.pressOnMap(start);
    game.moveOnMap(road);
    game.moveOnWindowSurface();
    game.nextStage();
    game.previousStage();
    game.toggleMode();
    game.replayCommand();
    EXPECT_EQ(game.saveForCommand(), std::nullopt);
    EXPECT_FALSE(state().running);
    EXPECT_EQ(state().curstage, 1);
    EXPECT_EQ(state().mode, Mode::Normal);
    EXPECT_EQ(view.screens.size(), screens);
    EXPECT_EQ(view.runEnds.size(), 1u);
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_FALSE(QDir(data().recordFolder()).exists()) << "nothing saved";

    view.closeRunEnd();
    game.pressOnMap(start);
    EXPECT_TRUE(state().running) << "once it is closed a run starts again";
}

TEST_F(PlayerWindows, MessagesAtStartComeOneAfterAnother)
{
    // Changing a time without recomputing the check value makes the file read as cheated.
    RecordTable edited = RecordTable::fresh();
    edited.besttimes[3] = 5; // no matching check value
    ASSERT_TRUE(QDir().mkpath(data().recordFolder()));
    ASSERT_TRUE(saveBestLapFile(data().recordFilePath(), edited));
    pictures.pictures.erase(0); // and the title cannot be had either

    loadGame();
    EXPECT_EQ(view.messages, QStringList{cheated}) << "the second waits for the first";
    // The edited slot is back to noRecord, yet the second message is still held back.
    EXPECT_EQ(state().records.besttimes[3], noRecord) << "the game itself went on";
    view.closeMessage();
    ASSERT_EQ(view.messages.size(), 2);
    EXPECT_TRUE(view.messages[1].startsWith(noPicture)) << view.messages[1].toStdString();
    EXPECT_TRUE(game.waitsForPlayer());
    view.closeMessage();
    EXPECT_FALSE(game.waitsForPlayer());
}

// Stage 1's picture is removed mid-run and the title picture is replaced by a 10 × 2 picture of
// walls. Reaching the goal with a record then reports the missing picture at the screen update.
// The banner and the clear window come only after that message is closed.
TEST_F(PlayerWindows, AMessageOfTheScreenUpdateComesBeforeTheStepsAfterIt)
{
    toStageOne();
    runOnTheRoad(12);
    pictures.pictures.erase(1); // gone while the run is under way
    pictures.pictures[0] = test::textPicture({
        "##########",
        "##########",
    });
    const std::size_t updatesBefore = view.screens.size();
    game.moveOnMap(goal);

    // A record: the banner comes after the message, the clear window after the banner.
    ASSERT_TRUE(view.messageOpen);
    EXPECT_TRUE(view.messageOpen->startsWith(noPicture));
    // Exactly one screen update was made before the message opened.
    EXPECT_EQ(view.underWindows.back().screenUpdates, updatesBefore + 1);
    EXPECT_EQ(view.underWindows.back().banner, QString());
    EXPECT_FALSE(view.runEndOpen);

    view.closeMessage();
    ASSERT_EQ(view.runEndOpen, RunEnd::StageClear);
    EXPECT_EQ(view.underWindows.back().banner, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_EQ(view.underWindows.back().trailPixels, 0);
    view.closeRunEnd();
    EXPECT_EQ(view.picture().at(goal), colours::white);
    EXPECT_FALSE(game.waitsForPlayer());
}

TEST_F(PlayerWindows, AClosedRefusalLetsTheNextNameThrough)
{
    toStageOne();
    view.closesAtOnce = true;
    // closesAtOnce is true only for the clear, so the clear window closes itself and the name
    // entry is reachable.
    clearRun(10);
    view.closesAtOnce = false;

    // An empty name is refused with a message. A name sent while that message is open is dropped.
    game.submitName(QString());
    ASSERT_TRUE(view.messageOpen);
    game.submitName(QStringLiteral("ABC")); // the entry is under the message
    EXPECT_EQ(view.messages.size(), 1);
    EXPECT_EQ(state().records.bestnames[1], QString());
    view.closeMessage();
    game.submitName(QStringLiteral("ABC"));
    EXPECT_EQ(state().records.bestnames[1], QStringLiteral("ABC"));
}

TEST_F(PlayerWindows, AClosingOfAnotherWindowIsNotTaken)
{
    toStageOne();
    runOnTheRoad(4);
    game.moveOnMap(wall);
    ASSERT_TRUE(view.runEndOpen);
    // A close signal for a window that is not open changes nothing: the label still shows the lap,
    // 4.
    game.messageClosed(); // no message is open
    EXPECT_EQ(view.timeLabel, QStringLiteral("4"));
    EXPECT_TRUE(game.waitsForPlayer());
    view.closeRunEnd();
    const std::size_t updates = view.screens.size();
    const zam::StagePicture shown = view.picture();
    game.runEndClosed(); // closed already
    EXPECT_EQ(view.screens.size(), updates);
    EXPECT_EQ(view.picture(), shown);
    EXPECT_FALSE(view.runEndOpen || view.messageOpen);
}

} // namespace
