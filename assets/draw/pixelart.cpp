// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/pixelart.h"

namespace zam::draw {

QImage fromPixelArt(std::span<const std::string_view> rows, Legend legend, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const std::string_view row : rows) {
        // Characters past the picture's width are ignored.
        for (int x = 0; x < static_cast<int>(row.size()) && x < size.width(); ++x) {
            // Every matching entry is applied, so if a key appears twice, the later colour wins.
            for (const auto &[key, colour] : legend) {
                if (key == row[static_cast<std::size_t>(x)])
                    image.setPixel(x, y, colour);
            }
        }
        // Rows past the height are ignored. An empty row still takes up a line, as the first row
        // of pad32 does.
        if (++y == size.height())
            break;
    }
    return image;
}

} // namespace zam::draw
