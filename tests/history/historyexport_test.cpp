// SPDX-License-Identifier: GPL-3.0-or-later
// Every run as comma-separated values, for a spreadsheet: all of the table or nothing at all.
#include "logic/history/historycsv.h"
#include "tests/history/historyfixture.h"
#include "tests/history/peek.h"
#include "tests/logic/testfiles.h"

#include <QFileInfo>

using namespace zam;
using How = RunEnding::How;

using HistoryExport = HistoryFixture;

namespace {
// The first row of every export, ended with CRLF as every row is; the expected rows below follow
// its column order.
const QByteArray header = "id,stage,mode,started,ending,lap,end_x,end_y,path\r\n";
} // namespace

TEST_F(HistoryExport, HoldsEveryRunInTheOrderPlayed)
{
    // The second run started an hour before the first. The rows below still come by id, the order
    // played, not by started time.
    history.runEnded(clearRun(3, 1234, at(0)));
    history.runEnded({10, Mode::Reverse, at(-3600), How::Wall, 57, QPoint(5, 0), {}});
    history.runEnded({2, Mode::Normal, at(7), How::Outside, 0, std::nullopt, {}});
    const QString csv = dir.filePath(QStringLiteral("out/runs.csv"));

    const SaveOutcome saved = history.exportCsv(csv);

    ASSERT_TRUE(saved) << saved.failure.toStdString();
    // A run with no end point leaves end_x and end_y empty, and one with no path leaves the last
    // cell empty. The clear run's path is its "lap x y" points joined by semicolons.
    EXPECT_EQ(readAll(csv), header
                  + "1,3,0,2026-12-13T08:04:05.123Z,clear,1234,8,1,0 1 1;1 2 1;1234 8 1\r\n"
                    "2,10,1,2026-12-13T07:04:05.123Z,wall,57,5,0,\r\n"
                    "3,2,0,2026-12-13T08:04:12.123Z,outside,0,,,\r\n");
}

TEST_F(HistoryExport, ARowEditedByHandIsExportedAsItIsQuotedWhereItMustBe)
{
    history.runEnded(clearRun(1, 10, at(0)));
    // The edited path holds a comma, double quotes and a line break. The cell is quoted with each
    // quote doubled, and the break inside it stays a bare LF while rows end in CRLF.
    ASSERT_TRUE(Peek(path()).exec(QStringLiteral("UPDATE runs SET path = 'best run, \"ever\"' || char(10) || 'really'")));
    const QString csv = dir.filePath(QStringLiteral("runs.csv"));
    ASSERT_TRUE(history.exportCsv(csv));
    EXPECT_EQ(readAll(csv), header + "1,1,0,2026-12-13T08:04:05.123Z,clear,10,8,1,\"best run, \"\"ever\"\"\nreally\"\r\n");
}

// A cell a spreadsheet would take for a formula shows as text there, whatever the row holds.
TEST_F(HistoryExport, ACellThatWouldBeAFormulaIsWrittenAsText)
{
    history.runEnded(clearRun(1, 10, at(0)));
    ASSERT_TRUE(Peek(path()).exec(QStringLiteral(
        "UPDATE runs SET started = '@SUM(1+1)', lap = -5, end_x = '+abc', end_y = '-',"
        " path = '=HYPERLINK(\"http://example.com\",\"x\")'")));
    const QString csv = dir.filePath(QStringLiteral("runs.csv"));
    ASSERT_TRUE(history.exportCsv(csv));
    // Every cell beginning with =, +, - or @ gets a leading apostrophe, the number -5 too. The
    // apostrophe goes inside the quotes when the cell also needs quoting for its quotes.
    EXPECT_EQ(readAll(csv), header + "1,1,0,'@SUM(1+1),clear,'-5,'+abc,'-,\"'=HYPERLINK(\"\"http://example.com\"\",\"\"x\"\")\"\r\n");
}

TEST(HistoryCsv, OnlyACellThatBeginsAsAFormulaGetsAQuote)
{
    // A tab before = still counts as a formula. A - or = after the first character does not. An
    // empty cell stays empty, and one already beginning with an apostrophe is left as it is.
    const std::pair<const char *, const char *> cases[] = {
        {"=1+2", "'=1+2"}, {"+1", "'+1"}, {"-1", "'-1"}, {"@A1", "'@A1"}, {"\t=1", "'\t=1"},
        {"1-2", "1-2"},   {"a=b", "a=b"}, {"", ""},       {"=a,b", "\"'=a,b\""}, {"'=1", "'=1"}};
    for (const auto &[value, written] : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(value)), QString::fromUtf8(written)) << value;
}

TEST_F(HistoryExport, OfNoHistoryYetIsTheHeaderAloneAndMakesNoDatabase)
{
    const QString csv = dir.filePath(QStringLiteral("runs.csv"));
    ASSERT_TRUE(history.exportCsv(csv));
    EXPECT_EQ(readAll(csv), header);
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(HistoryExport, ThatFailsLeavesTheOldFileAsItWas)
{
    for (int i = 0; i < 50; ++i)
        history.runEnded(clearRun(1, 100 + i, at(i)));
    const QString csv = dir.filePath(QStringLiteral("runs.csv"));
    ASSERT_TRUE(writeAll(csv, "the player's older export\r\n"));
    SaveOutcome saved;
    {
        // The limit lasts only for this block. Fifty rows of about 65 bytes each need more than
        // 2048 bytes, so the write fails partway.
        FileSizeLimit full(2048);
        saved = history.exportCsv(csv);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.failure, QStringLiteral("ファイルが大きすぎます"));
    EXPECT_EQ(readAll(csv), QByteArray("the player's older export\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("runs.csv*")}), QStringList{"runs.csv"}) << "no temporary file left";
}
