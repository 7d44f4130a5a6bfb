// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>

namespace zam::assets::test {

// How many pixels of the picture, inside the rectangle, pass the test.
inline int countPixels(const QImage &picture, const QRect &area,
                       const std::function<bool(QRgb)> &test)
{
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (test(picture.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

inline std::function<bool(QRgb)> isColour(QRgb rgb)
{
    return [rgb](QRgb pixel) { return (pixel & 0xFFFFFFu) == (rgb & 0xFFFFFFu); };
}

// The colour, fully opaque.
inline std::function<bool(QRgb)> isOpaque(QRgb rgb)
{
    return [rgb](QRgb pixel) { return pixel == (rgb | 0xFF000000u); };
}

inline bool isPainted(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

} // namespace zam::assets::test
