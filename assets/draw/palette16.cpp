// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/palette16.h"

#include <algorithm>
#include <limits>

namespace zam::draw {

namespace {

// Squared RGB distance with alpha ignored. The largest value, 3 × 255² = 195075, fits easily in an
// int.
int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// Because the comparison is strict, a tie keeps the earlier colour in palette16::all.
int nearest(QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(palette16::all.size()); ++i) {
        const int d = distance(colour, palette16::all[static_cast<std::size_t>(i)]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

QImage toPalette16(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // The transparent entry is index 16, appended just after the sixteen colours.
    const int transparent = static_cast<int>(palette16::all.size());

    QList<QRgb> table(palette16::all.begin(), palette16::all.end());
    table.append(qRgba(0, 0, 0, 0));

    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            // A pixel with alpha below 128 becomes fully transparent. Any other pixel takes its
            // nearest colour as if opaque. Because the source is not premultiplied, its channels
            // hold the true colour.
            const int index = qAlpha(pixel) < 128 ? transparent : nearest(pixel);
            out.setPixel(x, y, static_cast<uint>(index));
        }
    }
    return out;
}

} // namespace zam::draw
