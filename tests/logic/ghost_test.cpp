// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost of a best lap: the run's line recorded, kept by a new record only, written with the
// records and read back, shown in step with the clock, and replayed on its own.
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/ghost.h"
#include "tests/logic/gamefixture.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace zam;

namespace {

const QString noGhost = QStringLiteral("このベストラップのゴーストはありません。");

Ghost threeStops()
{
    return Ghost{9, QStringLiteral("ｻﾞﾑ"), {{0, {1, 1}}, {3, {2, 1}}, {7, {3, 2}}}};
}

TEST(GhostPath, StandsWhereTheRunStoodAtEachTickAndAtTheGoalAfterwards)
{
    const Ghost g = threeStops();
    const std::pair<LapTime, QPoint> expected[] = {
        {0, {1, 1}}, {2, {1, 1}}, {3, {2, 1}}, {6, {2, 1}}, {7, {3, 2}}, {9, {3, 2}}, {500, {3, 2}}};
    for (const auto &[tick, at] : expected)
        EXPECT_EQ(g.positionAt(tick), at) << "tick " << tick;
}

TEST(GhostPath, KeepsOnePointATickTheLastMoveOfIt)
{
    RunPath path;
    path.start({1, 1});
    path.moved(0, {2, 1});
    path.moved(2, {3, 1});
    path.moved(2, {4, 1});
    path.moved(5, {5, 1});
    // The press stands for tick 0; a move while the clock shows t, from the turn to t + 1.
    EXPECT_EQ(path.points(), (std::vector<PathPoint>{{0, {1, 1}}, {1, {2, 1}}, {3, {4, 1}}, {6, {5, 1}}}));
    path.moved(RunPath::longestKept + 1, {6, 1});
    EXPECT_TRUE(path.tooLong());
    EXPECT_TRUE(path.points().empty()) << "a run of over an hour keeps no ghost";
}

TEST(GhostFile, ReadsBackWhatItWrote)
{
    Ghost g = threeStops();
    g.picture = 0x0123456789ABCDEFULL;
    const QByteArray bytes = formatGhostFile(4, g);
    EXPECT_TRUE(bytes.startsWith("zamroku-ghost 2\n"));
    EXPECT_TRUE(bytes.contains("\npicture 0123456789abcdef\n"));
    EXPECT_EQ(parseGhostFile(4, bytes), g);
    // Saved by an earlier game: read, its picture unknown.
    QByteArray earlier = bytes;
    earlier.replace("zamroku-ghost 2\n", "zamroku-ghost 1\n").replace("picture 0123456789abcdef\n", "");
    Ghost unknownPicture = g;
    unknownPicture.picture = 0;
    EXPECT_EQ(parseGhostFile(4, earlier), unknownPicture);
    EXPECT_EQ(parseGhostFile(5, bytes), std::nullopt) << "another slot's file";
    const Ghost nameless{5, {}, {{0, {0, 0}}}};
    EXPECT_EQ(parseGhostFile(1, formatGhostFile(1, nameless)), nameless);
}

// Saved in every ghost file: the same picture must give the same digest on every machine, in
// every run and in every later version of the game.
TEST(GhostFile, APicturesDigestIsPinned)
{
    StagePicture small(3, 2, colours::green);
    small.paint({1, 1}, colours::red);
    EXPECT_EQ(pictureDigest(small), 0x7c8aa0bdec846130ULL);
    EXPECT_EQ(pictureDigest(StagePicture()), 0x08328807b4eb6fedULL);
    StagePicture other = small;
    other.paint({0, 0}, colours::red);
    EXPECT_NE(pictureDigest(other), pictureDigest(small));
    EXPECT_NE(pictureDigest(StagePicture(2, 3, colours::green)), pictureDigest(StagePicture(3, 2, colours::green)));
}

// The digest is kept with the picture: every change to its pixels must be seen in it.
TEST(GhostFile, APicturesDigestFollowsEveryChangeToIt)
{
    const StagePicture green(3, 2, colours::green);
    StagePicture picture = green;
    const quint64 greenDigest = pictureDigest(picture);
    picture.paint({1, 1}, colours::red);
    EXPECT_EQ(pictureDigest(picture), 0x7c8aa0bdec846130ULL);
    const StagePicture painted = picture; // a copy keeps what was worked out
    picture.copyArea(green, QRect(1, 1, 1, 1));
    EXPECT_EQ(pictureDigest(picture), greenDigest);
    EXPECT_EQ(pictureDigest(painted), 0x7c8aa0bdec846130ULL);
}

struct GhostDamage {
    const char *what;
    std::function<QByteArray(QByteArray)> apply;
};

void PrintTo(const GhostDamage &c, std::ostream *os) { *os << c.what; }

class DamagedGhostFile : public ::testing::TestWithParam<GhostDamage> {};

TEST_P(DamagedGhostFile, IsNoGhost)
{
    EXPECT_EQ(parseGhostFile(4, GetParam().apply(formatGhostFile(4, threeStops()))), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(, DamagedGhostFile, ::testing::Values(
    GhostDamage{"Empty", [](QByteArray) { return QByteArray(); }},
    GhostDamage{"OtherVersion", [](QByteArray b) { return b.replace("ghost 2", "ghost 3"); }},
    GhostDamage{"PictureNotHex", [](QByteArray b) { return b.replace("\npicture ", "\npicture x"); }},
    GhostDamage{"PictureMissing", [](QByteArray b) { return b.replace("\npicture ", "\nimage "); }},
    GhostDamage{"CutShort", [](QByteArray b) { return b.left(b.size() - 4); }},
    GhostDamage{"PointMissing", [](QByteArray b) { return b.left(b.lastIndexOf('\n', b.size() - 2) + 1); }},
    GhostDamage{"TicksBackwards", [](QByteArray b) { return b.replace("7 3 2", "2 3 2"); }},
    GhostDamage{"TickPastTheLap", [](QByteArray b) { return b.replace("7 3 2", "11 3 2"); }},
    GhostDamage{"NotANumber", [](QByteArray b) { return b.replace("3 2 1", "3 x 1"); }},
    GhostDamage{"NoRecordLap", [](QByteArray b) { return b.replace("lap 9", "lap 9999999"); }},
    GhostDamage{"HolderNotHex", [](QByteArray b) { return b.replace("holder ", "holder zz"); }}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// ---- the most a ghost may hold: what the longest run that keeps its path records ----

constexpr LapTime longestKeptLap = RunPath::longestKept - 1;

// The longest run that keeps its path, each tick moved as far out as a file may record.
Ghost longestGhost()
{
    RunPath path;
    path.start({-int(ghostFarthest), -int(ghostFarthest)});
    for (LapTime lap = 0; lap <= longestKeptLap; ++lap)
        path.moved(lap, {-int(ghostFarthest), -int(ghostFarthest)});
    return Ghost{longestKeptLap, {}, path.points()};
}

TEST(GhostCap, TheLongestRunKeepsEveryTickAndItsFileIsWithinTheCap)
{
    const Ghost ghost = longestGhost();
    ASSERT_EQ(std::ssize(ghost.path), RunPath::mostPoints) << "one point a tick and the press";
    const QByteArray bytes = formatGhostFile(3, ghost);
    EXPECT_LE(bytes.size(), ghostFileCap);
    EXPECT_EQ(parseGhostFile(3, bytes), ghost);

    RunPath longer;
    longer.start({0, 0});
    for (LapTime lap = 0; lap <= longestKeptLap + 1; ++lap)
        longer.moved(lap, {lap % 7, 0});
    EXPECT_TRUE(longer.tooLong()) << "the recording stops where the file's cap is";
    EXPECT_TRUE(longer.points().empty());
}

// The same ghost with a holder long enough to bring its file to `size` bytes.
QByteArray ghostFileOfSize(qint64 size)
{
    Ghost ghost = longestGhost();
    ghost.holder = QStringLiteral("A");
    const qint64 without = formatGhostFile(3, ghost).size();
    // Each byte of the name is two hex digits; an odd size moves one point nearer by a digit.
    if ((size - without) % 2 != 0)
        ghost.path[5].at.setX(-999999);
    const qint64 room = size - formatGhostFile(3, ghost).size();
    ghost.holder = QString(int(1 + room / 2), QLatin1Char('A'));
    return formatGhostFile(3, ghost);
}

TEST(GhostCap, AFileOfTheCapIsReadAndOneByteMoreIsNot)
{
    const QByteArray atCap = ghostFileOfSize(ghostFileCap);
    ASSERT_EQ(atCap.size(), ghostFileCap);
    EXPECT_NE(parseGhostFile(3, atCap), std::nullopt);
    const QByteArray overCap = ghostFileOfSize(ghostFileCap + 1);
    ASSERT_EQ(overCap.size(), ghostFileCap + 1);
    EXPECT_EQ(parseGhostFile(3, overCap), std::nullopt);
}

TEST(GhostCap, AGhostLongerThanAnyRunCanRecordIsRefused)
{
    // One tick past the longest kept run: a lap no kept path can have, one point more.
    Ghost ghost = longestGhost();
    ghost.lap += 1;
    ghost.path.push_back({ghost.lap + 1, {0, 0}});
    EXPECT_EQ(parseGhostFile(3, formatGhostFile(3, ghost)), std::nullopt);
}

class Ghosts : public GameFixture {
protected:
    // A run that passes the second road row on its way: start, road, road2, goal.
    void recordRun(int ticksBeforeTurn, int ticksAfter)
    {
        game.pressOnMap(start);
        game.moveOnMap(road);
        for (int i = 0; i < ticksBeforeTurn; ++i)
            game.tick();
        game.moveOnMap(road2);
        for (int i = 0; i < ticksAfter; ++i)
            game.tick();
        game.moveOnMap(goal);
    }

    QString ghostFile(int slot) const { return data().ghostFilePath(slot); }
};

TEST_F(Ghosts, ARecordKeepsItsRunAsTheGhostAndASlowerRunDoesNot)
{
    toStageOne();
    EXPECT_EQ(game.ghostOf(1), nullptr);
    recordRun(3, 4);
    const Ghost *ghost = game.ghostOf(1);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->lap, 7);
    EXPECT_EQ(ghost->path, (std::vector<PathPoint>{{0, start}, {1, road}, {4, road2}, {8, goal}}));
    submitName(QStringLiteral("ABC"));

    clearRun(20); // slower: no record
    ASSERT_NE(game.ghostOf(1), nullptr);
    EXPECT_EQ(game.ghostOf(1)->lap, 7);
    EXPECT_EQ(game.ghostOf(2), nullptr) << "other stages have none";
}

TEST_F(Ghosts, AreWrittenWithTheRecordsAndReadBackAtTheNextStart)
{
    toStageOne();
    recordRun(2, 3);
    submitName(QStringLiteral("ｻﾞﾑ"));
    EXPECT_FALSE(QFile::exists(ghostFile(1))) << "a record reaches the disk only through a save";
    ASSERT_TRUE(game.saveForCommand().has_value());
    ASSERT_TRUE(QFile::exists(ghostFile(1)));
    EXPECT_EQ(QFileInfo(ghostFile(1)).dir().dirName(), QStringLiteral("ghosts"));
    EXPECT_EQ(QFileInfo(ghostFile(1)).dir().absolutePath(),
              QDir(data().recordFolder()).absoluteFilePath(QStringLiteral("ghosts")));

    FakeView again;
    Game next(again, pictures, location);
    again.game = &next;
    next.load();
    EXPECT_TRUE(again.messages.isEmpty());
    ASSERT_NE(next.ghostOf(1), nullptr);
    EXPECT_EQ(*next.ghostOf(1), (Ghost{5, QStringLiteral("ｻﾞﾑ"), {{0, start}, {1, road}, {3, road2}, {6, goal}},
                                       pictureDigest(pictures.pictures[1])}));
}

TEST_F(Ghosts, TheNextStartRemovesWhatAKilledGhostSaveLeftBehind)
{
    toStageOne();
    recordRun(2, 3);
    submitName(QStringLiteral("ABC"));
    ASSERT_TRUE(game.saveForCommand().has_value());
    const QDir ghosts = QFileInfo(ghostFile(1)).dir();
    for (const char *name : {"slot-01.ghost.zamroku-save-AbC123", "slot-20.ghost.zamroku-save-zzzzzz",
                             "notes.txt.zamroku-save-AbC123", "slot-01.ghost.AbC123"})
        ASSERT_TRUE(QFile::copy(ghostFile(1), ghosts.filePath(QString::fromLatin1(name))));

    FakeView again;
    Game next(again, pictures, location);
    again.game = &next;
    next.load();
    QStringList left = ghosts.entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"notes.txt.zamroku-save-AbC123", "slot-01.ghost", "slot-01.ghost.AbC123"}));
    EXPECT_NE(next.ghostOf(1), nullptr);
}

TEST_F(Ghosts, ReachTheDiskBeforeTheirRecords)
{
    toStageOne();
    recordRun(2, 3);
    submitName(QStringLiteral("ABC"));
    // The records cannot be written (a folder stands where the file goes): a save killed at
    // this point would have lost only the record, never left a record without its ghost.
    ASSERT_TRUE(QDir().mkpath(data().recordFilePath() + QStringLiteral("/in-the-way")));
    game.saveForCommand();
    EXPECT_TRUE(QFile::exists(ghostFile(1)));
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith(QStringLiteral("データを保存できませんでした。")));

