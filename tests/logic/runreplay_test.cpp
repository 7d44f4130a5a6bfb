// SPDX-License-Identifier: GPL-3.0-or-later
// A run's path replayed through the game's rules: the game's own clears prove their laps, and
// every way a path can stray from what the game would have made of it is refused, with where
// and when in the player's words.
#include "logic/replay/runreplay.h"

#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/runlog.h"
#include "tests/common/clearpath.h"
#include "tests/common/textpicture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <variant>

using namespace zam;

namespace {

// Start (blue) top left, a bend down on the right, back left through a rest band to the goal
// (red) bottom left. The picture ends right of row 1's road, where a run can leave it.
//   x 0123456789
//   0 ##########
//   1 #ss.......
//   2 #ss......#
//   3 ######...#
//   4 #gg.rr...#
//   5 #gg.rr...#
//   6 ##########
StagePicture bend()
{
    return test::textPicture({
        "##########",
        "#ss.......",
        "#ss......#",
        "######...#",
        "#gg.rr...#",
        "#gg.rr...#",
        "##########",
    });
}

class RunsLogged : public RunLog {
public:
    std::vector<RunEnding> endings;
    void runEnded(const RunEnding &ending) override { endings.push_back(ending); }
};

// The window side, as little of it as the game needs: every window closed as soon as it opens,
// the clock's state and the name entry kept.
class RecordingView : public GameView {
public:
    Game *game = nullptr;
    int tickInterval = 0;
    bool entryVisible = false;
    const StagePicture *shown = nullptr;

    void showPicture(const StagePicture &picture) override { shown = &picture; }
    void pictureChanged(QRect) override {}
    void showGhost(std::optional<QPoint>) override {}
    void setTickInterval(int milliseconds) override { tickInterval = milliseconds; }
    void setStatusBanner(const QString &, Colour) override {}
    void showLapTime(LapTime) override {}
    void showRunEnd(RunEnd) override { game->runEndClosed(); }
    void showScreen(const ScreenContent &) override {}
    void showNameEntry() override { entryVisible = true; }
    void hideNameEntry() override { entryVisible = false; }
    void showMessage(const QString &, const QString & = {}) override { game->messageClosed(); }
};

// The title and one picture for every stage.
class OnePicture : public StagePictureSource {
public:
    explicit OnePicture(StagePicture stage) : stage_(std::move(stage)) {}
    std::variant<StagePicture, StagePictureRefusal> load(int stage) override
    {
        if (stage == 0)
            return test::textPicture({"#####", "#s.##", "#####"});
        return stage_;
    }

private:
    StagePicture stage_;
};

// The game itself on one stage picture, played as a player plays it.
class PlayedStage {
public:
    PlayedStage(const StagePicture &picture, Mode mode) : pictures(picture)
    {
        EXPECT_TRUE(dir.isValid());
        view.game = &game;
        game.setRunLog(&log);
        game.load();
        game.goTo(1, mode);
    }

    void press(QPoint p) { game.pressOnMap(p); }
    void move(QPoint p) { game.moveOnMap(p); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            game.tick();
    }
    // The window's clock counts only while the game has it running: never in a rest area.
    bool clockRuns() const { return view.tickInterval > 0; }

    const RunEnding &lastEnding() const { return log.endings.back(); }

