// SPDX-License-Identifier: GPL-3.0-or-later
// What a stage's runs add up to, as the 成績 window shows them.
#include "logic/history/stagestats.h"
#include "tests/history/historyfixture.h"
#include "tests/history/peek.h"

#include <QFileInfo>
#include <QThreadPool>

#include <functional>
#include <map>

using namespace zam;
using How = RunEnding::How;

using StageStatsRead = HistoryFixture;

TEST_F(StageStatsRead, CountsAndNumbersEveryRunOfTheStageAndModeOnly)
{
    history.runEnded(wallRun(3, 50, at(0)));
    history.runEnded(clearRun(3, 1500, at(10)));
    history.runEnded({3, Mode::Normal, at(20), How::Outside, 70, QPoint(599, 10), {}});
    history.runEnded(clearRun(3, 1234, at(30)));
    history.runEnded(clearRun(4, 900, at(40)));                                  // another stage
    history.runEnded({3, Mode::Reverse, at(50), How::Clear, 800, QPoint(1, 1), {}}); // the other mode

    const auto read = readStageStats(history, 3, Mode::Normal);

    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.counts, (RunCounts{4, 2}));
    EXPECT_EQ(read.value.best, 1234);
    EXPECT_EQ(read.value.clears, (std::vector<ClearAtAttempt>{{2, 1500}, {4, 1234}}));
    // Gathered into the heat map's cells: each cell's corner and the runs that ended in it.
    EXPECT_EQ(read.value.endPoints, (std::vector<CountedPoint>{{{0, 0}, 1}, {{590, 10}, 1}}));
    EXPECT_EQ(read.value.leftOut, 0);
    EXPECT_EQ(read.value.clearRateText(), QStringLiteral("50.0%"));
}

TEST_F(StageStatsRead, OfAStageNeverPlayedIsEmptyWithADash)
{
    const auto read = readStageStats(history, 1, Mode::Normal);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value.counts, RunCounts{});
    EXPECT_FALSE(read.value.best);
    EXPECT_EQ(read.value.clearRateText(), QStringLiteral("—"));
}

TEST_F(StageStatsRead, ThatCannotBeReadSaysWhyAndHoldsNothing)
{
    ASSERT_TRUE(QDir().mkpath(path()));
    const auto read = readStageStats(history, 1, Mode::Normal);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.failure, QStringLiteral("ファイルではなくフォルダーです"));
}

TEST(SecondsText, ShowsTicksAsSecondsWithTwoDecimals)
{
    const std::pair<LapTime, const char *> cases[] = {{1234, "12.34"}, {29, "0.29"}, {5, "0.05"}, {100, "1.00"},
                                                      {0, "0.00"}, {360000, "3600.00"}};
    for (const auto &[lap, text] : cases)
        EXPECT_EQ(secondsText(lap), QString::fromUtf8(text)) << lap;
}

TEST(ClearRate, HasOneDecimal)
{
    StageStats stats;
    stats.counts = {7, 3};
    EXPECT_EQ(stats.clearRateText(), QStringLiteral("42.9%"));
    stats.counts = {3, 3};
    EXPECT_EQ(stats.clearRateText(), QStringLiteral("100.0%"));
}

// Ends in the same cell count together; off by a pixel, in the next.
TEST_F(StageStatsRead, EndPointsAreCountedCellByCell)
{
    for (const QPoint end : {QPoint(150, 90), QPoint(151, 92), QPoint(159, 99), QPoint(160, 90)})
        history.runEnded({3, Mode::Normal, at(0), How::Wall, 50, end, {}});
    history.runEnded({3, Mode::Normal, at(1), How::Outside, 50, std::nullopt, {}}); // ended on no pixel
    const auto read = readStageStats(history, 3, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.endPoints, (std::vector<CountedPoint>{{{150, 90}, 3}, {{160, 90}, 1}}));
    EXPECT_EQ(read.value.counts, (RunCounts{5, 0}));
}