    // A ghost written early stays harmless: beside the old records it is not shown.
    FakeView again;
    Game next(again, pictures, location);
    again.game = &next;
    next.load();
    EXPECT_EQ(next.ghostOf(1), nullptr);
}

TEST_F(Ghosts, AGhostThatCannotBeWrittenIsToldOnce)
{
    toStageOne();
    recordRun(2, 3);
    submitName(QStringLiteral("ABC"));
    // A file where the ghosts' folder should be.
    QFile blocker(QFileInfo(ghostFile(1)).absolutePath());
    ASSERT_TRUE(QDir().mkpath(data().recordFolder()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ASSERT_TRUE(game.saveForCommand().has_value());
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], QStringLiteral("ゴーストを保存できませんでした。"));
    EXPECT_TRUE(view.messageDetails[0].startsWith(QDir::toNativeSeparators(ghostFile(1)) + u'\n'));
    EXPECT_EQ(readBestLapFile(data().recordFilePath()).table.besttimes[1], 5) << "the record is saved";

    game.saveForCommand();
    EXPECT_EQ(view.messages.size(), 1) << "told once, not at every save";

    // A new record's ghost that fails too is news again.
    recordRun(1, 1);
    submitName(QStringLiteral("ABC"));
    game.saveForCommand();
    EXPECT_EQ(view.messages.size(), 2);
}

