// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <cstdlib>
#include <optional>

namespace zam {

// Walks the pixels of the straight line after `from` up to and including `to` (Bresenham,
// 8-connected) and returns the first one for which `stops` holds.
//
// The pointer arrives in samples: a quick stroke jumps tens of pixels between two of them,
// and what lies between was still crossed.
template<typename Predicate>
std::optional<QPoint> firstStopOnTheWay(QPoint from, QPoint to, Predicate stops)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    while (p != to) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += stepY;
        }
        if (stops(p))
            return p;
    }
    return std::nullopt;
}

} // namespace zam
