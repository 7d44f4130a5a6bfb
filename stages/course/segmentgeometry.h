// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

namespace zam {

// Where a pixel lies relative to one piece of centre line. Pixel (x, y) is taken at its
// centre, (x + 0.5, y + 0.5), so the result does not lean to either side.
class SegmentGeometry {
public:
    explicit SegmentGeometry(const CourseSegment &segment);

    double length() const { return length_; }
    // Distance from the piece's first point, measured along the piece (negative behind it).
    double along(int x, int y) const;
    // Distance from the line through the piece, either side.
    double across(int x, int y) const;
    // Distance from the piece itself, ends included.
    double distance(int x, int y) const;

private:
    double ax_, ay_;
    double ux_, uy_; // unit direction
    double length_;
};

} // namespace zam
