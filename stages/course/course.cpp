// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/course.h"

#include <algorithm>

namespace zam {

int Course::restCount() const
{
    // Counts road pieces carrying a rest band; branches are not looked at.
    return static_cast<int>(std::ranges::count_if(road, [](const CourseSegment &s) { return s.restLength > 0; }));
}

int Course::narrowestRoadWidth() const
{
    if (road.empty())
        return 0;
    // An empty road gives 0 rather than taking the minimum of nothing.
    return std::ranges::min(road, {}, &CourseSegment::width).width;
}

} // namespace zam
