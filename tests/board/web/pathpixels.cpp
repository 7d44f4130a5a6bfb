// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/web/pathpixels.h"

#include <algorithm>
#include <cmath>

namespace zam::boardweb {

namespace {

// Projects p onto ab as a fraction t of its length, clamps t to [0,1] and measures to that point.
// For p=(1,1), a=(0,0), b=(4,0): t=0.25, the nearest point is (1,0) and the distance is 1. A
// segment of zero length gives t=0, the distance to a.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

// One flag per pixel, row by row. Each point is joined to the next; the last point is paired with
// itself, adding a disc of radius `reach`. A single point gives only that disc, and no points
// leave every flag false.
std::vector<bool> nearLine(QSize size, const std::vector<QPoint> &points, double reach)
{
    std::vector<bool> near(static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()), false);
    // Only a box around each segment is tested, widened by this margin and clipped to the picture;
    // a reach of 2.5 gives a margin of 4.
    const int margin = static_cast<int>(std::ceil(reach)) + 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint a = points[i];
        const QPoint b = i + 1 < points.size() ? points[i + 1] : points[i];
        const int left = std::max(0, std::min(a.x(), b.x()) - margin);
        const int right = std::min(size.width() - 1, std::max(a.x(), b.x()) + margin);
        const int top = std::max(0, std::min(a.y(), b.y()) - margin);
        const int bottom = std::min(size.height() - 1, std::max(a.y(), b.y()) + margin);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                // Pixel centres against the line through the points' pixel centres.
                if (distanceToSegment(QPointF(x, y), QPointF(a), QPointF(b)) <= reach)
                    near[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width()) + static_cast<std::size_t>(x)] = true;
            }
        }
    }
    return near;
}

// Both images become RGB32, so pixels compare as plain QRgb values. Places are tried row by row,
// left to right, so the first match returned is the topmost, then leftmost. `skip` needs one flag
// per picture pixel, row by row, as nearLine gives for the picture's size.
std::optional<QPoint> findPicture(const QImage &shotImage, const QImage &pictureImage, const std::vector<bool> &skip)
{
    const QImage shot = shotImage.convertToFormat(QImage::Format_RGB32);
    const QImage picture = pictureImage.convertToFormat(QImage::Format_RGB32);
    const int width = picture.width();
    const int height = picture.height();
    if (width == 0 || height == 0 || shot.width() < width || shot.height() < height)
        return std::nullopt;
    auto skipped = [&](int x, int y) {
        return skip[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    // A few pixels spread over the picture rule most places out at once.
    std::vector<QPoint> samples;
    // A 15 by 15 grid at sixteenths of the size: a width of 100 gives x of 6, 12, … 93. Skipped
    // pixels are left out, so the quick test never rules out a place over a pixel the path covers.
    for (int j = 1; j < 16; ++j) {
        for (int i = 1; i < 16; ++i) {
            const QPoint p(i * width / 16, j * height / 16);
            if (!skipped(p.x(), p.y()))
                samples.push_back(p);
        }
    }
    for (int oy = 0; oy + height <= shot.height(); ++oy) {
        for (int ox = 0; ox + width <= shot.width(); ++ox) {
            const bool samplesMatch = std::all_of(samples.begin(), samples.end(), [&](QPoint p) {
                return shot.pixel(ox + p.x(), oy + p.y()) == picture.pixel(p);
            });
            if (!samplesMatch)
                continue;
            // Only where every sample agrees is the whole picture compared, scan line by scan
            // line. The comparison stops at the first difference that is not skipped.
            bool whole = true;
            for (int y = 0; y < height && whole; ++y) {
                const auto *shown = reinterpret_cast<const QRgb *>(shot.constScanLine(oy + y)) + ox;
                const auto *drawn = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                for (int x = 0; x < width; ++x) {
                    if (shown[x] != drawn[x] && !skipped(x, y)) {
                        whole = false;
                        break;
                    }
                }
            }
            if (whole)
                return QPoint(ox, oy);
        }
    }
    return std::nullopt;
}

} // namespace zam::boardweb
