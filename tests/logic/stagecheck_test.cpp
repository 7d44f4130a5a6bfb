// SPDX-License-Identifier: GPL-3.0-or-later
// The stage checker on small pictures drawn as text: what it finds, and which findings refuse.

#include "logic/stagecheck.h"
#include "tests/common/textpicture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using zam::StageFinding;
using Kind = StageFinding::Kind;

namespace {

const QString refused = QStringLiteral("このステージの絵では遊べません。");
const QString warned = QStringLiteral("このステージの絵には気になる所があります。");

struct CheckCase {
    const char *name;
    std::vector<const char *> rows;
    // When true, the rows are drawn inside a 600 × 400 wall so that no size finding arises. When
    // false, the picture is exactly the size of the rows.
    bool onStage = true; // drawn in a 600 x 400 wall, or as a picture of its own size
    std::vector<std::pair<Kind, bool>> findings{}; // kind and whether it refuses, in order
    // The summary message expected. It stays null when there are no findings.
    QString message{};
    QString lastSummary{};                         // when set, the last finding's summary
    std::vector<QPoint> lastWhere{};               // when set, the last finding's pixels
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class StageCheckTable : public ::testing::TestWithParam<CheckCase> {};

// Each finding's kind and refusal must match the case in order. The picture is playable exactly
// when no expected finding refuses, and the details must contain every summary in the same order.
TEST_P(StageCheckTable, FindsWhatIsWrongAndRefusesOnlyAnUnplayablePicture)
{
    const CheckCase &c = GetParam();
    const zam::StagePicture picture = c.onStage ? zam::test::textStage(c.rows) : zam::test::textPicture(c.rows);
    const zam::StageCheck check = zam::checkStage(picture);

    std::vector<std::pair<Kind, bool>> found;
    for (const StageFinding &f : check.findings)
        found.emplace_back(f.kind, f.refuses);
    EXPECT_EQ(found, c.findings);
    // The playable result is derived from the expected findings rather than from the ones found,
    // so a refusal flag in the checker that is wrong still shows up.
    const bool anyRefusal = std::ranges::any_of(c.findings, [](const auto &f) { return f.second; });
    EXPECT_EQ(check.playable(), !anyRefusal);
    EXPECT_EQ(check.message(), c.message);

    // Every finding is in the details, one after another.
    qsizetype from = 0;
    for (const StageFinding &f : check.findings) {
        EXPECT_FALSE(f.summary.isEmpty());
        // The search starts from the previous summary's position, so a summary found earlier in
        // the text than the one before it fails the order check.
        const qsizetype at = check.details().indexOf(f.summary, from);
        EXPECT_GE(at, from) << f.summary.toStdString() << " in\n" << check.details().toStdString();
        from = at;
    }
    // With no findings, details() must be a null QString, not merely an empty one.
    if (check.findings.empty()) {
        EXPECT_EQ(check.details(), QString());
        return;
    }
    if (!c.lastSummary.isEmpty()) {
        EXPECT_EQ(check.findings.back().summary, c.lastSummary);
    }
    if (!c.lastWhere.empty()) {
        EXPECT_EQ(check.findings.back().where, c.lastWhere);
    }
}

// The table's cases. Those without findings expect an empty message. Refusing cases are a missing
// start or goal and a goal that cannot be reached. Size, stray colours and start touching goal
// only warn.
INSTANTIATE_TEST_SUITE_P(, StageCheckTable, ::testing::Values(
    CheckCase{"Clean", {
        "#######",
        "#s.r.g#",
        "#######"}},
    CheckCase{"CleanWithADiagonalWay", {
        "######",
        "#s####",
        "##.###",
        "###g##",
        "######"}},
    CheckCase{"NoStart", {
        "######",
        "#..rg#",
        "######"}, true, {{Kind::NoStart, true}}, refused, QStringLiteral("スタート（青）がありません。")},
    CheckCase{"NoGoal", {
        "######",
        "#s.r.#",
        "######"}, true, {{Kind::NoGoal, true}}, refused, QStringLiteral("ゴール（赤）がありません。")},
    CheckCase{"NeitherStartNorGoal", {
        "#####",
        "#...#",
        "#####"}, true, {{Kind::NoStart, true}, {Kind::NoGoal, true}}, refused},
    CheckCase{"AWallAcrossTheRoad", {
        "########",
        "#s..#.g#",
        "#s..#.g#",
        "########"}, true, {{Kind::GoalUnreachable, true}}, refused,
        QStringLiteral("スタートからゴールまで道がつながっていません。")},
    CheckCase{"OnlyAStrayColourBetween", {
        "#######",
        "#s.w.g#",
        "#######"}, true, {{Kind::GoalUnreachable, true}, {Kind::StrayColours, false}}, refused,
        QStringLiteral("決まった5色以外の色が 1 点あります（3,1）。"), {{3, 1}}},
    CheckCase{"NotStageSized", {
        "######",
        "#s..g#",
        "######"}, false, {{Kind::Size, false}}, warned,
        QStringLiteral("絵の大きさが600×400ではありません（6×3）。")},
    CheckCase{"AFewStrayColours", {
        "########",
        "#s.w..g#",
        "#.w.w.g#",
        "########"}, true, {{Kind::StrayColours, false}}, warned,
        QStringLiteral("決まった5色以外の色が 3 点あります（3,1 2,2 4,2）。"), {{3, 1}, {2, 2}, {4, 2}}},
    CheckCase{"ManyStrayColoursListTheFirstFive", {
        "#########",
        "#s.wwww.#",
        "#.www..g#",
        "#.......#",
        "#########"}, true, {{Kind::StrayColours, false}}, warned,
        QStringLiteral("決まった5色以外の色が 7 点あります（3,1 4,1 5,1 6,1 2,2 …）。"),
        {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {2, 2}, {3, 2}, {4, 2}}},
    CheckCase{"StartTouchingGoalAslant", {
        "#####",
        "#s###",
        "#s###",
        "##g##",
        "#####"}, true, {{Kind::StartTouchesGoal, false}}, warned,
        QStringLiteral("スタートとゴールが接しています。"), {{1, 2}}},
    CheckCase{"StartAndGoalOneRoadPixelApart", {
        "######",
        "#s.g##",
        "######"}},
    CheckCase{"EveryWarningAtOnce", {
        "######",
        "#sgw.#",
        "######"}, false, {{Kind::Size, false}, {Kind::StrayColours, false}, {Kind::StartTouchesGoal, false}}, warned}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// An empty picture has neither start nor goal, so it is refused, and it also gets the size
// warning.
TEST(StageCheck, AnEmptyPictureHasNeitherStartNorGoal)
{
    const zam::StageCheck check = zam::checkStage(zam::StagePicture());
    EXPECT_FALSE(check.playable());
    EXPECT_TRUE(check.has(Kind::NoStart));
    EXPECT_TRUE(check.has(Kind::NoGoal));
    EXPECT_TRUE(check.has(Kind::Size));
}

// Larger than the map in either direction: drawn as it is, it would lie over the window's
// controls. Refused on its size alone, which the reason gives; smaller sizes only warn.
struct SizeCase {
    QSize size;
    // Only the TooLarge and Size findings are compared here. The all-black picture also lacks a
    // start and a goal, and those findings are left out of the comparison.
    std::vector<std::pair<Kind, bool>> sizeFindings; // TooLarge or Size, and whether it refuses
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.size.width() << "x" << c.size.height(); }

class StageCheckSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StageCheckSize, APictureLargerThanTheMapIsRefusedWithItsSize)
{
    const SizeCase &c = GetParam();
    const zam::StageCheck check = zam::checkStage(zam::StagePicture(c.size.width(), c.size.height(), zam::colours::black));
    std::vector<std::pair<Kind, bool>> found;
    for (const StageFinding &f : check.findings)
        if (f.kind == Kind::TooLarge || f.kind == Kind::Size)
            found.emplace_back(f.kind, f.refuses);
    EXPECT_EQ(found, c.sizeFindings);
    // A refusal on size replaces every other check, so the summary gives the picture's own width
    // and height, and it is the only finding.
    if (const StageFinding *tooLarge = check.find(Kind::TooLarge)) {
        EXPECT_EQ(tooLarge->summary, QStringLiteral("絵が大きすぎます（%1×%2、最大600×400）。")
                                         .arg(c.size.width())
                                         .arg(c.size.height()));
        EXPECT_EQ(check.findings.size(), 1U) << "nothing else is looked for on a picture that cannot be shown";
        EXPECT_EQ(check.message(), refused);
    }
    // tooLargeForTheMap must agree with the checker for every size.
    EXPECT_EQ(zam::tooLargeForTheMap(c.size), check.has(Kind::TooLarge));
}

// A width over 600 or a height over 400 refuses. Anything smaller in either direction only warns,
// and exactly 600 × 400 gives no size finding.
INSTANTIATE_TEST_SUITE_P(, StageCheckSize, ::testing::Values(
    SizeCase{{600, 400}, {}},
    SizeCase{{599, 400}, {{Kind::Size, false}}},
    SizeCase{{600, 1}, {{Kind::Size, false}}},
    SizeCase{{601, 400}, {{Kind::TooLarge, true}}},
    SizeCase{{600, 401}, {{Kind::TooLarge, true}}},
    SizeCase{{1200, 10}, {{Kind::TooLarge, true}}},
    SizeCase{{10, 1200}, {{Kind::TooLarge, true}}}));

} // namespace
