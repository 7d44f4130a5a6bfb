// SPDX-License-Identifier: GPL-3.0-or-later
// The game tells its run log of exactly the runs the player makes, each once, as it ended.
#include "logic/runlog.h"
#include "tests/logic/gamefixture.h"

#include <functional>

using namespace zam;

namespace {

class FakeRunLog : public RunLog {
public:
    std::vector<RunEnding> endings;
    std::function<void()> whenTold;

    void runEnded(const RunEnding &ending) override
    {
        endings.push_back(ending);
        if (whenTold)
            whenTold();
    }
};

using How = RunEnding::How;

struct PlayedRun {
    const char *name;
    Mode mode;
    // What the player does after pressing on the start and moving onto the road.
    std::function<void(Game &)> ending;
    How how;
    std::optional<QPoint> at;
    bool keepsPath;
};

void PrintTo(const PlayedRun &c, std::ostream *os) { *os << c.name; }

class RunReports : public GameFixture, public ::testing::WithParamInterface<PlayedRun> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        game.setRunLog(&log);
    }
    FakeRunLog log;
};

// In reverse mode the red goal area is the start and the blue one the goal.
QPoint startOf(Mode mode) { return mode == Mode::Normal ? GameFixture::start : GameFixture::goal; }
QPoint goalOf(Mode mode) { return mode == Mode::Normal ? GameFixture::goal : GameFixture::start; }
QPoint roadOf(Mode mode) { return mode == Mode::Normal ? GameFixture::road : QPoint(7, 1); }

} // namespace

