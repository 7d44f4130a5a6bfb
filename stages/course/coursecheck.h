#pragma once

#include "stages/course/course.h"

#include <optional>
#include <string>

namespace zam {

struct CourseProblem {
    int line = 0; // 0 for the course as a whole
    std::string message;
};

// Checks what the words alone can't: that the road keeps off the picture's frame, and that rest
// bands, start and goal fit on their pieces.
std::optional<CourseProblem> checkCourse(const Course &course);

} // namespace zam
