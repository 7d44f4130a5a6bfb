// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace zam {

// Every stage picture is this size; the game shows it pixel for pixel.
inline constexpr int stageWidth = 600;
inline constexpr int stageHeight = 400;

// The most points a course may have, its road's and dead ends' together. The game's own stages
// have 72 at most (stage 8); a course this size, however wide its pieces, is still drawn and
// checked within a frame at every edit, where one of thousands of points held the editor up for
// seconds (docs/stages.md, docs/measurements.md).
inline constexpr int coursePointCap = 300;

// A point on the pixel grid lines: (0, 0) is the top-left corner of the top-left pixel.
struct CoursePoint {
    int x = 0;
    int y = 0;
    bool operator==(const CoursePoint &) const = default;
};

// One straight piece of a centre line. The road covers every pixel whose centre lies within
// width / 2 of the piece: joins come out round, and a level piece W wide covers W pixel rows.
struct CourseSegment {
    CoursePoint from;
    CoursePoint to;
    int width = 0;
    int restLength = 0; // a rest band this long across the middle of the piece; 0 for none
    int sourceLine = 0; // where the piece was written, for messages

    // Where it was written is no part of the piece: the same course read from two texts is equal.
    bool operator==(const CourseSegment &other) const
    {
        return from == other.from && to == other.to && width == other.width && restLength == other.restLength;
    }
};

using CourseLine = std::vector<CourseSegment>;

struct Course {
    CourseLine road;                  // from the start end to the goal end
    std::vector<CourseLine> branches; // dead ends leaving the road
    int startLength = 0;              // how far along the road the start area reaches
    int goalLength = 0;               // the same, back from the goal end

    int restCount() const;
    int narrowestRoadWidth() const;
    bool operator==(const Course &) const = default;
};

} // namespace zam