    QTemporaryDir dir;
    RecordingView view;
    OnePicture pictures;
    const DataLocation location = DataLocation::portable(dir.path());
    Game game{view, pictures, location};
    RunsLogged log;
};

// The bend cleared by the game in normal mode: across the rest band with the clock stopped.
RunEnding normalClear()
{
    PlayedStage played(bend(), Mode::Normal);
    played.press({1, 1});
    played.move({3, 1});
    played.ticks(1);
    played.move({7, 2});
    played.ticks(2);
    played.move({7, 4});
    played.ticks(1);
    played.move({6, 5});
    played.ticks(1);
    played.move({5, 5}); // rest: the clock stops, the next moves are judged at the same time
    EXPECT_FALSE(played.clockRuns());
    played.move({4, 4});
    played.move({3, 4});
    EXPECT_TRUE(played.clockRuns());
    played.ticks(1);
    played.move({2, 4});
    EXPECT_EQ(played.log.endings.size(), 1u);
    return played.log.endings.empty() ? RunEnding{} : played.lastEnding();
}

// The bend cleared with a stop in the rest band, where the pointer went back onto a pixel it had
// been on: the trail made that pixel white, so the clock runs there, and the path keeps a point
// on the rest colour followed by later ticks.
RunEnding clearBackOnARestPixel()
{
    PlayedStage played(bend(), Mode::Normal);
    played.press({1, 1});
    played.move({3, 1});
    played.ticks(1);
    played.move({7, 2});
    played.ticks(1);
    played.move({7, 4});
    played.ticks(1);
    played.move({6, 5});
    played.ticks(1);
    played.move({5, 5}); // rest: the clock stops
    played.move({4, 5});
    played.move({5, 5}); // the trail: the clock runs
    EXPECT_TRUE(played.clockRuns());
    played.ticks(2);
    played.move({3, 4});
    played.ticks(1);
    played.move({2, 4});
    EXPECT_EQ(played.log.endings.size(), 1u);
    return played.log.endings.empty() ? RunEnding{} : played.lastEnding();
}

// The same stage in reverse: from the red area to the blue one.
RunEnding reverseClear()
{
    PlayedStage played(bend(), Mode::Reverse);
    played.press({1, 4});
    played.move({3, 5});
    played.ticks(1);
    played.move({4, 4}); // rest
    played.move({6, 4});
    played.ticks(1);
    played.move({7, 3});
    played.ticks(3);
    played.move({7, 1});
    played.ticks(1);
    played.move({3, 2});
    played.ticks(1);
    played.move({2, 2});
    EXPECT_EQ(played.log.endings.size(), 1u);
    return played.log.endings.empty() ? RunEnding{} : played.lastEnding();
}

// A goal row under the road: aimed past the goal, the game stops a move on the first goal
// pixel of its way, which the straight way to that pixel itself would not reach first.
//   x 0123456
//   0 #######
//   1 #s....#
//   2 #.....#
//   3 #ggggg#
//   4 #ggggg#
//   5 #######
StagePicture goalRow()
{
    return test::textPicture({"#######", "#s....#", "#.....#", "#ggggg#", "#ggggg#", "#######"});
}

RunEnding clearAimedPastTheGoal()
{
    PlayedStage played(goalRow(), Mode::Normal);
    played.press({1, 1});
    played.move({4, 2});
    played.ticks(1);
    played.move({1, 3}); // stops at (2, 3): the way runs (3, 2), (2, 3)
    EXPECT_EQ(played.log.endings.size(), 1u);
    return played.log.endings.empty() ? RunEnding{} : played.lastEnding();
}

struct ReplayCase {
    const char *name;
    Mode mode;
    std::vector<PathPoint> path;
    LapTime claimed;
    const char *code;          // nullptr: proven at `tick`
    LapTime tick;              // the lap proven, or the clock where it was refused
    std::optional<QPoint> at;  // where it was refused
};

std::vector<PathPoint> with(std::vector<PathPoint> path, std::vector<PathPoint> more)
{
    path.insert(path.end(), more.begin(), more.end());
    return path;
}

std::vector<PathPoint> withTick(std::vector<PathPoint> path, std::size_t i, LapTime tick)
{
    path[i].tick = tick;
    return path;
}

std::vector<PathPoint> withoutLast(std::vector<PathPoint> path)
{
    path.pop_back();
    return path;
}

QString place(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

std::string pathText(const std::vector<PathPoint> &path)
{
    QString text;
    for (const PathPoint &p : path)
        text += QStringLiteral("%1 %2 %3;").arg(p.tick).arg(p.at.x()).arg(p.at.y());
    return text.toStdString();
}

TEST(RunReplay, ProvesTheGamesClearsAndRefusesEveryOtherPathWithWhereAndWhen)
{
    const RunEnding normal = normalClear();
    const RunEnding reverse = reverseClear();
    ASSERT_EQ(normal.how, RunEnding::How::Clear);
    ASSERT_EQ(reverse.how, RunEnding::How::Clear);
    ASSERT_GE(normal.path.size(), 3u);
    ASSERT_GE(reverse.path.size(), 3u);
    const RunEnding backOnRest = clearBackOnARestPixel();
    ASSERT_EQ(backOnRest.how, RunEnding::How::Clear);
    ASSERT_GE(backOnRest.path.size(), 3u);
    ASSERT_EQ(backOnRest.path[backOnRest.path.size() - 3].at, QPoint(5, 5));
    ASSERT_EQ(bend().at({5, 5}), colours::green);
    const RunEnding aimedPast = clearAimedPastTheGoal();
    ASSERT_EQ(aimedPast.how, RunEnding::How::Clear);
    // The straight way from the point before to the goal pixel kept meets (3, 3) first.
    ASSERT_EQ(aimedPast.path.back().at, QPoint(2, 3));
    const QPoint goal = normal.path.back().at;
    const LapTime lap = normal.lap;
    // The game kept the move that left the rest band, never a point on it: the band is crossed
    // in one kept move from (6, 5) to (3, 4).
    ASSERT_EQ(normal.path[normal.path.size() - 2].at, QPoint(3, 4));

    const std::vector<PathPoint> restCrossedTickByTick{{0, {1, 1}}, {1, {3, 1}}, {2, {7, 2}}, {3, {7, 4}}, {4, {6, 4}},
                                                       {5, {5, 4}}, {6, {4, 4}}, {7, {3, 4}}, {8, {2, 4}}};
    std::vector<PathPoint> tooManyPoints(static_cast<std::size_t>(RunPath::mostPoints + 1), PathPoint{0, {1, 1}});
    for (std::size_t i = 0; i < tooManyPoints.size(); ++i)
        tooManyPoints[i].tick = static_cast<LapTime>(i);

    const std::vector<ReplayCase> cases{
        {"the game's own clear", Mode::Normal, normal.path, lap, nullptr, lap, std::nullopt},
        {"the game's own clear in reverse", Mode::Reverse, reverse.path, reverse.lap, nullptr, reverse.lap, std::nullopt},
        {"a lap lowered by one tick", Mode::Normal, normal.path, lap - 1, "lap", lap, goal},
        {"a lap raised by one tick", Mode::Normal, normal.path, lap + 1, "lap", lap, goal},
        {"a reverse lap lowered by one tick", Mode::Reverse, reverse.path, reverse.lap - 1, "lap", reverse.lap,
         reverse.path.back().at},
        {"a lap below zero", Mode::Normal, normal.path, -5, "lap", lap, goal},
        {"a jump through a wall", Mode::Normal, {{0, {1, 1}}, {1, {3, 2}}, {2, {3, 4}}, {3, {2, 4}}}, 2, "wall", 1,
         QPoint(3, 3)},
        {"a corner cut across black", Mode::Normal, {{0, {1, 1}}, {1, {4, 2}}, {2, {7, 5}}, {3, {3, 4}}, {4, {2, 4}}}, 3,
         "wall", 1, QPoint(5, 3)},
        {"a run that leaves the picture", Mode::Normal, {{0, {1, 1}}, {1, {8, 1}}, {2, {11, 1}}}, 1, "outside", 1,
         QPoint(9, 1)},
        {"a press beside the picture", Mode::Normal, {{0, {-1, 1}}, {1, {3, 1}}}, 0, "off-picture", 0, QPoint(-1, 1)},
        {"a point no run gets to", Mode::Normal, {{0, {1, 1}}, {3, {2000000000, 1}}}, 2, "off-picture", 2,
         QPoint(2000000000, 1)},
        {"ticks going back", Mode::Normal, withTick(normal.path, 3, normal.path[2].tick - 1), lap, "ticks",
         normal.path[2].tick - 1, normal.path[3].at},
        {"a tick repeated", Mode::Normal, withTick(normal.path, 3, normal.path[2].tick), lap, "ticks",
         normal.path[2].tick - 1, normal.path[3].at},
        {"a path that stops one pixel short of the goal", Mode::Normal, withoutLast(normal.path), lap, "short",
         normal.path[normal.path.size() - 2].tick - 1, QPoint(3, 4)},
        {"the game's own clear, ticking on a rest pixel it came back to", Mode::Normal, backOnRest.path, backOnRest.lap,
         nullptr, backOnRest.lap, std::nullopt},
        // The moves that went onto a rest pixel first may be the unkept ones of a tick, as above:
        // a band crossed tick by tick is a run the game can make, only slower.
        {"a rest band crossed with the clock running", Mode::Normal, restCrossedTickByTick, 7, nullptr, 7, std::nullopt},
        // Its ticks on the band claimed as if the clock had stood there: the lap is the replay's.
        {"a rest band crossed with the clock running, its lap told as stopped", Mode::Normal, restCrossedTickByTick, 4,
         "lap", 7, QPoint(2, 4)},
        {"a point after the goal", Mode::Normal, with(normal.path, {{normal.path.back().tick + 1, {3, 4}}}), lap,
         "past-goal", lap, goal},
        {"a move through the goal and on", Mode::Normal, with(withoutLast(normal.path), {{normal.path.back().tick, {0, 4}}}),
         lap, "past-goal", lap, QPoint(2, 4)},
        {"a press on the road", Mode::Normal, {{0, {3, 1}}, {1, {2, 4}}}, 0, "start", 0, QPoint(3, 1)},
        {"a first point after tick 0", Mode::Normal, withTick(normal.path, 0, 1), lap, "start", 0, normal.path[0].at},
        {"a normal-mode clear in reverse, pressed on its goal", Mode::Reverse, normal.path, lap, "start", 0,
         normal.path[0].at},
        {"a reverse clear in normal mode", Mode::Normal, reverse.path, reverse.lap, "start", 0, reverse.path[0].at},
        {"no point at all", Mode::Normal, {}, 0, "empty", 0, std::nullopt},
        {"a press alone", Mode::Normal, {{0, {1, 1}}}, 0, "short", 0, QPoint(1, 1)},
        {"ticks past an hour", Mode::Normal, {{0, {1, 1}}, {RunPath::longestKept + 1, {3, 1}}}, RunPath::longestKept,
         "too-long", RunPath::longestKept, QPoint(3, 1)},
        {"more points than an hour keeps", Mode::Normal, tooManyPoints, 0, "too-long", RunPath::longestKept, std::nullopt},
    };

    // Another picture's.
    const std::vector<ReplayCase> onTheGoalRow{
        {"a clear stopped on the goal while aiming past it", Mode::Normal, aimedPast.path, aimedPast.lap, nullptr,
         aimedPast.lap, std::nullopt},
        {"a goal pixel behind another", Mode::Normal, {{0, {1, 1}}, {1, {4, 1}}, {2, {2, 4}}}, 1, "past-goal", 1,
         QPoint(3, 3)},
    };

    const auto check = [](const StagePicture &picture, const ReplayCase &c) {
        SCOPED_TRACE(c.name);
        const ReplayVerdict verdict = replayRun(picture, c.mode, c.path, c.claimed);
        if (!c.code) {
            const auto *refusal = std::get_if<ReplayRefusal>(&verdict);
            ASSERT_EQ(refusal, nullptr) << refusal->code().toStdString() << ": " << refusal->reason.toStdString();
            EXPECT_EQ(std::get<ProvenRun>(verdict).lap, c.tick);
            return;
        }
        const auto *refusal = std::get_if<ReplayRefusal>(&verdict);
        ASSERT_NE(refusal, nullptr) << "proven at " << std::get<ProvenRun>(verdict).lap;
        EXPECT_EQ(refusal->code().toStdString(), c.code) << refusal->reason.toStdString();
        EXPECT_EQ(refusal->tick, c.tick) << refusal->reason.toStdString();
        EXPECT_EQ(refusal->at, c.at) << refusal->reason.toStdString();
        EXPECT_FALSE(refusal->reason.isEmpty());
        // The player reads where it went wrong.
        if (c.at) {
            EXPECT_TRUE(refusal->reason.contains(place(*c.at))) << refusal->reason.toStdString();
        }
    };
    for (const ReplayCase &c : cases)
        check(bend(), c);
    for (const ReplayCase &c : onTheGoalRow)
        check(goalRow(), c);
}

TEST(RunReplay, TellsThePlayerWhenInTheRunsOwnTimeAndWhatHappened)
{
    const auto refusal = [](const std::vector<PathPoint> &path, LapTime claimed) {
        return std::get<ReplayRefusal>(replayRun(bend(), Mode::Normal, path, claimed)).reason;
    };
    EXPECT_EQ(refusal({{0, {1, 1}}, {1, {3, 2}}, {124, {3, 4}}}, 0), QStringLiteral("1.23秒、(3, 3) で壁に当たりました。"));
    EXPECT_EQ(refusal({{0, {1, 1}}, {1, {8, 1}}, {2, {11, 1}}}, 0), QStringLiteral("0.01秒、(9, 1) で絵の外に出ました。"));
    EXPECT_TRUE(refusal({{0, {1, 1}}, {1, {3, 1}}, {2, {7, 2}}, {3, {3, 5}}, {4, {2, 5}}}, -2).contains(QStringLiteral("-0.02秒")))
        << "a lap claimed below zero is shown as sent";
    EXPECT_TRUE(refusal({}, 0).contains(QStringLiteral("道のり")));
}

// A stage drawn like the shipped ones, 600 × 400: a wide road up, over, down, over and up to the
// goal, with chamfered and sharp bends, a neck and two rest bands across the road.
StagePicture windingStage()
{
    StagePicture picture(600, 400, colours::black);
    const auto fill = [&](QRect area, Colour c) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                picture.paint({x, y}, c);
    };
    fill({40, 40, 60, 320}, colours::lightGrey);   // up
    fill({40, 40, 260, 60}, colours::lightGrey);   // over
    fill({240, 40, 60, 320}, colours::lightGrey);  // down
    fill({240, 300, 320, 60}, colours::lightGrey); // over
    fill({500, 40, 60, 320}, colours::lightGrey);  // up to the goal
    fill({40, 330, 60, 30}, colours::blue);
    fill({500, 40, 60, 20}, colours::red);
    fill({40, 180, 60, 12}, colours::green);
    fill({380, 300, 12, 60}, colours::green);
    fill({240, 190, 25, 16}, colours::black);       // the neck: 10 pixels wide
    fill({275, 190, 25, 16}, colours::black);
    for (int y = 40; y < 70; ++y)                   // a chamfer in the first bend
        for (int x = 40; x < 70; ++x)
            if ((x - 40) + (y - 40) < 30)
                picture.paint({x, y}, colours::black);
    for (int y = 330; y < 360; ++y)                 // and one on the inside of the bottom bend
        for (int x = 300; x < 330; ++x)
            if ((x - 300) + (360 - y) < 30)
                picture.paint({x, y}, colours::black);
    return picture;
}

// Runs played at random through the real game: a player follows the way forwards in steps of
// up to 32 pixels, in some runs up to a dozen pixels off it, letting the clock tick once or more between
// moves while it runs (at most one move a tick, as a mouse sampled every 10 ms gives) and moving
// on with no tick at all in a rest area, where the clock stands. Many hit a wall; every clear
// the game reports replays to exactly its lap.
TEST(RunReplay, EveryClearTheGameReportsReplaysToItsLap)
{
    const StagePicture picture = windingStage();
    for (const Mode mode : {Mode::Normal, Mode::Reverse}) {
        SCOPED_TRACE(mode == Mode::Reverse ? "reverse" : "normal");
        const std::vector<QPoint> way = test::pixelRoute(picture, mode);
        ASSERT_GE(way.size(), 500u);
        PlayedStage played(picture, mode);
        std::mt19937 random(mode == Mode::Reverse ? 2026u : 1214u);
        const auto upTo = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
        constexpr int runs = 250;
        for (int run = 0; run < runs; ++run) {
            const int longest = 1 << upTo(5);
            const int off = upTo(2) == 0 ? upTo(12) : 0;
            ASSERT_TRUE(played.view.shown && *played.view.shown == picture) << "run " << run;
            played.press(way.front());
            ASSERT_TRUE(played.game.state().running);
            std::size_t at = 0;
            for (int moves = 0; played.game.state().running && moves < 20000; ++moves) {
                at = std::min(way.size() - 1, at + 1 + static_cast<std::size_t>(upTo(longest - 1)));
                if (played.clockRuns())
                    played.ticks(1 + (upTo(4) == 0 ? upTo(3) : 0));
                played.move(way[at] + QPoint(upTo(2 * off) - off, upTo(2 * off) - off));
            }
            if (played.game.state().running)
                played.game.leaveMap();
            // A record's holder is named, as the player would before the next run.
            if (played.view.entryVisible)
                played.game.submitName(QStringLiteral("ABC"));
            // The game shows the next run's picture with the last run's end painted on it, a
            // wall or goal pixel turned to trail; the board replays every run on the stage as
            // drawn. Picked again from the list, the stage shows as drawn.
            played.game.goTo(1, mode);
        }
        int clears = 0;
        for (const RunEnding &ending : played.log.endings) {
            if (ending.how != RunEnding::How::Clear)
                continue;
            ++clears;
            const ReplayVerdict verdict = replayRun(picture, mode, ending.path, ending.lap);
            const auto *refusal = std::get_if<ReplayRefusal>(&verdict);
            ASSERT_EQ(refusal, nullptr) << refusal->code().toStdString() << ": " << refusal->reason.toStdString()
                                        << "\npath " << pathText(ending.path);
            EXPECT_EQ(std::get<ProvenRun>(verdict).lap, ending.lap);
        }
        EXPECT_EQ(played.log.endings.size(), static_cast<std::size_t>(runs));
        EXPECT_GE(clears, runs / 4) << "too few clears to tell";
    }
}

} // namespace
