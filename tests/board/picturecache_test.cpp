// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/picturecache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using zam::StagePicture;
using zam::board::PictureCache;

namespace {

StagePicture onePixel(std::uint32_t rgb)
{
    const std::vector<std::uint32_t> pixels{rgb};
    return StagePicture::fromQtRgb32(1, 1, pixels.data(), 1);
}

} // namespace

TEST(PictureCache, DecodesAPictureOnceAndKeepsTheLatestUsed)
{
    PictureCache cache(2);
    int loads = 0;
    const auto load = [&](std::uint32_t rgb) {
        return [&loads, rgb]() -> std::optional<StagePicture> {
            ++loads;
            return onePixel(rgb);
        };
    };
    const auto first = cache.get(QStringLiteral("p"), 1, load(0x0000ff));
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.get(QStringLiteral("p"), 1, load(0xff0000)), first);
    EXPECT_EQ(loads, 1);

    cache.get(QStringLiteral("p"), 2, load(0x00ff00));
    cache.get(QStringLiteral("p"), 1, load(0x0000ff)); // used again: stage 2 is now the oldest
    cache.get(QStringLiteral("q"), 1, load(0xffffff)); // one too many: stage 2 goes
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(cache.get(QStringLiteral("p"), 1, load(0x0000ff)), first);
    EXPECT_EQ(loads, 3);
    cache.get(QStringLiteral("p"), 2, load(0x00ff00));
    EXPECT_EQ(loads, 4);
}

TEST(PictureCache, KeepsNothingThatCouldNotBeHad)
{
    PictureCache cache(4);
    int loads = 0;
    EXPECT_FALSE(cache.get(QStringLiteral("p"), 1, [&]() -> std::optional<StagePicture> {
        ++loads;
        return std::nullopt;
    }));
    EXPECT_TRUE(cache.get(QStringLiteral("p"), 1, [&]() -> std::optional<StagePicture> {
        ++loads;
        return onePixel(0);
    }));
    EXPECT_EQ(loads, 2);
}
