// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"
#include "stages/course/course.h"

namespace zam {

// Draws a checked course as a stage picture: black walls, grey road and dead ends, green rest
// bands, the blue start and red goal areas, and a black frame round the edge. Nothing in
// between: every pixel is one of those five colours.
StagePicture renderCourse(const Course &course);

} // namespace zam
