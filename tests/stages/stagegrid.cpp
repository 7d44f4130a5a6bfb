// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/stages/stagegrid.h"

#include "tests/common/textpicture.h"

#include <algorithm>

namespace zam::test {

// Scans rows from the top and each row left to right, so the pixels come in the same order as
// kinds; an empty result means no pixel of that kind.
std::vector<Pixel> StageGrid::pixelsOf(PixelKind kind) const
{
    std::vector<Pixel> found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) == kind)
                found.push_back({x, y});
    return found;
}

int StageGrid::count(PixelKind kind) const
{
    return static_cast<int>(std::ranges::count(kinds, kind));
}

StageGrid classify(const StagePicture &picture)
{
    StageGrid grid{picture.width(), picture.height(), {}};
    grid.kinds.reserve(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
    // Pushing row by row from the top, left to right, keeps kinds in the order index(x, y) reads,
    // y * width + x.
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            grid.kinds.push_back(pixelKindOf(picture.at({x, y})));
    return grid;
}

StageGrid gridFromRows(const std::vector<const char *> &rows)
{
    return classify(textPicture(rows));
}

} // namespace zam::test
