// SPDX-License-Identifier: GPL-3.0-or-later
// The game's stage pictures as the build drew them into the data folder.

#include "assets/imagepicture.h"
#include "logic/stagecheck.h"
#include "stages/course/courseparser.h"
#include "tests/stages/pictureanalysis.h"
#include "tests/stages/stagegrid.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace zam::test {
namespace {

QString picturePath(int stage)
{
    return QStringLiteral(ZAM_DATA_DIR "/zam-st%1.bmp").arg(stage);
}

Course courseOf(int stage)
{
    std::ostringstream name;
    name << ZAM_COURSE_DIR << "/stage" << (stage < 10 ? "0" : "") << stage << ".course";
    std::ifstream in(name.str());
    EXPECT_TRUE(in.is_open()) << name.str();
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const CourseParse parsed = parseCourse(text);
    EXPECT_TRUE(parsed.ok()) << name.str() << ":" << parsed.errorLine << ": " << parsed.error;
    return parsed.course;
}

StagePicture pictureOf(int stage)
{
    const QImage image(picturePath(stage));
    EXPECT_FALSE(image.isNull()) << picturePath(stage).toStdString();
    return toStagePicture(image);
}

StageGrid gridOf(int stage)
{
    return classify(pictureOf(stage));
}

std::uint32_t little32(const QByteArray &b, int at)
{
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8)
        | (static_cast<std::uint8_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}

class StagePictures : public testing::TestWithParam<int> {};

TEST_P(StagePictures, FileIsA600By400TwentyFourBitBitmap)
{
    QFile file(picturePath(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(54);
    ASSERT_EQ(head.size(), 54);
    EXPECT_EQ(head.left(2), "BM");
    EXPECT_EQ(little32(head, 14), 40u); // BITMAPINFOHEADER
    EXPECT_EQ(little32(head, 18), 600u);
    EXPECT_EQ(little32(head, 22), 400u); // positive: bottom-up
    EXPECT_EQ(little32(head, 28) & 0xFFFF, 24u);
    EXPECT_EQ(little32(head, 30), 0u);
    EXPECT_EQ(file.size(), 54 + 600 * 3 * 400);
}

// The game plays every shipped stage without a word: nothing refused, nothing to warn of.
TEST_P(StagePictures, PassesTheGamesCheckWithNoFinding)
{
    const StageCheck check = checkStage(pictureOf(GetParam()));
    EXPECT_TRUE(check.findings.empty()) << check.details().toStdString();
}

TEST_P(StagePictures, HasOneStartOneGoalAndItsRestsInAWallFrame)
{
    const StageGrid grid = gridOf(GetParam());
    ASSERT_EQ(grid.width, 600);
    ASSERT_EQ(grid.height, 400);
    EXPECT_GT(grid.count(PixelKind::Wall), 0);
    EXPECT_GT(grid.count(PixelKind::Road), 0);
    EXPECT_EQ(piecesOf(grid, PixelKind::Start).size(), 1u);
    EXPECT_EQ(piecesOf(grid, PixelKind::Goal).size(), 1u);
    EXPECT_EQ(static_cast<int>(piecesOf(grid, PixelKind::Rest).size()), courseOf(GetParam()).restCount());
    for (int x = 0; x < grid.width; ++x)
        ASSERT_TRUE(grid.at(x, 0) == PixelKind::Wall && grid.at(x, grid.height - 1) == PixelKind::Wall) << "x " << x;
    for (int y = 0; y < grid.height; ++y)
        ASSERT_TRUE(grid.at(0, y) == PixelKind::Wall && grid.at(grid.width - 1, y) == PixelKind::Wall) << "y " << y;
}

TEST_P(StagePictures, GoalIsReachableOnlyThroughEveryRest)
{
    const StagePicture picture = pictureOf(GetParam());
    ASSERT_FALSE(checkStage(picture).has(StageFinding::Kind::GoalUnreachable));
    for (const auto &rest : piecesOf(classify(picture), PixelKind::Rest))
        EXPECT_TRUE(checkStage(walledOver(picture, rest)).has(StageFinding::Kind::GoalUnreachable))
            << "a way round the rest at " << rest.front().x << "," << rest.front().y;
}

TEST_P(StagePictures, StartAndGoalAreApartAndNotInLineOfSight)
{
    const StagePicture picture = pictureOf(GetParam());
    EXPECT_FALSE(checkStage(picture).has(StageFinding::Kind::StartTouchesGoal));
    EXPECT_FALSE(straightMoveExists(classify(picture)));
}

// The narrowest place between start and goal is as wide as the description's narrowest piece.
TEST_P(StagePictures, NarrowestPassageMatchesTheDescription)
{
    const long long bottleneck = bottleneckClearance(gridOf(GetParam()));
    const int half = courseOf(GetParam()).narrowestRoadWidth() / 2;
    // A disc of radius r fits through exactly when r * r < bottleneck. Slanted pieces land on
    // the pixel grid a little unevenly, hence the pixel of slack either way.
    EXPECT_GT(bottleneck, static_cast<long long>(half - 1) * (half - 1));
    EXPECT_LE(bottleneck, static_cast<long long>(half + 1) * (half + 1));
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePictures, testing::Range(1, ZAM_STAGE_COUNT + 1),
                         [](const testing::TestParamInfo<int> &p) { return "stage" + std::to_string(p.param); });

TEST(StageDifficulty, RoadsNarrowFromStageToStage)
{
    std::vector<long long> bottleneck;
    for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage)
        bottleneck.push_back(bottleneckClearance(gridOf(stage)));

    // Stage 1 lets a disc of radius 19 through everywhere (a road at least 40 px wide); the last
    // stops one of radius 5 somewhere (a passage of 10 px or less).
    EXPECT_GT(bottleneck.front(), 19 * 19);
    EXPECT_LE(bottleneck.back(), 5 * 5);
    for (std::size_t i = 1; i < bottleneck.size(); ++i)
        EXPECT_LT(bottleneck[i], bottleneck[i - 1]) << "stage " << i + 1 << " is no narrower than stage " << i;
}

} // namespace
} // namespace zam::test
