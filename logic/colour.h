// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zam {

// A 24-bit colour packed as 0x00BBGGRR: red in the lowest byte, blue in the third.
// Stage pictures are compared against these values exactly, all 24 bits.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour blue = 0xFF0000;
inline constexpr Colour red = 0x0000FF;
inline constexpr Colour green = 0x00FF00;
inline constexpr Colour black = 0x000000;
inline constexpr Colour white = 0xFFFFFF;
inline constexpr Colour lightGrey = 0xC0C0C0;
} // namespace colours

// Qt keeps colours as 0xRRGGBB; the game's values have red and blue swapped.
constexpr std::uint32_t toQtRgb(Colour c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr Colour fromQtRgb(std::uint32_t rgb)
{
    return toQtRgb(rgb & 0xFFFFFFu);
}

} // namespace zam
