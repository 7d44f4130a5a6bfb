#pragma once

#include "tests/stages/stagegrid.h"

#include <vector>

namespace zam::test {

// The pixels of one kind in 8-connected pieces.
std::vector<std::vector<Pixel>> piecesOf(const StageGrid &grid, Kind kind);

// Whether the pointer can go from a start pixel to a goal pixel, pixel by 8-neighbouring pixel,
// over road, rest, start and goal, leaving out the pixels marked in `closed`.
bool goalReachable(const StageGrid &grid, const std::vector<bool> &closed);
bool goalReachable(const StageGrid &grid);

// Squared distance from each pixel to the nearest wall pixel, centre to centre.
std::vector<long long> squaredClearance(const StageGrid &grid);

// The widest way from start to goal, as the largest squared clearance that every pixel of some
// path keeps. Eroding the open pixels by a disc of radius r leaves start and goal joined exactly
// when r * r is below this; 0 when they aren't joined at all.
long long bottleneckClearance(const StageGrid &grid);

// Whether some start pixel has a goal pixel among its eight neighbours.
bool startTouchesGoal(const StageGrid &grid);

// Whether a single straight move from the start area to the goal area could miss every wall.
bool straightMoveExists(const StageGrid &grid);

} // namespace zam::test