TEST_F(Ghosts, LeaveTheRecordFileByteForByteAsItWouldBeWithoutThem)
{
    toStageOne();
    recordRun(2, 3);
    submitName(QStringLiteral("ABC"));
    ASSERT_TRUE(game.saveForCommand().has_value());
    QFile file(data().recordFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), formatBestLapFile(state().records));
}

struct LostGhost {
    const char *what;
    std::function<void(const DataLocation &)> damage;
};

void PrintTo(const LostGhost &c, std::ostream *os) { *os << c.what; }

class GhostThatNoLongerBelongs : public Ghosts, public ::testing::WithParamInterface<LostGhost> {};

TEST_P(GhostThatNoLongerBelongs, IsSimplyNotThere)
{
    toStageOne();
    recordRun(2, 3);
    submitName(QStringLiteral("ABC"));
    ASSERT_TRUE(game.saveForCommand().has_value());
    GetParam().damage(data());

    FakeView again;
    Game next(again, pictures, location);
    again.game = &next;
    next.load();
    EXPECT_EQ(next.ghostOf(1), nullptr);
    EXPECT_FALSE(again.messages.contains(noGhost)) << "no word at start about ghosts";
}

RecordTable recordsIn(const DataLocation &data)
{
    return readBestLapFile(data.recordFilePath()).table;
}

