// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"
#include "stages/course/course.h"

namespace zam::test {

// The course drawn by testing every pixel of every shape's box, as a yardstick for renderCourse.
StagePicture renderCourseByPixel(const Course &course);

} // namespace zam::test
