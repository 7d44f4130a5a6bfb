// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "tests/assets/pixelcount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace zam::assets {
namespace {

// A name for the trace, how to make the icon, and each size it must offer and that is checked as a
// square picture.
struct Icon {
    const char *name;
    std::function<QIcon()> make;
    std::vector<int> sizes;
};

const std::vector<Icon> &icons()
{
    // Built once on first use; both tests and the palette test walk the same list.
    static const std::vector<Icon> all = {
        {"game", gameIcon, {16, 32, 48, 64, 128}},
        {"version window", versionWindowIcon, {16, 32}},
    };
    return all;
}

TEST(Icons, ComeInTheirSizes)
{
    for (const Icon &icon : icons()) {
        SCOPED_TRACE(icon.name);
        const QList<QSize> available = icon.make().availableSizes();
        // Each listed size must be on offer; further sizes are allowed.
        for (const int size : icon.sizes)
            EXPECT_TRUE(available.contains(QSize(size, size))) << size;
    }
}

TEST(Icons, EverySizeIsAPictureNotABlank)
{
    for (const Icon &icon : icons()) {
        for (const int size : icon.sizes) {
            SCOPED_TRACE(testing::Message() << icon.name << " " << size);
            const QImage image = icon.make().pixmap(QSize(size, size)).toImage();
            // A fatal check, so the counts below are never taken on a picture of the wrong size.
            ASSERT_EQ(image.size(), QSize(size, size));
            const int painted = test::countPixels(image, image.rect(), test::isPainted);
            // For 16 pixels that is more than 85 of 256 painted, and fewer than all 256, so some
            // pixel is less than half opaque.
            EXPECT_GT(painted, size * size / 3);
            EXPECT_LT(painted, size * size);
        }
    }
}

// The main window's icon is decoded on another thread at start, then made into the icon.
TEST(Icons, TheGameIconFromItsDecodedPicturesIsTheGameIcon)
{
    const QIcon fromFiles = gameIcon();
    const QIcon fromImages = gameIconFrom(gameIconImages());
    EXPECT_EQ(fromImages.availableSizes(), fromFiles.availableSizes());
    // 24, 100 and 256 are not among the listed sizes, so scaled pictures must match too, not just
    // the stored ones.
    for (const int size : {16, 24, 32, 48, 64, 100, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(fromImages.pixmap(QSize(size, size)).toImage(), fromFiles.pixmap(QSize(size, size)).toImage());
    }
}

// The sixteen colours of the classic desktop palette.
constexpr std::array<QRgb, 16> classic16{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

TEST(Icons, SmallSizesUseOnlySixteenColoursAndHardEdges)
{
    for (const Icon &icon : icons()) {
        for (const int size : {16, 32}) {
            SCOPED_TRACE(testing::Message() << icon.name << " " << size);
            // Converted to one format for every size, so each pixel is read the same way before
            // its alpha and colour are tested.
            const QImage image = icon.make().pixmap(QSize(size, size)).toImage().convertToFormat(
                QImage::Format_ARGB32);
            const auto offPalette = [](QRgb p) {
                const bool opaque = qAlpha(p) == 255;
                const bool clear = qAlpha(p) == 0;
                // A pixel passes only when fully clear or fully opaque in one of the sixteen
                // colours, alpha masked off before the lookup; a half-clear edge pixel fails.
                return !(clear || (opaque && std::ranges::count(classic16, p & 0xFFFFFFu) == 1));
            };
            EXPECT_EQ(test::countPixels(image, image.rect(), offPalette), 0);
        }
    }
}

} // namespace
} // namespace zam::assets
