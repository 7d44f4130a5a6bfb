#pragma once

#include "colour.h"

#include <vector>

namespace zam {

// A picture in the game's colour values, row by row from the top.
struct StagePicture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    StagePicture(int w, int h, Colour fill)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)
    {
    }

    Colour at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels[index(x, y)] = c; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

} // namespace zam
