// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

namespace zam::e2e {

// What a screenshot shows of the best lap's ghost, a magenta ring drawn over the map.
struct RingSighting {
    int magentaPixels = 0;
    QRect bounds;               // of the magenta pixels, in picture coordinates; empty when none
    std::optional<QPoint> ring; // its centre in picture coordinates, when they make one ring
};

// Looks at the map whose picture's top-left is at `mapOnScreen`. Magenta this strong is in no
// stage picture and in no trail, so every such pixel is the ring's; a frame caught between
// erasing the old ring and drawing the new one shows two, or none, and no ring is read from it.
RingSighting lookForGhostRing(const QImage &shot, QPoint mapOnScreen, QSize mapSize);

} // namespace zam::e2e
