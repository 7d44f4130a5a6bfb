// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"
#include "logic/stagepicture.h"

#include <vector>

namespace zam::test {

// Small stage pictures drawn as text, one character a pixel, with one legend for every test:
//   '#' wall (black)   '.' road (light grey)   'r' rest (green)
//   's' start (blue)   'g' goal (red)          'w' trail (white)
// Start and goal are named for normal mode; in reverse mode the blue 's' is the goal.
Colour legendColour(char c);

StagePicture textPicture(const std::vector<const char *> &rows);

// The same drawn in the top-left corner of a 600 × 400 wall, the size of a stage picture: the
// rows' points keep their places, and what lies beyond them is wall, as outside the picture.
StagePicture textStage(const std::vector<const char *> &rows);

} // namespace zam::test
