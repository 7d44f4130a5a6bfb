// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/screenmatch.h"

namespace zam::e2e {
namespace {

// Both images are brought to one 32-bit layout, so scan lines can be read as QRgb arrays and
// compared word by word.
QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

const QRgb *row(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

bool same(QRgb a, QRgb b)
{
    // Only the low 24 bits take part, so the top byte never causes a mismatch. For example,
    // 0xFF102030 and 0x00102030 count as the same.
    return ((a ^ b) & 0xFFFFFFu) == 0;
}

// The caller must make sure the picture fits wholly at x0,y0, since nothing here checks bounds.
// The loop stops at the first differing pixel, which keeps the scan in findExactly cheap.
bool matchesAt(const QImage &screen, const QImage &picture, int x0, int y0)
{
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *s = row(screen, y0 + y) + x0;
        const QRgb *p = row(picture, y);
        for (int x = 0; x < picture.width(); ++x) {
            if (!same(s[x], p[x]))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<QPoint> findExactly(const QImage &screen, const QImage &picture)
{
    const QImage s = comparable(screen);
    const QImage p = comparable(picture);
    // A null picture, or one larger than the screen in either direction, cannot be found.
    if (p.isNull() || s.width() < p.width() || s.height() < p.height())
        return std::nullopt;
    // The top row rules out nearly every place within a few pixels, so the full comparison
    // runs only where the picture really is.
    for (int y0 = 0; y0 + p.height() <= s.height(); ++y0) {
        // The loop bounds keep every tried place inside the screen. Rows are scanned first, so the
        // topmost, then leftmost, match is returned.
        for (int x0 = 0; x0 + p.width() <= s.width(); ++x0) {
            if (matchesAt(s, p, x0, y0))
                return QPoint(x0, y0);
        }
    }
    return std::nullopt;
}

qsizetype differingPixels(const QImage &screen, const QImage &picture, QPoint at)
{
    const QImage s = comparable(screen);
    const QImage p = comparable(picture);
    qsizetype differing = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QPoint onScreen = at + QPoint(x, y);
            // Off-screen pixels count as different. A 4×4 picture placed two columns past the
            // right edge counts 8 off-screen pixels plus any real differences.
            if (!s.rect().contains(onScreen) || !same(s.pixel(onScreen), p.pixel(x, y)))
                ++differing;
        }
    }
    return differing;
}

} // namespace zam::e2e
