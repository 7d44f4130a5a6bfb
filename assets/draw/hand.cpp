// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/draw/hand.h"

#include "assets/draw/pixelart.h"

#include <array>
#include <string_view>

namespace zam::draw {

namespace {

// The rows are narrower and shorter than this; fromPixelArt leaves the rest of the canvas
// transparent.
constexpr QSize pointerSize{32, 32};

// '#' outline, 'o' body. The knuckles step down to the right; the thumb tucks in on the left.
constexpr std::array<std::string_view, 23> handRows = {
    "....###",
    "...#ooo#",
    "...#ooo#",
    "...#ooo#",
    "...#ooo#",
    "...#ooo#",
    "...#ooo####",
    "...#ooo#ooo####",
    "...#ooo#ooo#ooo###",
    "...#ooo#ooo#ooo#oo#",
    ".###ooo#ooo#ooo#oo#",
    "#oo#ooo#ooo#ooo#oo#",
    "#ooo#oooooooooo#oo#",
    "#oooo#oooooooooooo#",
    "#ooooooooooooooooo#",
    ".#oooooooooooooooo#",
    "..#ooooooooooooooo#",
    "...#oooooooooooooo#",
    "....#ooooooooooooo#",
    "....#ooooooooooooo#",
    "....###############",
    "....#ooooooooooooo#",
    "....###############",
};

// Each pixel moves right by shift, or left when shift is negative. Pixels pushed past an edge are
// lost, and uncovered columns take the background. With shift −1, column 0 takes column 1 and the
// last column is background.
QImage shifted(const QImage &image, int shift, QRgb background)
{
    QImage out(image.size(), image.format());
    out.fill(background);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int from = x - shift;
            if (from >= 0 && from < image.width())
                out.setPixel(x, y, image.pixel(from, y));
        }
    }
    return out;
}

// Only fully opaque pixels, alpha 255, become 1 (black); every other pixel becomes 0.
QImage monoOf(const QImage &picture)
{
    // Black is bit 1 in a QBitmap, white bit 0.
    QImage mono(picture.size(), QImage::Format_Mono);
    // Index 0 is white and index 1 is black, so setPixel's 1 draws black.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            mono.setPixel(x, y, qAlpha(picture.pixel(x, y)) == 255 ? 1u : 0u);
    }
    return mono;
}

} // namespace

QImage handPicture(QRgb fill, QRgb outline, int shift)
{
    // '.' is not in the legend, so the space around the hand stays transparent.
    const QImage hand = fromPixelArt(handRows, {{'#', outline}, {'o', fill}}, pointerSize);
    return shifted(hand, shift, qRgba(0, 0, 0, 0));
}

// The bitmap is the whole hand, outline and body. The mask is only the outline. The body therefore
// has bitmap 1 and mask 0.
MonoPointer invertingHand(int shift)
{
    constexpr QRgb opaque = qRgb(0, 0, 0);
    const QImage whole = fromPixelArt(handRows, {{'#', opaque}, {'o', opaque}}, pointerSize);
    // With only '#' in the legend the body stays transparent, so monoOf leaves it at 0 in the
    // mask.
    const QImage edge = fromPixelArt(handRows, {{'#', opaque}}, pointerSize);
    return {monoOf(shifted(whole, shift, qRgba(0, 0, 0, 0))),
            monoOf(shifted(edge, shift, qRgba(0, 0, 0, 0)))};
}

} // namespace zam::draw
