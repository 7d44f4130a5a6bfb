// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/titlecheck.h"

namespace zam::draw {

QStringList titleProblems(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    qsizetype blue = 0, black = 0, red = 0, green = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Alpha is masked off, and only these exact values are counted.
            switch (line[x] & 0xFFFFFF) {
            case 0x0000FF: ++blue; break;
            case 0x000000: ++black; break;
            case 0xFF0000: ++red; break;
            case 0x00FF00: ++green; break;
            default: break;
            }
        }
    }

    QStringList problems;
    // Widening to qsizetype before multiplying keeps the count from overflowing an int.
    const qsizetype pixels = qsizetype(rgb.width()) * rgb.height();
    if (blue == 0)
        problems << QStringLiteral("no pure blue to press on");
    // For example, a picture of 1000 pixels needs at least 100 of them to be pure black.
    if (black * 10 < pixels)
        problems << QStringLiteral("pure black covers under a tenth of the picture");
    if (red > 0)
        problems << QStringLiteral("%1 pure red pixels").arg(red);
    if (green > 0)
        problems << QStringLiteral("%1 pure green pixels").arg(green);
    // The list is empty when the picture is fit, with one message for each check that fails.
    return problems;
}

} // namespace zam::draw
