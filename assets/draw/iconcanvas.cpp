// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/iconcanvas.h"

#include "assets/draw/palette16.h"

namespace zam::draw {

QImage renderIcon(int size, const std::function<void(QPainter &, bool smooth)> &draw)
{
    // Only sizes above 32 are antialiased; 32 and below are drawn hard-edged and then reduced to
    // the palette.
    const bool smooth = size > largestPaletteIcon;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        // Maps the 64-unit grid onto the picture: at size 16 every unit is a quarter pixel, at 128
        // two pixels.
        painter.scale(size / double(iconGrid), size / double(iconGrid));
        // The callback gets the flag too, so it can add or leave out detail to suit the size.
        draw(painter, smooth);
    }
    if (smooth)
        return image.convertToFormat(QImage::Format_ARGB32);
    return toPalette16(image);
}

} // namespace zam::draw
