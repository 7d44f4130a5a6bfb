// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/textpicture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zam::test {

// Maps one legend character to its colour. Any other character throws invalid_argument naming it.
Colour legendColour(char c)
{
    switch (c) {
    case '#': return colours::black;
    case '.': return colours::lightGrey;
    case 'r': return colours::green;
    case 's': return colours::blue;
    case 'g': return colours::red;
    case 'w': return colours::white;
    default: throw std::invalid_argument(std::string("no such pixel in the legend: ") + c);
    }
}

// The width comes from the first row, and every row must match it or "ragged picture" is thrown.
// No rows give a 0 by 0 picture. Every pixel is painted from the legend, so the black fill never
// shows.
StagePicture textPicture(const std::vector<const char *> &rows)
{
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(std::strlen(rows.front())) : 0;
    StagePicture picture(width, height, colours::black);
    for (int y = 0; y < height; ++y) {
        if (static_cast<int>(std::strlen(rows[static_cast<std::size_t>(y)])) != width)
            throw std::invalid_argument("ragged picture");
        for (int x = 0; x < width; ++x)
            picture.paint({x, y}, legendColour(rows[static_cast<std::size_t>(y)][x]));
    }
    return picture;
}

StagePicture textStage(const std::vector<const char *> &rows)
{
    const StagePicture drawn = textPicture(rows);
    // The drawing is copied into the top-left of a 600 by 400 black picture. Anything beyond
    // either edge is dropped, and the rest stays black.
    StagePicture stage(600, 400, colours::black);
    for (int y = 0; y < std::min(drawn.height(), stage.height()); ++y)
        for (int x = 0; x < std::min(drawn.width(), stage.width()); ++x)
            stage.paint({x, y}, drawn.at({x, y}));
    return stage;
}

} // namespace zam::test
