// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

#include <QString>

#include <optional>

namespace zam {

struct CourseFileRead {
    std::optional<Course> course;
    QString failure; // why there is no course, in the player's words
};

// A course description the author picked. Only a regular file is read, and only a description's
// worth of it. A course the checker refuses still opens, for the author to mend; a text that
// is no course does not.
CourseFileRead readCourseFile(const QString &path);

} // namespace zam
