// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/mouseicon.h"

#include "assets/draw/iconcanvas.h"
#include "assets/draw/palette16.h"
#include "assets/draw/pixelart.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <array>
#include <string_view>

namespace zam::draw {

namespace {

// At 16 pixels the curves of the drawing blur into each other, so that size is placed by hand.
constexpr std::array<std::string_view, 16> mouse16 = {
    ".........kk...kk",
    "........k..k.k..",
    "........k...k...",
    "......kkkkk.....",
    "....kkbbksskk...",
    "...kbabbksssgk..",
    "...kbbbbksssgk..",
    "...kbbbbksssgk..",
    "...kkkkkkkkkkk..",
    "...kwsssssssgk..",
    "...kwsssssssgk..",
    "...kwsssssssgk..",
    "...kwsssssssgk..",
    "...kwsssssssgk..",
    "....kwsssssgk...",
    ".....kkkkkkk....",
};

// Domed at the front where the buttons are, squarer at the palm end.
QPainterPath bodyPath()
{
    // Starts at the left end of the button seam. It arcs clockwise over the top of a 40-wide
    // circle to (52, 30), then runs down to y 46. Two radius-14 corners, joined by the bottom edge
    // at y 60, round off the palm end. The path then closes back up the left side.
    QPainterPath body(QPointF(12, 30));
    body.arcTo(QRectF(12, 10, 40, 40), 180, -180);
    body.lineTo(52, 46);
    body.arcTo(QRectF(24, 32, 28, 28), 0, -90);
    body.lineTo(26, 60);
    body.arcTo(QRectF(12, 32, 28, 28), 270, -90);
    body.closeSubpath();
    return body;
}

QPainterPath cablePath()
{
    // Leaves the top of the dome at the button divide, x 32, and curls up and to the right, off
    // towards the corner.
    QPainterPath cable(QPointF(32, 10));
    cable.cubicTo(QPointF(32, 4), QPointF(38, 1.5), QPointF(44, 4.5));
    cable.cubicTo(QPointF(50, 7.5), QPointF(55, 6), QPointF(60, 1.5));
    return cable;
}

void draw(QPainter &p, bool smooth)
{
    using namespace palette16;
    const QPainterPath body = bodyPath();
    // The top-left quarter of the dome's bounding square. The body clip trims it to the curved
    // part, so it becomes the left button.
    const QRectF leftButton(12, 10, 20, 20);

    // A thicker cable when smooth, since it is only antialiased at large sizes.
    p.setPen(QPen(QColor(black), smooth ? 3.0 : 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cablePath());

    if (smooth) {
        // Shades the body from light on the left flank to dark at the right edge, x 12 to 52.
        QLinearGradient shade(12, 0, 52, 0);
        shade.setColorAt(0.0, QColor(0xF4, 0xF4, 0xF8));
        shade.setColorAt(0.55, QColor(0xD0, 0xD0, 0xD8));
        shade.setColorAt(1.0, QColor(0x88, 0x88, 0x94));
        p.fillPath(body, shade);
    } else {
        p.fillPath(body, QColor(silver));
        // A lit left flank and a shaded right one give the body its roundness.
        p.save();
        p.setClipPath(body);
        // Both strips are clipped to the body, so their square corners never poke outside the
        // outline.
        p.fillRect(QRectF(14, 31, 4, 26), QColor(white));
        p.fillRect(QRectF(46, 31, 6, 30), QColor(grey));
        p.restore();
    }

    // The clip is saved and restored so that it does not cut off the outline drawn afterwards.
    p.save();
    p.setClipPath(body);
    if (smooth) {
        QLinearGradient lit(0, 10, 0, 30);
        lit.setColorAt(0.0, QColor(0x60, 0x80, 0xFF));
        lit.setColorAt(1.0, QColor(0x00, 0x10, 0xC0));
        p.fillRect(leftButton, lit);
    } else {
        p.fillRect(leftButton, QColor(blue));
        // A small aqua highlight on the blue button.
        p.fillRect(QRectF(18, 16, 4, 4), QColor(aqua));
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(black), 2.0));
    // The seam at y 30 separates the buttons from the palm, and the vertical line at x 32
    // separates the two buttons.
    p.drawLine(QPointF(12, 30), QPointF(52, 30));
    p.drawLine(QPointF(32, 10), QPointF(32, 30));
    // The outline comes last so that it lies over every fill.
    p.drawPath(body);
}

} // namespace

QImage mouseIcon(int size)
{
    // The hand-placed 16-pixel art still goes through toPalette16, so it comes out in the same
    // indexed format as the other small sizes.
    if (size == 16) {
        using namespace palette16;
        return toPalette16(fromPixelArt(mouse16,
                                        {{'k', black}, {'w', white}, {'s', silver}, {'g', grey},
                                         {'b', blue}, {'a', aqua}},
                                        QSize(16, 16)));
    }
    // draw is this file's drawing function, called on the 64 grid.
    return renderIcon(size, draw);
}

} // namespace zam::draw
