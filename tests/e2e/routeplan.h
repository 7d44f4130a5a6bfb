// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"

#include <QImage>
#include <QPoint>

#include <optional>
#include <vector>

namespace zam::e2e {

struct Route {
    // From a start pixel to the first goal pixel, each pixel a neighbour (diagonals too) of the
    // one before; every pixel between is road or rest.
    std::vector<QPoint> pixels;
    // Pixel steps from the route to the nearest wall, at its narrowest place.
    int clearance = 0;
};

// The route that keeps as far from the walls as the course allows at its narrowest neck and
// is the shortest of those; nothing when the goal cannot be reached at all.
std::optional<Route> planRoute(const QImage &stage, Colour start, Colour goal);

// Every `step`-th pixel of the route and always its last, so that a pointer moved from point to
// point jumps no more than `step` pixels and ends on the goal.
std::vector<QPoint> pointerSteps(const Route &route, int step);

} // namespace zam::e2e
