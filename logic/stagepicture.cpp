// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/stagepicture.h"

#include <algorithm>

namespace zam {

// A negative size clamps to 0, giving an empty picture; the alpha byte is set to FF so equality
// and the digest never depend on it.
StagePicture::StagePicture(int width, int height, Colour fill)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000u | toQtRgb(fill))
{
}

StagePicture StagePicture::fromQtRgb32(int width, int height, const std::uint32_t *firstRow,
                                       qsizetype wordsPerRow)
{
    // Filled with black first, then every pixel is overwritten row by row below.
    StagePicture picture(width, height, colours::black);
    for (int y = 0; y < picture.height_; ++y) {
        // wordsPerRow may exceed the width when the source pads its rows; only the first width_
        // words of each row are taken.
        const std::uint32_t *row = firstRow + static_cast<std::ptrdiff_t>(y) * wordsPerRow;
        std::transform(row, row + picture.width_, picture.pixels_.begin() + static_cast<std::ptrdiff_t>(y) * picture.width_,
                       [](std::uint32_t word) { return 0xFF000000u | word; });
    }
    return picture;
}

std::optional<std::vector<QRect>> StagePicture::changedAreas(const StagePicture &fresh, qsizetype most) const
{
    constexpr int tile = 16;
    if (fresh.size() != size())
        return std::nullopt;
    std::vector<QRect> areas;
    qsizetype pixels = 0;
    const auto tileDiffers = [&](int left, int top, int columns, int rows) {
        for (int y = top; y < top + rows; ++y) {
            const auto mine = qtRgb32Row(y).subspan(static_cast<std::size_t>(left), static_cast<std::size_t>(columns));
            const auto theirs = fresh.qtRgb32Row(y).subspan(static_cast<std::size_t>(left), static_cast<std::size_t>(columns));
            if (!std::ranges::equal(mine, theirs))
                return true;
        }
        return false;
    };
    for (int top = 0; top < height_; top += tile) {
        const int rows = std::min(tile, height_ - top);
        // Neighbouring tiles of a row join into one rectangle: fewer, wider repaints.
        std::optional<int> runFrom;
        // Runs one tile past the right edge, where differs is false, so a run still open there is
        // closed: for a width of 600, left reaches 608 and ends the rectangle at 600.
        for (int left = 0; left < width_ + tile; left += tile) {
            const bool differs = left < width_ && tileDiffers(left, top, std::min(tile, width_ - left), rows);
            if (differs && !runFrom)
                runFrom = left;
            if (!differs && runFrom) {
                const QRect area(*runFrom, top, std::min(left, width_) - *runFrom, rows);
                pixels += static_cast<qsizetype>(area.width()) * area.height();
                // The budget is checked as each rectangle closes, and going over gives nothing
                // rather than a partial list.
                if (pixels > most)
                    return std::nullopt;
                areas.push_back(area);
                runFrom.reset();
            }
        }
    }
    return areas;
}

void StagePicture::copyArea(const StagePicture &fresh, QRect area)
{
    // Clipped to both pictures, so rows and columns outside either one are never read or written.
    area &= rect() & fresh.rect();
    if (!area.isEmpty())
        digest_ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto from = fresh.qtRgb32Row(y).subspan(static_cast<std::size_t>(area.left()), static_cast<std::size_t>(area.width()));
        std::ranges::copy(from, pixels_.begin() + static_cast<std::ptrdiff_t>(index({area.left(), y})));
    }
}

quint64 StagePicture::digest() const
{
    // The same on every machine and every run, as a saved ghost needs (Qt's own hash is seeded
    // afresh in each process). It only tells one picture from another.
    if (digest_ != 0)
        return digest_;
    constexpr quint64 prime = 1099511628211ULL;
    quint64 digest = 14695981039346656037ULL;
    const auto mix = [&digest](quint64 word) {
        digest ^= word;
        digest *= prime;
    };
    // The size goes in first, so the same six words laid out as 2×3 and as 3×2 give different
    // digests.
    mix(static_cast<quint64>(width_));
    mix(static_cast<quint64>(height_));
    for (std::uint32_t word : pixels_)
        mix(word);
    // 0 marks a digest not yet worked out, so a sum that comes to 0 is kept as 1.
    digest_ = digest == 0 ? 1 : digest;
    return digest_;
}

} // namespace zam
