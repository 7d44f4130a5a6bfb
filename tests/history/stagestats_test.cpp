// SPDX-License-Identifier: GPL-3.0-or-later
// What a stage's runs add up to, as the 成績 window shows them.
#include "logic/history/stagestats.h"
#include "tests/history/historyfixture.h"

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
    EXPECT_EQ(read.value.endPoints, (std::vector<QPoint>{{5, 0}, {599, 10}}));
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
