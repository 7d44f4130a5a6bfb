// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "tests/assets/pixelcount.h"

#include <QBitmap>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zam::assets {
namespace {

using test::isPainted;

// The pointer factory under test, the hot spot it should have, and the two colours its pixmap may
// use.
struct Hand {
    const char *name;
    std::function<QCursor()> make;
    QPoint hotSpot;
    QRgb outline;
    QRgb body;
};

// Both hands put the hot spot on the fingertip at (5, 0) and swap colours: surface is
// white-outlined with a black body, button the reverse. The list is built once for all tests.
const std::vector<Hand> &colourHands()
{
    static const std::vector<Hand> hands = {
        {"surface", surfacePointer, QPoint(5, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"button", buttonPointer, QPoint(5, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)},
    };
    return hands;
}

TEST(Pointers, HandsAre32SquareWithTheHotSpotOnTheFingertip)
{
    for (const Hand &hand : colourHands()) {
        SCOPED_TRACE(hand.name);
        const QCursor cursor = hand.make();
        const QImage image = cursor.pixmap().toImage();
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), hand.hotSpot);

        // Nothing above the tip, and the tip no wider than a finger.
        ASSERT_TRUE(isPainted(image.pixel(cursor.hotSpot())));
        // The count runs across the full width, so a stray pixel anywhere on the top row counts
        // against the limit.
        const int topRow = test::countPixels(image, QRect(0, 0, 32, 1), isPainted);
        EXPECT_GE(topRow, 1);
        EXPECT_LE(topRow, 4);
        // The window spans two pixels each side of the tip, x 3 to 7 for a tip at (5, 0). Matching
        // the row total means every painted top-row pixel lies in it.
        EXPECT_EQ(test::countPixels(image, QRect(cursor.hotSpot().x() - 2, 0, 5, 1), isPainted),
                  topRow);
    }
}

TEST(Pointers, HandsHaveTheirOutlineAndBodyColours)
{
    for (const Hand &hand : colourHands()) {
        SCOPED_TRACE(hand.name);
        const QImage image = hand.make().pixmap().toImage();
        const QPoint tip = hand.hotSpot;
        EXPECT_EQ(image.pixel(tip), hand.outline | 0xFF000000u);
        EXPECT_EQ(image.pixel(tip + QPoint(0, 3)), hand.body | 0xFF000000u);

        const int outline = test::countPixels(image, image.rect(), test::isOpaque(hand.outline));
        const int body = test::countPixels(image, image.rect(), test::isOpaque(hand.body));
        const int painted = test::countPixels(image, image.rect(), isPainted);
        // Every painted pixel must be one of the two colours; a blended or third colour leaves the
        // sum short.
        EXPECT_EQ(outline + body, painted) << "only the two colours";
        EXPECT_GT(body, outline) << "a hand, not a wire frame";
    }
}

TEST(Pointers, MapHandInvertsInsideABlackOutline)
{
    const QCursor cursor = mapPointer();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(4, 0));

    // QBitmap keeps set bits as black.
    const QImage bitmap = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bitmap.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    // A grey under 128, which is black after the conversion, counts as a set bit.
    const auto bit = [](const QImage &image, QPoint p) { return qGray(image.pixel(p)) < 128; };

    // For a bitmap cursor, bit with mask draws black, bit without mask inverts the screen, and
    // mask without bit draws white.
    int black = 0, inverted = 0, undefined = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool b = bit(bitmap, {x, y});
            const bool m = bit(mask, {x, y});
            black += b && m;
            inverted += b && !m;
            undefined += !b && m; // white: the hand has none
        }
    }
    EXPECT_TRUE(bit(bitmap, cursor.hotSpot()) && bit(mask, cursor.hotSpot())) << "tip on the outline";
    EXPECT_EQ(undefined, 0);
    // More inverting pixels than black ones means a thin black outline around an inverting body.
    EXPECT_GT(inverted, black);
    EXPECT_GT(black, 0);

    // The same hand as the others, one pixel further left.
    const QImage button = buttonPointer().pixmap().toImage();
    for (int y = 0; y < 32; ++y) {
        // x stops at 30 so x + 1 stays inside. Map column x is checked against button column x +
        // 1, which matches its hot spot at 4 against their 5.
        for (int x = 0; x + 1 < 32; ++x)
            ASSERT_EQ(bit(bitmap, {x, y}), isPainted(button.pixel(x + 1, y))) << x << "," << y;
    }
}

TEST(Pointers, MouseIconPointerShowsTheGameIconAroundItsMiddle)
{
    const QCursor cursor = mouseIconPointer();
    const QImage pointer = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // Both images go to ARGB32 so they are compared in one format.
    const QImage icon = gameIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(pointer.size(), QSize(32, 32));
    EXPECT_EQ(pointer, icon);
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
}

} // namespace
} // namespace zam::assets
