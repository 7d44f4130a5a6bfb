// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zam {

// The stage picture a run is played on, held by the game itself: every judgement reads it here
// and the trail is painted into it. The window shows these very pixels; they are kept as Qt's
// RGB32 words (0xFFRRGGBB) so that it can do so without a copy.
class StagePicture {
public:
    StagePicture() = default;
    StagePicture(int width, int height, Colour fill);
    // Rows of RGB32 words, as a QImage of Format_RGB32 holds them.
    static StagePicture fromQtRgb32(int width, int height, const std::uint32_t *firstRow,
                                    qsizetype wordsPerRow);

    int width() const { return width_; }
    int height() const { return height_; }
    QSize size() const { return {width_, height_}; }
    QRect rect() const { return {0, 0, width_, height_}; }
    bool contains(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width_ && p.y() < height_; }

    // Outside the picture is wall: leaving the picture ends a run, whichever way it happens.
    Colour at(QPoint p) const
    {
        return contains(p) ? fromQtRgb(pixels_[index(p)]) : colours::black;
    }
    // A point outside the picture is not painted.
    void paint(QPoint p, Colour colour)
    {
        if (contains(p)) {
            pixels_[index(p)] = 0xFF000000u | toQtRgb(colour);
            digest_ = 0;
        }
    }

    const std::uint32_t *qtRgb32() const { return pixels_.data(); }
    // One row of RGB32 words, for writers that go through the picture row by row.
    std::span<const std::uint32_t> qtRgb32Row(int y) const
    {
        return {pixels_.data() + index({0, y}), static_cast<std::size_t>(width_)};
    }

    // The areas where `fresh`, a picture of this size, differs from this one, as rectangles of
    // whole 16-pixel tiles; nothing when more than `most` pixels would have to be drawn again.
    // Back on a picture after a run only the trail differs, and only it need be drawn again.
    std::optional<std::vector<QRect>> changedAreas(const StagePicture &fresh, qsizetype most) const;
    // Takes `fresh`'s pixels in `area`.
    void copyArea(const StagePicture &fresh, QRect area);

    // FNV-1a (64 bits) over the size and the pixel words, never 0. Worked out once and kept
    // with the picture, its copies included, until it is painted on.
    quint64 digest() const;

    bool operator==(const StagePicture &other) const
    {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    std::size_t index(QPoint p) const
    {
        return static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(p.x());
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    mutable quint64 digest_ = 0; // 0: not worked out since the last change
};

} // namespace zam