// Runs started at the same moment (a history merged from two) go in the order written.
TEST_F(StageStatsRead, ClearsAreNumberedByStartThenByTheOrderWritten)
{
    history.runEnded(wallRun(3, 50, at(5)));
    history.runEnded(clearRun(3, 700, at(5)));
    history.runEnded(clearRun(3, 800, at(5)));
    history.runEnded(wallRun(3, 50, at(5)));
    history.runEnded(clearRun(3, 600, at(1))); // written later, started first
    history.runEnded(wallRun(3, 50, at(9)));
    history.runEnded(clearRun(3, 900, at(9)));
    const auto read = readStageStats(history, 3, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.clears, (std::vector<ClearAtAttempt>{{1, 600}, {3, 700}, {4, 800}, {7, 900}}));
    EXPECT_EQ(read.value.counts, (RunCounts{7, 4}));
}

// The figures come from the table's small columns alone: a clear whose line is broken, or far
// longer than any run makes, counts like any other.
TEST_F(StageStatsRead, AClearsLineIsNeverRead)
{
    history.runEnded(clearRun(3, 1500, at(0)));
    history.runEnded(wallRun(3, 50, at(1)));
    history.runEnded(clearRun(3, 1200, at(2)));
    history.runEnded(clearRun(3, 1300, at(3)));
    {
        Peek peek(path());
        ASSERT_TRUE(peek.exec(QStringLiteral("UPDATE runs SET path = 'not a line at all' WHERE lap = 1500")));
        // 6 MB of one point said again and again, past any run's length.
        ASSERT_TRUE(peek.exec(QStringLiteral("UPDATE runs SET path = replace(hex(zeroblob(1000000)), '00', '0 1 1;') WHERE lap = 1200")));
    }
    const auto read = readStageStats(history, 3, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.counts, (RunCounts{4, 3}));
    EXPECT_EQ(read.value.clears, (std::vector<ClearAtAttempt>{{1, 1500}, {3, 1200}, {4, 1300}}));
    EXPECT_EQ(read.value.best, 1200);
    EXPECT_EQ(read.value.leftOut, 0);
}

// A file of an earlier game: the table alone with its first index. It is given the indexes and
// the summary the reads go through, and the outbox, and reads right.
TEST_F(StageStatsRead, AFileOfAnEarlierGameIsGivenItsIndexesAndReadsRight)
{
    {
        Peek peek(path());
        ASSERT_TRUE(peek.exec(QStringLiteral(
            "CREATE TABLE runs (id INTEGER PRIMARY KEY, stage INTEGER NOT NULL,"
            " mode INTEGER NOT NULL CHECK (mode IN (0, 1)), started TEXT NOT NULL,"
            " ending TEXT NOT NULL CHECK (ending IN ('clear', 'wall', 'outside')), lap INTEGER NOT NULL,"
            " end_x INTEGER, end_y INTEGER, path TEXT)")));
        ASSERT_TRUE(peek.exec(QStringLiteral("CREATE INDEX runs_by_stage ON runs (stage, mode)")));
        ASSERT_TRUE(peek.exec(QStringLiteral("PRAGMA user_version = 1")));
        ASSERT_TRUE(peek.exec(QStringLiteral(
            "INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y, path) VALUES"
            " (2, 0, '2026-01-02T10:00:00.000Z', 'wall', 40, 12, 34, NULL),"
            " (2, 0, '2026-01-02T10:01:00.000Z', 'clear', 1234, 540, 120, '0 60 120;1234 540 120')")));
    }
    const auto read = readStageStats(history, 2, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.counts, (RunCounts{2, 1}));
    EXPECT_EQ(read.value.clears, (std::vector<ClearAtAttempt>{{2, 1234}}));
    EXPECT_EQ(read.value.endPoints, (std::vector<CountedPoint>{{{10, 30}, 1}}));

    Peek peek(path());
    EXPECT_EQ(peek.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")),
              QStringList({"outbox_by_state", "runs_by_stage", "runs_clears_by_lap", "runs_in_order"}));
    EXPECT_EQ(peek.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")),
              QStringList({"outbox", "run_cells", "run_clears", "run_totals", "runs"}));
    EXPECT_EQ(peek.column(QStringLiteral("PRAGMA user_version")), QStringList{"2"});
    history.runEnded(wallRun(2, 60, at(0)));
    EXPECT_FALSE(history.lastWriteFailed());
    EXPECT_EQ(readStageStats(history, 2, Mode::Normal).value.counts, (RunCounts{3, 1}));
}

