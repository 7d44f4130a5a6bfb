// SPDX-License-Identifier: GPL-3.0-or-later
// Runs written to the history and read back, as the later charts and a player's sqlite3 see them.
#include "tests/history/historyfixture.h"
#include "tests/history/peek.h"

#include <QFileInfo>
#include <QSqlDatabase>

using namespace zam;
using How = RunEnding::How;

namespace {

// One case of the parameterised write test: a label, the run handed to the history, and the row
// text expected in the file.
struct WrittenRun {
    const char *name;
    RunEnding run;
    // The row as the sqlite3 shell shows it, without its id.
    const char *row;
};

// Lets gtest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const WrittenRun &c, std::ostream *os) { *os << c.name; }

class WrittenRuns : public HistoryFixture, public ::testing::WithParamInterface<WrittenRun> {};

// A fixed UTC start with milliseconds, so the stored text is the same on any machine; the expected
// rows show it with three decimals and a trailing Z.
const QDateTime started = QDateTime(QDate(2026, 12, 13), QTime(8, 4, 5, 123), Qt::UTC);

} // namespace

TEST_P(WrittenRuns, AreReadBackAsTheyWereReportedAndStoredAsDocumented)
{
    const RunEnding &run = GetParam().run;
    history.runEnded(run);
    EXPECT_FALSE(history.lastWriteFailed());
    // A write that told something prints the joined messages here.
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();

    const auto read = history.runsFor(run.stage, run.mode);
    ASSERT_TRUE(read) << read.failure.toStdString();
    ASSERT_EQ(read.value.size(), 1u);
    // The run read back must equal the written one field by field, and the id the file assigned
    // must be positive.
    EXPECT_EQ(read.value[0].run, run);
    EXPECT_GT(read.value[0].id, 0);

    // The same stage in the other mode and the next stage in this mode must both read empty, so
    // reads filter on stage and mode together.
    const Mode otherMode = run.mode == Mode::Normal ? Mode::Reverse : Mode::Normal;
    EXPECT_TRUE(history.runsFor(run.stage, otherMode).value.empty());
    EXPECT_TRUE(history.runsFor(run.stage + 1, run.mode).value.empty());

    Peek peek(path());
    ASSERT_TRUE(peek.isOpen());
    // The id is left out of the select because the database assigns it; the expected text fixes
    // how each field is stored.
    EXPECT_EQ(peek.rows(QStringLiteral("SELECT stage, mode, started, ending, lap, end_x, end_y, path FROM runs")),
              QStringList{QString::fromUtf8(GetParam().row)});
}

