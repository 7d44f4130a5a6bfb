// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/segmentgeometry.h"

#include <cmath>

namespace zam {

SegmentGeometry::SegmentGeometry(const CourseSegment &segment)
    : ax_(segment.from.x)
    , ay_(segment.from.y)
{
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    length_ = std::hypot(dx, dy);
    ux_ = dx / length_;
    uy_ = dy / length_;
}

double SegmentGeometry::along(int x, int y) const
{
    // The dot product of the pixel centre's offset with the unit direction: for a piece from (0,
    // 0) to (10, 0), pixel (3, 5) gives 3.5.
    return (x + 0.5 - ax_) * ux_ + (y + 0.5 - ay_) * uy_;
}

double SegmentGeometry::across(int x, int y) const
{
    // The size of the cross product with the unit direction: the same pixel gives 5.5.
    return std::abs((y + 0.5 - ay_) * ux_ - (x + 0.5 - ax_) * uy_);
}

double SegmentGeometry::distance(int x, int y) const
{
    const double t = along(x, y);
    // Behind the start it is the distance to the first point, past the end the distance to the
    // last point, and in between the distance across.
    if (t <= 0)
        return std::hypot(x + 0.5 - ax_, y + 0.5 - ay_);
    if (t >= length_)
        return std::hypot(x + 0.5 - ax_ - ux_ * length_, y + 0.5 - ay_ - uy_ * length_);
    return across(x, y);
}

} // namespace zam