// A history edited by hand or copied from elsewhere, made by another program without the
// table's checks: each row outside the game's own ranges is left out of every figure and counted.
struct HostileRow {
    const char *name;
    const char *values; // stage, mode, started, ending, lap, end_x, end_y, path
};

void PrintTo(const HostileRow &c, std::ostream *os) { *os << c.name; }

class HostileRows : public HistoryFixture, public ::testing::WithParamInterface<HostileRow> {};

TEST_P(HostileRows, AreLeftOutOfTheFiguresAndCounted)
{
    {
        Peek peek(path());
        ASSERT_TRUE(peek.exec(QStringLiteral(
            "CREATE TABLE runs (id INTEGER PRIMARY KEY, stage INTEGER, mode INTEGER, started TEXT,"
            " ending TEXT, lap INTEGER, end_x INTEGER, end_y INTEGER, path TEXT)")));
        // The game's own: a loss, a clear, a loss that ended on no pixel.
        ASSERT_TRUE(peek.exec(QStringLiteral(
            "INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y, path) VALUES"
            " (3, 0, '2026-01-02T10:00:00.000Z', 'wall', 40, 150, 90, NULL),"
            " (3, 0, '2026-01-02T10:02:00.000Z', 'clear', 1234, 540, 120, '0 60 120;1234 540 120'),"
            " (3, 0, '2026-01-02T10:03:00.000Z', 'outside', 0, NULL, NULL, NULL)")));
        ASSERT_TRUE(peek.exec(QStringLiteral("INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y, path)"
                                             " VALUES (%1)")
                                  .arg(QString::fromUtf8(GetParam().values))))
            << peek.lastError().toStdString();
    }
    const auto read = readStageStats(history, 3, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.counts, (RunCounts{3, 1}));
    EXPECT_EQ(read.value.leftOut, 1);
    EXPECT_EQ(read.value.best, 1234);
    EXPECT_EQ(read.value.bestClears.size(), 1u);
    EXPECT_EQ(read.value.clears, (std::vector<ClearAtAttempt>{{2, 1234}}));
    EXPECT_EQ(read.value.endPoints, (std::vector<CountedPoint>{{{150, 90}, 1}}));
    // The history's own reads leave it out alike.
    EXPECT_EQ(history.counts(3, Mode::Normal).value, (RunCounts{3, 1}));
    EXPECT_EQ(history.runsFor(3, Mode::Normal).value.size(), 3u);
    EXPECT_EQ(history.endPoints(3, Mode::Normal).value.size(), 1u);
    EXPECT_EQ(history.bestClears(3, Mode::Normal).value.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, HostileRows, ::testing::Values(
    HostileRow{"ANegativeLap", "3, 0, '2026-01-02T10:01:00.000Z', 'clear', -5, 540, 120, NULL"},
    HostileRow{"ALapPast32Bits", "3, 0, '2026-01-02T10:01:00.000Z', 'clear', 4294967346, 540, 120, NULL"},
    HostileRow{"ALapOfNoRecord", "3, 0, '2026-01-02T10:01:00.000Z', 'clear', 9999999, 540, 120, NULL"},
    HostileRow{"ALapOfText", "3, 0, '2026-01-02T10:01:00.000Z', 'clear', 'fast', 540, 120, NULL"},
    HostileRow{"ALapWithAFraction", "3, 0, '2026-01-02T10:01:00.000Z', 'clear', 10.5, 540, 120, NULL"},
    HostileRow{"AnEndOfText", "3, 0, '2026-01-02T10:01:00.000Z', 'wall', 40, 'abc', 90, NULL"},
    HostileRow{"AnEndPast32Bits", "3, 0, '2026-01-02T10:01:00.000Z', 'wall', 40, 1099511627776, 90, NULL"},
    HostileRow{"AnEndLeftOfThePicture", "3, 0, '2026-01-02T10:01:00.000Z', 'wall', 40, -1, 90, NULL"},
    HostileRow{"AnEndBelowThePicture", "3, 0, '2026-01-02T10:01:00.000Z', 'outside', 40, 150, 400, NULL"},
    HostileRow{"HalfAnEnd", "3, 0, '2026-01-02T10:01:00.000Z', 'wall', 40, 150, NULL, NULL"},
    HostileRow{"AnEndingOfNoKind", "3, 0, '2026-01-02T10:01:00.000Z', 'fell', 40, 150, 90, NULL"},
    HostileRow{"AStartOfNoMoment", "3, 0, 'yesterday', 'clear', 900, 540, 120, NULL"},
    HostileRow{"AStartOfNoKind", "3, 0, NULL, 'clear', 900, 540, 120, NULL"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Rows of other stages and modes, in range or not, are no concern of this stage's figures.
TEST_F(StageStatsRead, OnlyThisStageAndModesRowsAreCountedAsLeftOut)
{
    history.runEnded(wallRun(3, 50, at(0)));
    {
        Peek peek(path());
        ASSERT_TRUE(peek.exec(QStringLiteral("INSERT INTO runs (stage, mode, started, ending, lap) VALUES"
                                             " (4, 0, '2026-01-02T10:01:00.000Z', 'wall', -1),"
                                             " (3, 1, '2026-01-02T10:01:00.000Z', 'wall', -1),"
                                             " ('3', 0, '2026-01-02T10:01:00.000Z', 'wall', -1)")));
    }
    const auto read = readStageStats(history, 3, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.counts, (RunCounts{1, 0}));
    EXPECT_EQ(read.value.leftOut, 1) << "'3' is stage 3 to SQLite";
}

// The read on a thread of its own gives what the read at once gives; a history not yet begun
// reads as empty without a file being made, and one that cannot be opened says why.
TEST_F(StageStatsRead, OnAThreadOfItsOwnGivesTheSameFigures)
{
    QThreadPool pool;
    auto later = readStageStatsLater(pool, history, 3, Mode::Normal);
    later.waitForFinished();
    ASSERT_TRUE(later.result()) << later.result().failure.toStdString();
    EXPECT_EQ(later.result().value.counts, RunCounts{});
    EXPECT_FALSE(QFileInfo::exists(path()));

    history.runEnded(wallRun(3, 50, at(0)));
    history.runEnded(clearRun(3, 1234, at(1)));
    later = readStageStatsLater(pool, history, 3, Mode::Normal);
    later.waitForFinished();
    const auto now = readStageStats(history, 3, Mode::Normal);
    ASSERT_TRUE(later.result()) << later.result().failure.toStdString();
    EXPECT_EQ(later.result().value.counts, now.value.counts);
    EXPECT_EQ(later.result().value.clears, now.value.clears);
    EXPECT_EQ(later.result().value.clears, (std::vector<ClearAtAttempt>{{2, 1234}}));

    RunHistory folder(dir.filePath(QStringLiteral("a folder")));
    ASSERT_TRUE(QDir().mkpath(folder.databasePath()));
    later = readStageStatsLater(pool, folder, 3, Mode::Normal);
    later.waitForFinished();
    EXPECT_EQ(later.result().failure, QStringLiteral("ファイルではなくフォルダーです"));
}

// What the figures should be, from the stage's rows themselves as the history reads them back.
StageStats figuresOfTheRows(const std::vector<HistoryRun> &runs)
{
    StageStats stats;
    std::map<std::pair<int, int>, int> cells;
    for (const HistoryRun &row : runs) {
        ++stats.counts.attempts;
        if (row.run.how == How::Clear) {
            ++stats.counts.clears;
            stats.clears.push_back({stats.counts.attempts, row.run.lap});
        } else if (row.run.at) {
            ++cells[{row.run.at->x() / 10 * 10, row.run.at->y() / 10 * 10}];
        }
    }
    for (const auto &[cell, count] : cells)
        stats.endPoints.push_back({QPoint(cell.first, cell.second), count});
    return stats;
}

// The figures are kept as rows are written, by the file itself: whatever writes to it (this
// game out of order, an earlier game, a hand in the sqlite3 shell adding, moving, changing or
// deleting rows) leaves them as the rows say.
TEST_F(StageStatsRead, StayRightWhateverWritesTheFile)
{
    const auto expectFiguresOfTheRows = [&](const char *after) {
        const auto read = readStageStats(history, 3, Mode::Normal);
        ASSERT_TRUE(read) << after << ": " << read.failure.toStdString();
        const StageStats rows = figuresOfTheRows(history.runsFor(3, Mode::Normal).value);
        EXPECT_EQ(read.value.counts, rows.counts) << after;
        EXPECT_EQ(read.value.clears, rows.clears) << after;
        EXPECT_EQ(read.value.endPoints, rows.endPoints) << after;
    };
    for (int second : {10, 20, 5, 30, 20, 40, 15, 50}) // two at 20: the order written between them
        history.runEnded(second % 3 == 0 ? wallRun(3, second, at(second)) : clearRun(3, 1000 + second, at(second)));
    history.runEnded({3, Mode::Normal, at(12), How::Outside, 70, QPoint(151, 92), {}});
    history.runEnded({3, Mode::Normal, at(25), How::Wall, 70, QPoint(159, 99), {}});
    history.runEnded(clearRun(4, 900, at(1))); // another stage
    expectFiguresOfTheRows("the game's writes");

    const std::pair<const char *, const char *> edits[] = {
        {"an earlier game's write",
         "INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y, path) VALUES"
         " (3, 0, '2026-12-13T08:04:06.000Z', 'clear', 777, 540, 120, '0 1 1')"},
        {"a clear deleted", "DELETE FROM runs WHERE lap = 1020"},
        {"a loss deleted", "DELETE FROM runs WHERE lap = 30 AND ending = 'wall'"},
        {"a loss moved before every clear", "UPDATE runs SET started = '2026-12-13T08:00:00.000Z' WHERE lap = 70 AND ending = 'wall'"},
        {"a clear made a loss", "UPDATE runs SET ending = 'wall', end_x = 300, end_y = 200 WHERE lap = 1050"},
        {"a loss made a clear", "UPDATE runs SET ending = 'clear' WHERE ending = 'outside'"},
        {"a clear's lap changed", "UPDATE runs SET lap = 1 WHERE lap = 1010"},
        {"a clear moved to the other mode", "UPDATE runs SET mode = 1 WHERE lap = 1005"},
        {"a clear put out of range", "UPDATE runs SET lap = -5 WHERE lap = 1040"},
        {"a row put back in range", "UPDATE runs SET lap = 1040 WHERE lap = -5"},
        {"a line changed", "UPDATE runs SET path = '0 2 2;1 3 2' WHERE lap = 1"},
        {"every row rewritten at once", "UPDATE runs SET started = replace(started, '2026-12-13', '2026-12-14')"},
    };
    for (const auto &[what, statement] : edits) {
        {
            Peek peek(path());
            ASSERT_TRUE(peek.exec(QString::fromUtf8(statement))) << what << ": " << peek.lastError().toStdString();
        }
        expectFiguresOfTheRows(what);
        history.runEnded(wallRun(3, 60, at(35))); // and the game writes on
        expectFiguresOfTheRows(what);
    }
    EXPECT_EQ(readStageStats(history, 3, Mode::Normal).value.leftOut, 0);
}

// A summary a hand took apart is made again from the rows at the next opening.
TEST_F(StageStatsRead, ASummaryTakenApartIsMadeAgain)
{
    history.runEnded(wallRun(3, 50, at(0)));
    history.runEnded(clearRun(3, 1234, at(1)));
    {
        Peek peek(path());
        ASSERT_TRUE(peek.exec(QStringLiteral("DROP TRIGGER runs_added")));
        ASSERT_TRUE(peek.exec(QStringLiteral("INSERT INTO runs (stage, mode, started, ending, lap) VALUES"
                                             " (3, 0, '2026-12-13T08:04:00.000Z', 'wall', 7)")));
    }
    RunHistory reopened(path());
    const auto read = readStageStats(reopened, 3, Mode::Normal);
    ASSERT_TRUE(read) << read.failure.toStdString();
    EXPECT_EQ(read.value.counts, (RunCounts{3, 1}));
    EXPECT_EQ(read.value.clears, (std::vector<ClearAtAttempt>{{3, 1234}}));
}
