// SPDX-License-Identifier: GPL-3.0-or-later
// After a run the fresh picture differs from the shown one only where the trail went: only those
// tiles are taken over and drawn again.
#include "logic/stagepicture.h"
#include "tests/logic/gamefixture.h"

#include <gtest/gtest.h>

#include <vector>

using zam::Colour;
using zam::StagePicture;
namespace colours = zam::colours;

namespace {

struct ChangeCase {
    const char *name;
    std::vector<QPoint> painted; // white pixels on the shown picture
    std::vector<QRect> areas;    // where it differs from the fresh one
};

void PrintTo(const ChangeCase &c, std::ostream *os) { *os << c.name; }

class PictureChanges : public ::testing::TestWithParam<ChangeCase> {};

// 600 × 100: the right column of tiles is 600 - 592 = 8 pixels wide.
TEST_P(PictureChanges, AreWholeTilesJoinedAlongARow)
{
    const StagePicture fresh(600, 100, colours::lightGrey);
    StagePicture shown = fresh;
    for (QPoint p : GetParam().painted)
        shown.paint(p, colours::white);

    const auto areas = shown.changedAreas(fresh, 600 * 100);
    ASSERT_TRUE(areas);
    EXPECT_EQ(*areas, GetParam().areas);

    for (const QRect &area : *areas)
        shown.copyArea(fresh, area);
    EXPECT_EQ(shown, fresh) << "taking the areas over gives the fresh picture";
}

INSTANTIATE_TEST_SUITE_P(, PictureChanges, ::testing::Values(
    ChangeCase{"Unchanged", {}, {}},
    ChangeCase{"OnePixel", {{17, 33}}, {QRect(16, 32, 16, 16)}},
    ChangeCase{"ATileCorner", {{0, 0}, {15, 15}}, {QRect(0, 0, 16, 16)}},
    ChangeCase{"NeighboursJoin", {{15, 5}, {16, 5}, {40, 6}}, {QRect(0, 0, 48, 16)}},
    ChangeCase{"AGapSplits", {{1, 1}, {40, 1}}, {QRect(0, 0, 16, 16), QRect(32, 0, 16, 16)}},
    ChangeCase{"RowsApart", {{1, 1}, {1, 17}}, {QRect(0, 0, 16, 16), QRect(0, 16, 16, 16)}},
    ChangeCase{"TheNarrowLastColumn", {{599, 99}}, {QRect(592, 96, 8, 4)}},
    ChangeCase{"AcrossTheWholeWidth", {{0, 50}, {599, 50}, {300, 50}},
               {QRect(0, 48, 16, 16), QRect(288, 48, 16, 16), QRect(592, 48, 8, 16)}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(PictureChangesLimits, TooMuchChangedOrAnotherSizeIsNoList)
{
    const StagePicture fresh(64, 64, colours::lightGrey);
    StagePicture shown = fresh;
    shown.paint({0, 0}, colours::white);
    shown.paint({63, 63}, colours::white);
    EXPECT_TRUE(shown.changedAreas(fresh, 512)) << "two tiles: 512 pixels";
    EXPECT_FALSE(shown.changedAreas(fresh, 511));
    EXPECT_FALSE(shown.changedAreas(StagePicture(64, 65, colours::lightGrey), 64 * 65));
    EXPECT_FALSE(StagePicture().changedAreas(fresh, 64 * 64));
}

} // namespace

// What the window is told after a run: the tiles of the trail, not a whole picture.
TEST_F(GameFixture, AfterARunOnlyTheTrailsTilesAreDrawnAgain)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    game.moveOnMap(road2);
    const int picturesBefore = view.picturesShown;
    view.changedAreas.clear();
    game.moveOnMap(wall);

    EXPECT_EQ(view.picturesShown, picturesBefore) << "the same picture, its trail wiped";
    EXPECT_EQ(view.changedAreas, (std::vector{QRect(0, 0, 16, 16), QRect(wall, QSize(1, 1))}))
        << "the trail's tile, then the wall pixel the run ended on";
    EXPECT_EQ(view.whitePixels(), 1);
    EXPECT_EQ(view.picture().at(wall), colours::white);
}

TEST_F(GameFixture, APictureRedrawnSinceIsShownWhole)
{
    toStageOne();
    game.pressOnMap(start);
    game.moveOnMap(road);
    // The player draws another stage 1 while it is being played.
    pictures.pictures[1] = StagePicture(600, 400, colours::lightGrey);
    for (int y = 1; y < 399; ++y) {
        pictures.pictures[1].paint({0, y}, colours::blue);
        pictures.pictures[1].paint({599, y}, colours::red);
    }
    const int picturesBefore = view.picturesShown;
    game.moveOnMap(wall);

    EXPECT_EQ(view.picturesShown, picturesBefore + 1);
    EXPECT_EQ(view.picture().at({300, 200}), colours::lightGrey);
}
