// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

#include <optional>

namespace zam {

// The descriptions the game's own stages are drawn from, carried in the program as resources:
// an installed game has no course files beside it.
int builtInCourseCount();
// Stage 1 onwards; none for a stage the game does not come with.
std::optional<Course> builtInCourse(int stage);

} // namespace zam
