// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/stagepicture.h"

#include <algorithm>

namespace zam {

StagePicture::StagePicture(int width, int height, Colour fill)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000u | toQtRgb(fill))
{
}

StagePicture StagePicture::fromQtRgb32(int width, int height, const std::uint32_t *firstRow,
                                       qsizetype wordsPerRow)
{
    StagePicture picture(width, height, colours::black);
    for (int y = 0; y < picture.height_; ++y) {
        const std::uint32_t *row = firstRow + static_cast<std::ptrdiff_t>(y) * wordsPerRow;
        std::transform(row, row + picture.width_, picture.pixels_.begin() + static_cast<std::ptrdiff_t>(y) * picture.width_,
                       [](std::uint32_t word) { return 0xFF000000u | word; });
    }
    return picture;
}

} // namespace zam
