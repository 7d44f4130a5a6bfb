// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

#include <string>

namespace zam {

// A course as description text that the parser reads back to the same course. Each line is
// written as one `from` and its `to`s: a piece starts where the one before it ended. A width is
// written where it changes, a rest band on the piece it sits on.
std::string writeCourse(const Course &course);

// The course with each piece's sourceLine set to the line writeCourse puts it on, so a
// problem found in it names the line of the written text.
Course numberedAsWritten(Course course);

} // namespace zam
