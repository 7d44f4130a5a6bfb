// SPDX-License-Identifier: GPL-3.0-or-later
// Where runs ended, gathered into a grid the player reads at a glance.
#include "logic/history/heatmap.h"

#include <gtest/gtest.h>

#include <vector>

using zam::HeatMap;

namespace {

constexpr QSize picture{600, 400};

std::vector<QPoint> repeated(QPoint p, int times) { return std::vector<QPoint>(static_cast<std::size_t>(times), p); }

std::vector<QPoint> operator+(std::vector<QPoint> a, const std::vector<QPoint> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(HeatMap, IsHottestWhereMostRunsEndedAndColdFarFromEveryEnd)
{
    // Three runs ended near (125, 85), one at (400, 300).
    const auto points = repeated({125, 85}, 2) + repeated({128, 88}, 1) + repeated({400, 300}, 1);
    const HeatMap heat(points, picture);

    ASSERT_EQ(heat.columns(), 60);
    ASSERT_EQ(heat.rows(), 40);
    EXPECT_DOUBLE_EQ(heat.atPoint({125, 85}), 1.0);
    double hottest = 0;
    QPoint hottestCell;
    for (int row = 0; row < heat.rows(); ++row)
        for (int column = 0; column < heat.columns(); ++column)
            if (heat.at(column, row) > hottest) {
                hottest = heat.at(column, row);
                hottestCell = {column, row};
            }
    EXPECT_EQ(hottestCell, QPoint(12, 8));
    EXPECT_GT(heat.atPoint({400, 300}), 0.0);
    EXPECT_LT(heat.atPoint({400, 300}), heat.atPoint({125, 85}));
    EXPECT_EQ(heat.atPoint({300, 200}), 0.0) << "far from every end";
    EXPECT_EQ(heat.atPoint({5, 395}), 0.0);
}

// The blur spreads an end over its neighbours, fading, and stops a fixed distance away.
TEST(HeatMap, ALoneEndWarmsItsNeighboursFadingAndNoFurther)
{
    const auto points = repeated({305, 205}, 1);
    const HeatMap heat(points, picture, 10, 2);
    EXPECT_DOUBLE_EQ(heat.at(30, 20), 1.0);
    EXPECT_GT(heat.at(31, 20), 0.0);
    EXPECT_LT(heat.at(31, 20), heat.at(30, 20));
    EXPECT_GT(heat.at(32, 22), 0.0);
    EXPECT_LT(heat.at(32, 22), heat.at(31, 21));
    for (const QPoint beyond : {QPoint(33, 20), QPoint(27, 20), QPoint(30, 23), QPoint(30, 17), QPoint(33, 23)})
        EXPECT_EQ(heat.at(beyond.x(), beyond.y()), 0.0) << beyond.x() << "," << beyond.y();
}

TEST(HeatMap, PointsOffThePictureCountNowhere)
{
    const auto off = repeated({-1, 50}, 5) + repeated({600, 50}, 5) + repeated({50, 400}, 5) + repeated({50, -3}, 5);
    const HeatMap none(off, picture);
    for (int row = 0; row < none.rows(); ++row)
        for (int column = 0; column < none.columns(); ++column)
            ASSERT_EQ(none.at(column, row), 0.0) << column << "," << row;

    // Nor do they take the hottest place from a single end on the picture.
    const HeatMap one(off + repeated({599, 399}, 1), picture);
    EXPECT_DOUBLE_EQ(one.atPoint({599, 399}), 1.0);
    EXPECT_EQ(one.atPoint({5, 55}), 0.0);
}

TEST(HeatMap, CellsCoverThePictureAndStopAtItsEdge)
{
    const HeatMap heat({}, QSize(95, 40), 10, 1);
    EXPECT_EQ(heat.columns(), 10);
    EXPECT_EQ(heat.rows(), 4);
    EXPECT_EQ(heat.cellArea(9, 3), QRect(90, 30, 5, 10));
    EXPECT_EQ(heat.atPoint({94, 39}), 0.0);
}

// The history gives each cell's corner and how many ended in it: the same map as the runs one by one.
TEST(HeatMap, FromCountedPlacesIsTheSameAsFromEachRun)
{
    const HeatMap eachRun(repeated({125, 85}, 3) + repeated({400, 300}, 1) + repeated({-3, 5}, 2), picture);
    const std::vector<zam::CountedPoint> counted{{{120, 80}, 3}, {{400, 300}, 1}, {{-10, 0}, 2}, {{10, 10}, 0}};
    const HeatMap fromCounts = HeatMap::ofCounts(counted, picture);
    for (int row = 0; row < eachRun.rows(); ++row)
        for (int column = 0; column < eachRun.columns(); ++column)
            ASSERT_DOUBLE_EQ(fromCounts.at(column, row), eachRun.at(column, row)) << column << ", " << row;
    EXPECT_DOUBLE_EQ(fromCounts.atPoint({125, 85}), 1.0);
}
