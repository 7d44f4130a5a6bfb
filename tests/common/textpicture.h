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

} // namespace zam::test
