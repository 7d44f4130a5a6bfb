// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

#include <string>
#include <string_view>

namespace zam {

struct CourseParse {
    Course course;
    std::string error; // empty when the text is a good course; else why not, in the game's language
    int errorLine = 0; // 0 when the fault is in the course as a whole

    bool ok() const { return error.empty(); }
    // The fault as the player reads it: "12行目：…", or the reason alone for the whole course.
    std::string message() const;
};

// Reads a course description (the format is in README.md, "Making a stage") and checks that it
// makes a usable stage picture.
CourseParse parseCourse(std::string_view text);

} // namespace zam