TEST_P(RunReports, EachRunIsToldOnceAsItEnded)
{
    const PlayedRun &run = GetParam();
    toStageOne();
    game.nextStage(); // stage 2: the stage is the one played, not the first
    if (run.mode == Mode::Reverse)
        game.toggleMode();
    const QDateTime before = QDateTime::currentDateTimeUtc();
    game.pressOnMap(startOf(run.mode));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    game.moveOnMap(roadOf(run.mode));
    for (int i = 0; i < 5; ++i)
        game.tick();
    game.moveOnMap(roadOf(run.mode) + QPoint(0, 1));
    game.tick();
    game.tick();
    EXPECT_TRUE(log.endings.empty()) << "told before it ended";
    run.ending(game);

    ASSERT_EQ(log.endings.size(), 1u);
    const RunEnding &told = log.endings.front();
    EXPECT_EQ(told.stage, 2);
    EXPECT_EQ(told.mode, run.mode);
    EXPECT_EQ(told.how, run.how);
    EXPECT_EQ(told.lap, 7) << "the time the player saw";
    EXPECT_EQ(told.at, run.at);
    EXPECT_EQ(told.started.timeSpec(), Qt::UTC);
    EXPECT_GE(told.started, before) << "the start is the press";
    EXPECT_LE(told.started, after);
    if (run.keepsPath) {
        const std::vector<PathPoint> path{{0, startOf(run.mode)},
                                          {1, roadOf(run.mode)},
                                          {6, roadOf(run.mode) + QPoint(0, 1)},
                                          {8, *run.at}};
        EXPECT_EQ(told.path, path);
    } else {
        EXPECT_TRUE(told.path.empty()) << "only a clear keeps its line";
    }

    // Closing the windows, moving about and pressing off the start make no run.
    game.moveOnWindowSurface();
    game.leaveMap();
    game.moveOnMap(GameFixture::wall);
    game.pressOnMap(GameFixture::road);
    EXPECT_EQ(log.endings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, RunReports, ::testing::Values(
    PlayedRun{"ClearNormal", Mode::Normal, [](Game &g) { g.moveOnMap(goalOf(Mode::Normal) + QPoint(0, 1)); },
              How::Clear, GameFixture::goal + QPoint(0, 1), true},
    PlayedRun{"ClearReverse", Mode::Reverse, [](Game &g) { g.moveOnMap(goalOf(Mode::Reverse) + QPoint(0, 1)); },
              How::Clear, GameFixture::start + QPoint(0, 1), true},
    PlayedRun{"Wall", Mode::Normal, [](Game &g) { g.moveOnMap(GameFixture::wall); }, How::Wall, GameFixture::wall, false},
    PlayedRun{"WallReverse", Mode::Reverse, [](Game &g) { g.moveOnMap({7, 0}); }, How::Wall, QPoint(7, 0), false},
    PlayedRun{"OntoTheWindowSurface", Mode::Normal, [](Game &g) { g.moveOnWindowSurface(); }, How::Outside,
              GameFixture::road + QPoint(0, 1), false},
    PlayedRun{"OffTheMap", Mode::Reverse, [](Game &g) { g.leaveMap(); }, How::Outside, QPoint(7, 2), false}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

using RunLogTold = RunReports;

// A picture whose road runs to its edge: a move beyond it reads as wall, but lies on no pixel.
TEST_F(RunLogTold, ARunThatLeavesThePictureEndsWhereItWasLastOnIt)
{
    pictures.pictures[1] = test::textPicture({
        "#####",
        "s....",
        "###g#", // a goal, or the picture could not be played at all
    });
    toStageOne();
    game.pressOnMap({0, 1});
    game.moveOnMap({2, 1});
    game.tick();
    game.moveOnMap({9, 1});
    ASSERT_FALSE(state().running);
    ASSERT_EQ(log.endings.size(), 1u);
    EXPECT_EQ(log.endings[0].how, How::Outside);
    EXPECT_EQ(log.endings[0].at, QPoint(2, 1));
}

TEST_F(RunLogTold, RunsOnTheTitleAndReplaysAreNoRuns)
{
    loadGame();
    // The title's blue speckle starts a run like any start area.
    game.pressOnMap({1, 1});
    ASSERT_TRUE(state().running);
    game.tick();
    game.moveOnMap({2, 1});
    game.moveOnMap({3, 1});
    EXPECT_FALSE(state().running);
    EXPECT_TRUE(log.endings.empty());

    game.nextStage();
    clearRun(12);
    ASSERT_EQ(log.endings.size(), 1u);
    submitName(QStringLiteral("ABC"));
    game.replayCommand();
    ASSERT_TRUE(game.replaying());
    for (int i = 0; i < 5; ++i) // of the record's 12: the replay still plays
        game.tick();
    game.pressOnMap(start); // stops the replay, starts nothing
    game.moveOnMap(goal + QPoint(0, 2));
    EXPECT_EQ(log.endings.size(), 1u);
}

TEST_F(RunLogTold, EveryRunIsToldInTheOrderPlayed)
{
    toStageOne();
    clearRun(30);
    submitName(QStringLiteral("ABC"));
    game.pressOnMap(start);
    game.tick();
    game.moveOnMap(wall);
    game.toggleMode();
    game.pressOnMap(goal + QPoint(0, 3));
    game.tick();
    game.tick();
    game.moveOnWindowSurface();

    ASSERT_EQ(log.endings.size(), 3u);
    EXPECT_EQ(log.endings[0].how, How::Clear);
    EXPECT_EQ(log.endings[0].lap, 30);
    EXPECT_EQ(log.endings[1].how, How::Wall);
    EXPECT_EQ(log.endings[1].lap, 1);
    EXPECT_EQ(log.endings[2].how, How::Outside);
    EXPECT_EQ(log.endings[2].mode, Mode::Reverse);
    EXPECT_EQ(log.endings[2].lap, 2);
    EXPECT_LE(log.endings[0].started, log.endings[1].started);
    EXPECT_LE(log.endings[1].started, log.endings[2].started);
}

// A run over an hour keeps no line, as it keeps no ghost.
TEST_F(RunLogTold, AClearTooLongForAGhostIsToldWithoutItsLine)
{
    toStageOne();
    game.pressOnMap(start);
    for (LapTime i = 0; i <= RunPath::longestKept; ++i)
        game.tick();
    game.moveOnMap(road);
    game.moveOnMap(goal);
    ASSERT_EQ(log.endings.size(), 1u);
    EXPECT_EQ(log.endings[0].how, How::Clear);
    EXPECT_EQ(log.endings[0].lap, RunPath::longestKept + 1);
    EXPECT_TRUE(log.endings[0].path.empty());
}

// What the log has to say waits for the run's own window, as the game's messages do.
TEST_F(RunLogTold, ItsMessageComesAfterTheRunEndWindow)
{
    view.closesAtOnce = false;
    log.whenTold = [this] { game.tellPlayer(QStringLiteral("履歴を保存できませんでした。")); };
    toStageOne();
    game.pressOnMap(start);
    game.tick();
    game.moveOnMap(wall);
    ASSERT_EQ(view.runEndOpen, RunEnd::GameOver);
    EXPECT_FALSE(view.messageOpen);
    view.closeRunEnd();
    EXPECT_EQ(view.messageOpen, QStringLiteral("履歴を保存できませんでした。"));
    view.closeMessage();
    EXPECT_EQ(state().laptime, 0) << "the lap reset still follows the window";
    EXPECT_FALSE(game.waitsForPlayer());
}