void saveRecords(const DataLocation &data, RecordTable t)
{
    t.besttimes[checkValueSlot] = checkValue(t);
    ASSERT_TRUE(saveBestLapFile(data.recordFilePath(), t));
}

INSTANTIATE_TEST_SUITE_P(, GhostThatNoLongerBelongs, ::testing::Values(
    LostGhost{"AnotherLapInTheTable", [](const DataLocation &d) {
        RecordTable table = recordsIn(d);
        table.besttimes[1] = 4;
        saveRecords(d, table);
    }},
    LostGhost{"AnotherHolder", [](const DataLocation &d) {
        RecordTable table = recordsIn(d);
        table.bestnames[1] = QStringLiteral("XYZ");
        saveRecords(d, table);
    }},
    LostGhost{"TableResetByTheCheck", [](const DataLocation &d) {
        QFile f(d.recordFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll().replace("5,\"ABC\"", "4,\"ABC\"");
        ASSERT_TRUE(bytes.contains("4,\"ABC\""));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }},
    LostGhost{"DamagedGhostFile", [](const DataLocation &d) {
        ASSERT_TRUE(QFile::resize(d.ghostFilePath(1), 20));
    }},
    LostGhost{"GhostFileIsAFolder", [](const DataLocation &d) {
        ASSERT_TRUE(QFile::remove(d.ghostFilePath(1)));
        ASSERT_TRUE(QDir().mkpath(d.ghostFilePath(1)));
    }}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST_F(Ghosts, AHostileGhostOfAMillionPointsIsNotLoaded)
{
    RecordTable table = RecordTable::fresh();
    table.besttimes[1] = 1'000'000;
    table.bestnames[1] = QStringLiteral("BIG");
    table.besttimes[checkValueSlot] = checkValue(table);
    ASSERT_TRUE(saveBestLapFile(data().recordFilePath(), table));
    Ghost huge{1'000'000, QStringLiteral("BIG"), {}};
    huge.path.reserve(1'000'000);
    for (LapTime tick = 0; tick < 1'000'000; ++tick)
        huge.path.push_back({tick, {tick % 600, tick % 400}});
    ASSERT_TRUE(writeAll(ghostFile(1), formatGhostFile(1, huge)));

    loadGame();
    EXPECT_EQ(state().records.besttimes[1], 1'000'000);
    EXPECT_EQ(game.ghostOf(1), nullptr);
}

TEST_F(Ghosts, MovesInStepWithTheRunsClockAndGoesWhenTheRunEnds)
{
    toStageOne();
    recordRun(3, 4);
    submitName(QStringLiteral("ABC"));

    game.pressOnMap(start);
    ASSERT_EQ(view.ghost, start) << "at tick 0, where the record run was pressed";
    game.moveOnMap(rest); // the clock pauses here: no tick, no ghost move
    EXPECT_EQ(view.tickInterval, 0);
    EXPECT_EQ(view.ghost, start);
    game.moveOnMap(afterRest);
    std::vector<std::optional<QPoint>> seen;
    for (int i = 0; i < 9; ++i) {
        game.tick();
        seen.push_back(view.ghost);
    }
    const std::optional<QPoint> r{road}, r2{road2}, g{goal};
    EXPECT_EQ(seen, (std::vector<std::optional<QPoint>>{r, r, r, r2, r2, r2, r2, g, g}))
        << "ticks 1..9; at the goal once the record lap of 7 has passed";
    game.moveOnMap(wall);
    EXPECT_EQ(view.ghost, std::nullopt) << "gone with the run";
}

TEST_F(Ghosts, ChangeNothingOfTheRun)
{
    // The same moves in a game that races a ghost and in one that has none.
    const auto play = [](Game &g) {
        g.pressOnMap(start);
        g.moveOnMap(road);
        g.tick();
        g.moveOnMap(road2);
        g.moveOnMap(rest2);
        g.moveOnMap({7, 3});
        g.tick();
        g.tick();
        g.moveOnMap({6, 0}); // a wall
    };
    toStageOne();
    recordRun(3, 4);
    submitName(QStringLiteral("ABC"));
    ASSERT_NE(game.ghostOf(1), nullptr);

    QTemporaryDir otherDir;
    FakeView plainView;
    const DataLocation otherLocation = DataLocation::portable(otherDir.path());
    Game plain(plainView, pictures, otherLocation);
    plainView.game = &plain;
    plain.load();
    plain.nextStage();
    ASSERT_EQ(plain.ghostOf(1), nullptr);

    const auto runEndsBefore = view.runEnds.size();
    play(game);
    play(plain);
    EXPECT_FALSE(view.ghostMoves.empty());
    EXPECT_TRUE(plainView.ghostMoves.empty());
    EXPECT_EQ(std::vector(view.runEnds.begin() + static_cast<long>(runEndsBefore), view.runEnds.end()), plainView.runEnds);
    EXPECT_EQ(view.picturesUnderRunEnd.back(), plainView.picturesUnderRunEnd.back());
    EXPECT_EQ(view.picture(), plainView.picture());
    EXPECT_EQ(game.state().laptime, plain.state().laptime);
    EXPECT_EQ(game.state().pointcolor, plain.state().pointcolor);
}

TEST_F(Ghosts, ArePlayedOnlyWhenThePlayerWantsThem)
{
    toStageOne();
    recordRun(3, 4);
    submitName(QStringLiteral("ABC"));
    game.setGhostShown(false);
    view.ghostMoves.clear();
    clearRun(3);
    EXPECT_TRUE(view.ghostMoves.empty());
}

// A picture painted over since the record keeps the record (the file has no room to say which
// picture it was set on) but its ghost is neither raced nor replayed: it would run through walls.
TEST_F(Ghosts, AreShownOnlyOnThePictureTheyWereRunOn)
{
    toStageOne();
    recordRun(3, 4);
    submitName(QStringLiteral("ABC"));
    const zam::StagePicture original = pictures.pictures[1];
    zam::StagePicture painted = original;
    painted.paint({8, 4}, colours::black); // a wall where there was road
    pictures.pictures[1] = painted;
    game.previousStage();
    game.nextStage();

    game.pressOnMap(start);
    EXPECT_EQ(view.ghost, std::nullopt) << "no ghost to race";
    game.moveOnMap(wall);
    view.messages.clear();
    game.replayCommand();
    EXPECT_FALSE(game.replaying());
    EXPECT_EQ(view.messages, QStringList{noGhost});
    EXPECT_NE(game.ghostOf(1), nullptr) << "kept for its picture";

    pictures.pictures[1] = original;
    game.previousStage();
    game.nextStage();
    game.pressOnMap(start);
    EXPECT_EQ(view.ghost, start) << "back on its picture, it runs again";
}

TEST_F(Ghosts, TheReplayPlaysTheRecordRunAloneAndStops)
{
    toStageOne();
    game.replayCommand();
    EXPECT_EQ(view.messages, QStringList{noGhost}) << "no record yet";
    recordRun(3, 4);
    submitName(QStringLiteral("ABC"));
    game.setGhostShown(false); // a replay is asked for: it shows whatever the setting

    game.replayCommand();
    ASSERT_TRUE(game.replaying());
    EXPECT_EQ(view.ghost, start);
    EXPECT_EQ(view.timeLabel, QStringLiteral("0"));
    EXPECT_EQ(view.tickInterval, 10);
    for (int i = 1; i <= 6; ++i)
        game.tick();
    EXPECT_EQ(view.timeLabel, QStringLiteral("6"));
    EXPECT_EQ(view.ghost, road2);
    EXPECT_EQ(state().laptime, 7) << "the last run's lap is not touched";
    game.tick();
    EXPECT_FALSE(game.replaying()) << "over at the record lap";
    EXPECT_EQ(view.timeLabel, QStringLiteral("7"));
    EXPECT_EQ(view.ghost, goal) << "at the goal as the time shows the lap";
    EXPECT_EQ(view.tickInterval, 0);
    game.replayCommand();
    EXPECT_TRUE(game.replaying()) << "a replay that has ended is played again";
    EXPECT_EQ(view.ghost, start);
    EXPECT_EQ(view.timeLabel, QStringLiteral("0"));

    // Stopped by choosing it again, or by a press on the map, which starts no run.
    game.tick();
    game.replayCommand();
    EXPECT_FALSE(game.replaying());
    EXPECT_EQ(view.ghost, std::nullopt);
    EXPECT_EQ(view.timeLabel, QStringLiteral("7")) << "the last run's time again";
    game.replayCommand();
    game.pressOnMap(start);
    EXPECT_FALSE(game.replaying());
    EXPECT_FALSE(state().running);
    EXPECT_EQ(view.ghost, std::nullopt);

    // Not during a run.
    game.pressOnMap(start);
    ASSERT_TRUE(state().running);
    game.replayCommand();
    EXPECT_FALSE(game.replaying());
}

// Its end is the replay's own: the next press is the player's, and starts a run on the start.
TEST_F(Ghosts, AfterAReplayHasEndedThePressStartsARun)
{
    toStageOne();
    recordRun(3, 4);
    submitName(QStringLiteral("ABC"));
    game.replayCommand();
    for (int i = 1; i <= 7; ++i)
        game.tick();
    ASSERT_FALSE(game.replaying());
    ASSERT_EQ(view.ghost, goal);

    game.pressOnMap(start);
    EXPECT_TRUE(state().running);
    EXPECT_EQ(view.bannerText, QStringLiteral("ＳＴＡＲＴ"));
    EXPECT_EQ(view.tickInterval, 10);
    EXPECT_EQ(view.ghost, start) << "the ghost races the run from the start";
    game.tick();
    EXPECT_EQ(view.timeLabel, QStringLiteral("1")) << "the run's own clock";
}

TEST_F(Ghosts, TheReplayWaitsWhileANameIsPending)
{
    toStageOne();
    recordRun(3, 4);
    ASSERT_FALSE(game.acceptsCommands());
    view.messages.clear();
    game.replayCommand();
    EXPECT_FALSE(game.replaying());
    EXPECT_TRUE(view.messages.isEmpty());
}

} // namespace
