// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/buttonpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zam::draw {

namespace {

// Every shape on the buttons is filled in this near-black.
const QColor ink(0x10, 0x10, 0x10);

// The canvas starts fully transparent, so antialiased edges blend into nothing rather than into a
// background colour.
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage trianglePicture(Pointing direction)
{
    QImage image = blank(25, 25);
    const bool left = direction == Pointing::Left;
    // The left triangle has its tip at x 2 and its base at x 22; the right one mirrors this to 23
    // and 3. Both span y 1.5 to 23.5 about the middle row, 12.5.
    const double tip = left ? 2.0 : 23.0;
    const double base = left ? 22.0 : 3.0;
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(tip, 12.5), QPointF(base, 1.5), QPointF(base, 23.5)}));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage bentArrowPicture()
{
    constexpr double top = 7.0;
    constexpr double bottom = 21.0;
    constexpr double bendX = 132.0;
    constexpr double headBack = 20.0;

    QImage image = blank(150, 28);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);

        QPainterPath shaft(QPointF(10, top));
        shaft.lineTo(bendX, top);
        // A radius of 7 turns the shaft from y 7 down to y 21. The sweep of −180 from 90° runs
        // clockwise over the right side, reaching x 139.
        const double radius = (bottom - top) / 2;
        shaft.arcTo(QRectF(bendX - radius, top, 2 * radius, 2 * radius), 90, -180);
        // Back to the left along the bottom, stopping where the head begins.
        shaft.lineTo(headBack, bottom);
        p.setPen(QPen(ink, 4.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shaft);

        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The head's point is at x 3. Its back, at headBack + 1, overlaps the flat end of the
        // shaft by a pixel, so no gap shows. It is 13 pixels tall.
        p.drawPolygon(QPolygonF({QPointF(3, bottom), QPointF(headBack + 1, bottom - 6.5),
                                 QPointF(headBack + 1, bottom + 6.5)}));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace zam::draw
