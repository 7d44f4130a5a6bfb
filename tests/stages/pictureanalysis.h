// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/stages/stagegrid.h"

#include <vector>

namespace zam::test {

// The pixels of one kind in 8-connected pieces.
std::vector<std::vector<Pixel>> piecesOf(const StageGrid &grid, PixelKind kind);

// The picture with these pixels painted wall: a way that needs them is shut.
StagePicture walledOver(StagePicture picture, const std::vector<Pixel> &pixels);

// Squared distance from each pixel to the nearest wall pixel, centre to centre.
std::vector<long long> squaredClearance(const StageGrid &grid);

// The widest way from start to goal, as the largest squared clearance that every pixel of some
// path keeps. Eroding the open pixels by a disc of radius r leaves start and goal joined exactly
// when r * r is below this; 0 when they aren't joined at all.
long long bottleneckClearance(const StageGrid &grid);

// Whether a single straight move from the start area to the goal area could miss every wall.
bool straightMoveExists(const StageGrid &grid);

} // namespace zam::test
