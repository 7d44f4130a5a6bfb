// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/ghostring.h"

#include <QRgb>

namespace zam::e2e {
namespace {

// The ring's pen, QColor(255, 64, 255, 190), over road, start, rest, trail or wall comes out
// at least 190 in red and blue and at most 113 in green; its soft edge is left out.
bool strongMagenta(QRgb c)
{
    const int r = qRed(c);
    const int g = qGreen(c);
    const int b = qBlue(c);
    return r >= 150 && b >= 150 && g <= 130 && r - g >= 60 && b - g >= 60;
}

// One ring's strong pixels span 13 to 15 px; two rings caught mid-repaint no more than 2 px
// apart still fit in 17, and their mean is then a pixel off at most.
constexpr int widestRing = 17;
// A whole ring has 56 to 80 strong pixels (fewest over a rest area); one cut by the picture's
// edge keeps most of them.
constexpr int fewestRingPixels = 30;

} // namespace

RingSighting lookForGhostRing(const QImage &shot, QPoint mapOnScreen, QSize mapSize)
{
    const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
    const QRect map = QRect(mapOnScreen, mapSize) & screen.rect();
    RingSighting seen;
    qint64 sumX = 0;
    qint64 sumY = 0;
    for (int y = map.top(); y <= map.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = map.left(); x <= map.right(); ++x) {
            if (!strongMagenta(row[x]))
                continue;
            const QPoint p = QPoint(x, y) - mapOnScreen;
            seen.bounds |= QRect(p, QSize(1, 1));
            sumX += p.x();
            sumY += p.y();
            ++seen.magentaPixels;
        }
    }
    if (seen.magentaPixels >= fewestRingPixels && seen.bounds.width() <= widestRing
        && seen.bounds.height() <= widestRing) {
        // The ring is centred on its picture pixel, so its pixels average out to that pixel.
        const auto mean = [&](qint64 sum) {
            return static_cast<int>((2 * sum + seen.magentaPixels) / (2 * seen.magentaPixels));
        };
        seen.ring = QPoint(mean(sumX), mean(sumY));
    }
    return seen;
}

} // namespace zam::e2e