// ClearReverse subtracts 123 ms from the start, so its stored time shows .000 and milliseconds are
// written even when they are zero; runs without a path store NULL, and a run with no end point
// stores NULL in both end columns.
INSTANTIATE_TEST_SUITE_P(, WrittenRuns, ::testing::Values(
    WrittenRun{"ClearNormal",
               {3, Mode::Normal, started, How::Clear, 1234, QPoint(8, 1), {{0, {1, 1}}, {1, {2, 1}}, {1234, {8, 1}}}},
               "3|0|2026-12-13T08:04:05.123Z|clear|1234|8|1|0 1 1;1 2 1;1234 8 1"},
    WrittenRun{"ClearReverse",
               {10, Mode::Reverse, started.addMSecs(-123), How::Clear, 7, QPoint(599, 399), {{0, {598, 399}}, {8, {599, 399}}}},
               "10|1|2026-12-13T08:04:05.000Z|clear|7|599|399|0 598 399;8 599 399"},
    WrittenRun{"ClearWithoutItsLine", {1, Mode::Normal, started, How::Clear, 360001, QPoint(8, 1), {}},
               "1|0|2026-12-13T08:04:05.123Z|clear|360001|8|1|NULL"},
    WrittenRun{"Wall", {1, Mode::Normal, started, How::Wall, 57, QPoint(5, 0), {}},
               "1|0|2026-12-13T08:04:05.123Z|wall|57|5|0|NULL"},
    WrittenRun{"WallReverse", {4, Mode::Reverse, started, How::Wall, 0, QPoint(0, 0), {}},
               "4|1|2026-12-13T08:04:05.123Z|wall|0|0|0|NULL"},
    WrittenRun{"OutsideFromThePicture", {2, Mode::Reverse, started, How::Outside, 12, QPoint(3, 4), {}},
               "2|1|2026-12-13T08:04:05.123Z|outside|12|3|4|NULL"},
    WrittenRun{"OutsideFromNowhere", {2, Mode::Normal, started, How::Outside, 12, std::nullopt, {}},
               "2|0|2026-12-13T08:04:05.123Z|outside|12|NULL|NULL|NULL"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

using RunHistoryTest = HistoryFixture;

// Every kind of read on a history with no file succeeds and returns empty results without making
// the file; the first written run makes it.
TEST_F(RunHistoryTest, NoFileUntilTheFirstRunEvenWhenRead)
{
    const auto runs = history.runsFor(1, Mode::Normal);
    EXPECT_TRUE(runs);
    EXPECT_TRUE(runs.value.empty());
    EXPECT_EQ(history.counts(1, Mode::Normal).value, RunCounts{});
    EXPECT_TRUE(history.bestClears(1, Mode::Normal).value.empty());
    EXPECT_TRUE(history.endPoints(1, Mode::Normal).value.empty());
    EXPECT_FALSE(QFileInfo::exists(path()));

    history.runEnded(wallRun(1, 3));
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(history.counts(1, Mode::Normal).value, (RunCounts{1, 0}));
}

// A pack's records folder is made at its first save; its history may come first.
TEST_F(RunHistoryTest, MakesItsFolder)
{
    // None of the parent folders exist yet, so the first write must create them before it can
    // create the file.
    RunHistory inPack(dir.filePath(QStringLiteral("packs/mine-0123456789abcdef/history.sqlite")));
    inPack.runEnded(wallRun(1, 3));
    EXPECT_FALSE(inPack.lastWriteFailed());
    EXPECT_EQ(inPack.counts(1, Mode::Normal).value, (RunCounts{1, 0}));
}

TEST_F(RunHistoryTest, TheTableIsTheDocumentedOneInWalMode)
{
    history.runEnded(wallRun(1, 3));
    Peek peek(path());
    // The names and order of the runs table's columns are fixed as listed.
    EXPECT_EQ(peek.column(QStringLiteral("SELECT name FROM pragma_table_info('runs')")),
              QStringList({"id", "stage", "mode", "started", "ending", "lap", "end_x", "end_y", "path"}));
    // The WAL journal mode is kept in the file, and user_version reads back as 2.
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA journal_mode")), QStringList{"wal"});
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA user_version")), QStringList{"2"});
    // Checks of its own keep what a hand edit may put in readable.
    EXPECT_FALSE(peek.exec(QStringLiteral(
        "INSERT INTO runs (stage, mode, started, ending, lap) VALUES (1, 2, '2026-12-13T08:04:05.123Z', 'wall', 1)")));
    EXPECT_FALSE(peek.exec(QStringLiteral(
        "INSERT INTO runs (stage, mode, started, ending, lap) VALUES (1, 0, '2026-12-13T08:04:05.123Z', 'fell', 1)")));
}

TEST_F(RunHistoryTest, RunsForAStageAreOldestFirstWhateverTheOrderWritten)
{
    // Runs are written out of start order, with a stage-2 run mixed in; the read must sort stage 1
    // by start time, giving laps 10, 20 and 30.
    history.runEnded(wallRun(1, 30, at(20)));
    history.runEnded(clearRun(1, 10, at(0)));
    history.runEnded(wallRun(2, 99, at(5)));
    history.runEnded(wallRun(1, 20, at(10)));
    const auto read = history.runsFor(1, Mode::Normal);
    ASSERT_TRUE(read);
    std::vector<LapTime> laps;
    for (const HistoryRun &row : read.value)
        laps.push_back(row.run.lap);
    EXPECT_EQ(laps, (std::vector<LapTime>{10, 20, 30}));
}

TEST_F(RunHistoryTest, TheTenBestClearsWithTheirDates)
{
    // Twelve clears, laps out of order, one tie and walls with better "laps" in between.
    const std::vector<LapTime> laps{500, 300, 900, 100, 700, 300, 1100, 200, 800, 1000, 600, 400};
    for (std::size_t i = 0; i < laps.size(); ++i) {
        // Each clear is paired with a wall run of lap 1 at the same start; those walls must stay
        // out of the best list despite their lower lap.
        history.runEnded(clearRun(1, laps[i], at(static_cast<int>(i))));
        history.runEnded(wallRun(1, 1, at(static_cast<int>(i))));
    }
    // A reverse clear of lap 50 would head the Normal list if mode were ignored.
    RunEnding reverse = clearRun(1, 50);
    reverse.mode = Mode::Reverse;
    history.runEnded(reverse);

    const auto best = history.bestClears(1, Mode::Normal);
    ASSERT_TRUE(best);
    // The list is sorted by lap, and the tie at 300 lists at(1) before at(5); the two slowest
    // clears, 1000 and 1100, are cut to keep ten.
    const std::vector<BestClear> expected{{100, at(3)}, {200, at(7)}, {300, at(1)}, {300, at(5)}, {400, at(11)},
                                          {500, at(0)}, {600, at(10)}, {700, at(4)}, {800, at(8)}, {900, at(2)}};
    EXPECT_EQ(best.value, expected);
    EXPECT_EQ(history.bestClears(1, Mode::Reverse).value, (std::vector<BestClear>{{50, at(0)}}));
}

TEST_F(RunHistoryTest, AttemptsAndClearsAreCountedPerStageAndMode)
{
    // Normal stage 1 gets 3 clears, 4 walls and 1 outside, giving 8 attempts and 3 clears; the
    // reverse clear and the stage-2 wall count only under their own stage and mode.
    for (int i = 0; i < 3; ++i)
        history.runEnded(clearRun(1, 100 + i));
    for (int i = 0; i < 4; ++i)
        history.runEnded(wallRun(1, i));
    RunEnding outside = wallRun(1, 5);
    outside.how = How::Outside;
    history.runEnded(outside);
    RunEnding reverse = clearRun(1, 40);
    reverse.mode = Mode::Reverse;
    history.runEnded(reverse);
    history.runEnded(wallRun(2, 1));

    EXPECT_EQ(history.counts(1, Mode::Normal).value, (RunCounts{8, 3}));
    EXPECT_EQ(history.counts(1, Mode::Reverse).value, (RunCounts{1, 1}));
    EXPECT_EQ(history.counts(2, Mode::Normal).value, (RunCounts{1, 0}));
    // A stage never played counts zero rather than failing.
    EXPECT_EQ(history.counts(3, Mode::Normal).value, (RunCounts{0, 0}));
}

TEST_F(RunHistoryTest, EndPointsOfTheRunsThatFailed)
{
    // Only failed runs with an end point are listed, oldest first: the wall at(1), then the
    // outside at(3); the outside with no point, the clear and the reverse wall are left out.
    history.runEnded({1, Mode::Normal, at(3), How::Outside, 9, QPoint(20, 30), {}});
    history.runEnded({1, Mode::Normal, at(1), How::Wall, 9, QPoint(5, 0), {}});
    history.runEnded({1, Mode::Normal, at(2), How::Outside, 9, std::nullopt, {}});
    history.runEnded(clearRun(1, 40, at(0)));
    history.runEnded({1, Mode::Reverse, at(0), How::Wall, 9, QPoint(7, 7), {}});

    const auto points = history.endPoints(1, Mode::Normal);
    ASSERT_TRUE(points);
    EXPECT_EQ(points.value, (std::vector<RunEndPoint>{{How::Wall, {5, 0}}, {How::Outside, {20, 30}}}));
}

TEST_F(RunHistoryTest, WrittenRunsStayForTheNextGame)
{
    history.runEnded(clearRun(4, 321));
    {
        // A second history opened on the same file while the first is alive sees the first one's
        // run, and after it closes the first history sees its write.
        RunHistory next(path());
        next.runEnded(wallRun(4, 5));
        EXPECT_EQ(next.counts(4, Mode::Normal).value, (RunCounts{2, 1}));
    }
    EXPECT_EQ(history.counts(4, Mode::Normal).value, (RunCounts{2, 1}));
}

// Qt keeps connections by name for the whole program: each history has its own, gone with it.
TEST_F(RunHistoryTest, EachHistoryHasAConnectionOfItsOwnUntilItGoes)
{
    // Counts are compared to the names registered before, so only this test's connections are
    // measured.
    const QStringList before = QSqlDatabase::connectionNames();
    {
        RunHistory other(dir.filePath(QStringLiteral("packs/other/history.sqlite")));
        history.runEnded(wallRun(1, 1));
        other.runEnded(wallRun(1, 2));
        other.runEnded(wallRun(1, 3));
        // Both histories have written, so each now holds a named connection, two more than before.
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
        EXPECT_EQ(history.counts(1, Mode::Normal).value.attempts, 1);
        // Each history reads only its own file, giving 1 and 2 attempts.
        EXPECT_EQ(other.counts(1, Mode::Normal).value.attempts, 2);
    }
    // Only the fixture's history keeps a connection once other is destroyed.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1);
}

TEST_F(RunHistoryTest, ARowEditedIntoNonsenseIsLeftOutOfTheReads)
{
    history.runEnded(clearRun(1, 10));
    history.runEnded(clearRun(1, 20));
    {
        // Peek is closed in its own scope before the history reads the file.
        Peek peek(path());
        // A path of only two numbers is not valid path text, and 'yesterday' is no timestamp; each
        // bad row is left out alone.
        ASSERT_TRUE(peek.exec(QStringLiteral("UPDATE runs SET path = '1 2' WHERE lap = 10")));
        ASSERT_TRUE(peek.exec(QStringLiteral("INSERT INTO runs (stage, mode, started, ending, lap)"
                                             " VALUES (1, 0, 'yesterday', 'wall', 1)")));
    }
    const auto read = history.runsFor(1, Mode::Normal);
    ASSERT_TRUE(read);
    ASSERT_EQ(read.value.size(), 1u);
    // Only the untouched clear with lap 20 remains.
    EXPECT_EQ(read.value[0].run.lap, 20);
}
