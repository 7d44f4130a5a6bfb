// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/bmpfile.h"

#include "logic/colour.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zam {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint32_t read16(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

// Three pixels a row make nine bytes, so each row needs three bytes of padding.
StagePicture threeByTwo()
{
    StagePicture p(3, 2, colours::black);
    p.paint({0, 0}, colours::blue);
    p.paint({1, 0}, colours::red);
    p.paint({2, 0}, 0x123456);
    p.paint({0, 1}, colours::lightGrey);
    p.paint({2, 1}, colours::green);
    return p;
}

TEST(BmpFile, HeaderIsTwentyFourBitBottomUp)
{
    const auto bytes = encodeBmp(threeByTwo());
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(read32(bytes, 2), bytes.size());
    EXPECT_EQ(read32(bytes, 6), 0u);    // reserved
    EXPECT_EQ(read32(bytes, 10), 54u);  // pixels follow the headers
    EXPECT_EQ(read32(bytes, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(read32(bytes, 18), 3u);
    EXPECT_EQ(read32(bytes, 22), 2u);   // positive height: bottom row first
    EXPECT_EQ(read16(bytes, 26), 1u);
    EXPECT_EQ(read16(bytes, 28), 24u);
    EXPECT_EQ(read32(bytes, 30), 0u);   // no compression
    EXPECT_EQ(read32(bytes, 34), 24u);
    EXPECT_EQ(read32(bytes, 38), 2835u); // 72 dpi both ways
    EXPECT_EQ(read32(bytes, 42), 2835u);
    EXPECT_EQ(read32(bytes, 46), 0u);    // no palette
    EXPECT_EQ(read32(bytes, 50), 0u);
}

// The title is 600 wide: rows that fill whole words get no padding.
TEST(BmpFile, RowsOfWholeWordsAreNotPadded)
{
    StagePicture picture(4, 3, colours::white);
    picture.paint({3, 2}, colours::blue);
    const auto bytes = encodeBmp(picture);
    ASSERT_EQ(bytes.size(), 54u + 3 * 12);
    EXPECT_EQ(read32(bytes, 34), 36u);
    // Bottom row first, so its last pixel ends the first row of pixel bytes.
    EXPECT_EQ(bytes[54 + 9], 0xFF);
    EXPECT_EQ(bytes[54 + 10], 0);
    EXPECT_EQ(bytes[54 + 11], 0);
    EXPECT_EQ(bytes[54 + 12], 0xFF); // next row starts at once
}

TEST(BmpFile, RowsAreBottomUpBlueGreenRedAndPadded)
{
    const auto bytes = encodeBmp(threeByTwo());
    const std::vector<std::uint8_t> bottomRow(bytes.begin() + 54, bytes.begin() + 66);
    const std::vector<std::uint8_t> topRow(bytes.begin() + 66, bytes.end());
    EXPECT_EQ(bottomRow, (std::vector<std::uint8_t>{0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0}));
    EXPECT_EQ(topRow, (std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0, 0xFF, 0x12, 0x34, 0x56, 0, 0, 0}));
}

TEST(BmpFile, QtReadsBackTheExactColours)
{
    const StagePicture picture = threeByTwo();
    const auto bytes = encodeBmp(picture);
    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"));
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu, toQtRgb(picture.at({x, y}))) << x << "," << y;
}

} // namespace
} // namespace zam
