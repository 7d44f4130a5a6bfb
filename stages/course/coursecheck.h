// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

#include <optional>
#include <string>

namespace zam {

struct CourseProblem {
    // What is wrong, for a caller that tells it in its own words.
    enum class Kind { IntoFrame, RestTooLong, StartTooLong, GoalTooLong, EndsMeet };
    Kind kind = Kind::IntoFrame;
    int line = 0; // 0 for the course as a whole
    std::string message; // in the game's language, for the stage tool and a course file's reader
};

// Checks what the words alone can't: that the road keeps off the picture's frame, and that rest
// bands, start and goal fit on their pieces.
std::optional<CourseProblem> checkCourse(const Course &course);

} // namespace zam
