// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "tests/assets/pixelcount.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zam::assets {
namespace {

using test::isPainted;

struct Picture {
    const char *name;
    std::function<QPixmap()> make;
    QSize size;
};

TEST(ButtonPictures, FitTheirButtonsWithRoomForTheBevel)
{
    const std::vector<Picture> pictures = {
        {"left triangle", leftTriangle, QSize(25, 25)},
        {"right triangle", rightTriangle, QSize(25, 25)},
        {"bent arrow", bentArrow, QSize(150, 28)},
    };
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.name);
        const QImage image = p.make().toImage();
        EXPECT_EQ(image.size(), p.size);
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_GT(test::countPixels(image, image.rect(), isPainted), image.width() * image.height() / 5);
        // The button's own face shows at the corners.
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
            EXPECT_FALSE(isPainted(image.pixel(corner)));
    }
}

// Painted pixels in each column, left to right.
std::vector<int> columnHeights(const QImage &image)
{
    std::vector<int> heights;
    for (int x = 0; x < image.width(); ++x)
        heights.push_back(test::countPixels(image, QRect(x, 0, 1, image.height()), isPainted));
    return heights;
}

TEST(ButtonPictures, TrianglesNarrowToATipOnTheSideTheyPointTo)
{
    const std::vector<std::pair<Picture, bool>> cases = {
        {{"left triangle", leftTriangle, {}}, true},
        {{"right triangle", rightTriangle, {}}, false},
    };
    for (const auto &[picture, pointsLeft] : cases) {
        SCOPED_TRACE(picture.name);
        const QImage image = picture.make().toImage();
        std::vector<int> heights = columnHeights(image);
        std::erase(heights, 0);
        ASSERT_GE(heights.size(), 15u);

        const int tip = pointsLeft ? heights.front() : heights.back();
        const int base = pointsLeft ? heights.back() : heights.front();
        EXPECT_GE(base, 20);
        EXPECT_LE(tip * 4, base);

        // The tip sits halfway down.
        const int tipColumn = pointsLeft ? 0 : image.width() - 1;
        int x = tipColumn;
        while (test::countPixels(image, QRect(x, 0, 1, image.height()), isPainted) == 0)
            x += pointsLeft ? 1 : -1;
        int top = 0;
        while (!isPainted(image.pixel(x, top)))
            ++top;
        EXPECT_NEAR(top + tip / 2.0, image.height() / 2.0, 2.0);
    }
}

// Runs of painted pixels down one column.
int runsDown(const QImage &image, int x)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool painted = isPainted(image.pixel(x, y));
        if (painted && !inside)
            ++runs;
        inside = painted;
    }
    return runs;
}

TEST(ButtonPictures, BentArrowGoesOutAndComesBackWithAHead)
{
    const QImage image = bentArrow().toImage();
    const std::vector<int> heights = columnHeights(image);
    const int middle = image.width() / 2;

    // Two shafts side by side along most of its length ...
    for (const int x : {middle - 30, middle, middle + 30})
        EXPECT_EQ(runsDown(image, x), 2) << "column " << x;

    // ... joined by the bend at one end, so one solid run close to it ...
    int bend = image.width() - 1;
    while (heights[static_cast<std::size_t>(bend)] == 0)
        --bend;
    EXPECT_EQ(runsDown(image, bend - 2), 1);

    // ... and a head at the other, taller than the two shafts together.
    const int head = *std::max_element(heights.begin(), heights.begin() + image.width() / 5);
    EXPECT_GT(head, heights[static_cast<std::size_t>(middle)]);
}

} // namespace
} // namespace zam::assets
