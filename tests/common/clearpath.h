// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/ghost.h"
#include "logic/laptimes.h"
#include "logic/stagepicture.h"

#include <QPoint>

#include <vector>

namespace zam::test {

// A way over the picture's pixels from a pixel of the start colour of `mode` to the first goal
// pixel reached, each pixel a neighbour (diagonals too) of the one before, never a wall. It keeps
// away from the walls where the course is wide and squeezes through its necks; rest areas are
// crossed like road. Empty when the goal cannot be reached.
std::vector<QPoint> pixelRoute(const StagePicture &picture, Mode mode);

// The path of a run that clears the stage as the game would keep it: a press on the start, one
// kept point a tick, each reached from the one before in one straight move that touches no wall
// nor goal, none of them on a rest area (a rest area is crossed in one move, so its stopped
// clock never shows in the path), the last one on the goal. Stretched to `points` points by
// standing still where the way is short; a long way is walked in bigger steps, so a path of few
// points may hold a few more than asked. Empty when the goal cannot be reached.
std::vector<PathPoint> clearPathFor(const StagePicture &picture, Mode mode, int points);

// The lap the game shows for a clear with this path: the clock when its goal move was judged.
LapTime lapOf(const std::vector<PathPoint> &path);

} // namespace zam::test
