// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/historycsv.h"
#include "logic/history/pathtext.h"

#include <gtest/gtest.h>

using namespace zam;

TEST(PathText, ReadsBackWhatItWrote)
{
    // Each point is a tick, then x and y; the set includes a negative x and a zero y, so the round
    // trip must keep signs and zeros as written.
    const std::vector<PathPoint> path{{0, {60, 350}}, {1, {61, 350}}, {3, {-1, 349}}, {360000, {599, 0}}};
    const QString text = formatPathText(path);
    // Points are joined by ';' with one space between the numbers and no separator after the last
    // point, which several bad inputs below depend on.
    EXPECT_EQ(text, QStringLiteral("0 60 350;1 61 350;3 -1 349;360000 599 0"));
    EXPECT_EQ(parsePathText(text), path);
    // An empty path reads back as an empty vector that is present, not as text that failed to
    // parse.
    EXPECT_EQ(parsePathText(formatPathText({})), std::vector<PathPoint>{});
}

class BadPathText : public ::testing::TestWithParam<const char *> {};

TEST_P(BadPathText, IsNoPath)
{
    // Malformed text gives no value at all, not a shorter path.
    EXPECT_FALSE(parsePathText(QString::fromUtf8(GetParam())).has_value());
}

// The cases cover too few or too many numbers, an empty point at either end or between two, a
// doubled space, a letter, the wrong separator, a number too large for its field, and blank text.
INSTANTIATE_TEST_SUITE_P(, BadPathText, ::testing::Values(
    "1 2", "1 2 3 4", "1 2 3;", ";1 2 3", "1 2 3;;4 5 6", "1  2 3", "a 2 3", "1 2 3,4 5 6", "1 2 99999999999", " "));

TEST(PathText, LongerThanAnyRunIsNoPath)
{
    const QString point = QStringLiteral("1 1 1;");
    // The text holds mostPoints * 5 + 1 points, each valid alone, so only the number of points can
    // make the parse fail.
    const QString text = point.repeated(RunPath::mostPoints * 5) + QStringLiteral("1 1 1");
    EXPECT_FALSE(parsePathText(text).has_value());
}

struct CsvCase {
    const char *value;
    const char *field;
};

class CsvFields : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvFields, AreQuotedOnlyWhenTheyMustBe)
{
    // A field is quoted when it holds a comma, a quote, LF or CR, and quotes inside it are
    // doubled; empty text, timestamps, paths and non-ASCII text pass through unquoted.
    EXPECT_EQ(csvField(QString::fromUtf8(GetParam().value)), QString::fromUtf8(GetParam().field));
}

INSTANTIATE_TEST_SUITE_P(, CsvFields, ::testing::Values(
    CsvCase{"", ""}, CsvCase{"0 1 1;1 2 1", "0 1 1;1 2 1"}, CsvCase{"2026-12-13T08:04:05.123Z", "2026-12-13T08:04:05.123Z"},
    CsvCase{"a,b", "\"a,b\""}, CsvCase{"say \"hi\"", "\"say \"\"hi\"\"\""}, CsvCase{"two\nlines", "\"two\nlines\""},
    CsvCase{"cr\r", "\"cr\r\""}, CsvCase{"\"", "\"\"\"\""}, CsvCase{"ｻﾞﾑ", "ｻﾞﾑ"}));

TEST(CsvLine, JoinsItsFieldsAndEndsInCrLfAsUtf8)
{
    // An empty field leaves two commas side by side, the line ends in CR LF, and the last field
    // comes out as its UTF-8 bytes.
    EXPECT_EQ(csvLine({QStringLiteral("1"), QString(), QStringLiteral("a,b"), QStringLiteral("山")}),
              QByteArray("1,,\"a,b\",\xE5\xB1\xB1\r\n"));
}
