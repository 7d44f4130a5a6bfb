// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/pixelkind.h"
#include "logic/stagepicture.h"

#include <vector>

namespace zam::test {

struct Pixel {
    int x = 0;
    int y = 0;
};

// A stage picture as the kinds of its pixels, for the measuring tools only the tests need.
struct StageGrid {
    int width = 0;
    int height = 0;
    std::vector<PixelKind> kinds; // row by row from the top

    PixelKind at(int x, int y) const { return kinds[index(x, y)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    std::vector<Pixel> pixelsOf(PixelKind kind) const;
    int count(PixelKind kind) const;
};

// Sorts the pixels by their exact colour, all 24 bits, as the game does.
StageGrid classify(const StagePicture &picture);

// A grid drawn as text in the tests' one legend (textpicture.h). For small cases in tests.
StageGrid gridFromRows(const std::vector<const char *> &rows);

} // namespace zam::test
