// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"

#include <cstdint>

namespace zam {

// What a pixel of a stage picture means, named for normal mode: in reverse mode the blue start
// is the goal and the red goal the start. Other is any colour outside the five, which a run
// treats as road but a stage picture is not meant to hold.
enum class PixelKind : std::uint8_t { Wall, Road, Rest, Start, Goal, Other };

constexpr PixelKind pixelKindOf(Colour c)
{
    switch (c) {
    case colours::black: return PixelKind::Wall;
    case colours::lightGrey: return PixelKind::Road;
    case colours::green: return PixelKind::Rest;
    case colours::blue: return PixelKind::Start;
    case colours::red: return PixelKind::Goal;
    default: return PixelKind::Other;
    }
}

// The pixels a course is drawn to be run over, from start to goal.
constexpr bool walkable(PixelKind kind)
{
    return kind == PixelKind::Road || kind == PixelKind::Rest || kind == PixelKind::Start || kind == PixelKind::Goal;
}

} // namespace zam
