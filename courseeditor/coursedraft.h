// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stages/course/course.h"

#include <optional>
#include <vector>

namespace zam {

// Which line of a course: the road, or one of its dead ends.
struct LineRef {
    int branch = -1; // -1: the road; else the branch's index
    bool isRoad() const { return branch < 0; }
    bool operator==(const LineRef &) const = default;
};

struct PointRef {
    LineRef line;
    int index = 0;
    bool operator==(const PointRef &) const = default;
};

// The piece from point `index` to point `index + 1` of its line.
struct PieceRef {
    LineRef line;
    int index = 0;
    bool operator==(const PieceRef &) const = default;
};

struct DraftPiece {
    int width = 0;
    int restLength = 0;
    bool operator==(const DraftPiece &) const = default;
};

struct DraftLine {
    std::vector<CoursePoint> points;
    std::vector<DraftPiece> pieces; // pieces[i] joins points[i] and points[i + 1]
    bool operator==(const DraftLine &) const = default;
};

// A course as the editor holds it: points and the pieces between them, so a road may be a lone
// point while it is being drawn. A dead end always has a piece.
struct CourseDraft {
    // A first piece is this wide until the author says otherwise.
    static constexpr int firstWidth = 40;

    DraftLine road;
    std::vector<DraftLine> branches;
    int startLength = 40;
    int goalLength = 40;

    bool operator==(const CourseDraft &) const = default;

    // The course's lines are continuous, as the parser makes them.
    static CourseDraft fromCourse(const Course &course);
    // The course to draw and check, each piece numbered with the line the writer puts it on.
    // Only a draft whose road has a piece makes one.
    std::optional<Course> course() const;

    // The road's points and every dead end's: what the course's point cap counts.
    int pointCount() const;
    std::vector<LineRef> lines() const;
    const DraftLine &line(LineRef ref) const { return ref.isRoad() ? road : branches[ref.branch]; }
    DraftLine &line(LineRef ref) { return ref.isRoad() ? road : branches[ref.branch]; }
    bool holds(LineRef ref) const { return ref.isRoad() || (ref.branch < static_cast<int>(branches.size())); }
    bool holds(PointRef ref) const;
    bool holds(PieceRef ref) const;
    CoursePoint point(PointRef ref) const { return line(ref.line).points[ref.index]; }
    const DraftPiece &piece(PieceRef ref) const { return line(ref.line).pieces[ref.index]; }

    // The piece a point's width and rest band are set on: the one that ends at it, as a `to`
    // line of the description carries them; the first piece for the line's first point.
    PieceRef pieceOf(PointRef ref) const { return {ref.line, ref.index > 0 ? ref.index - 1 : 0}; }
    // A new piece at the end of the line is as wide as the last one.
    int widthOfNextPiece(LineRef ref) const;
    // Whether `p` can be the line's next point: not where its last point already is.
    bool extendsTo(LineRef ref, CoursePoint p) const;

    // The point nearest to `p` within `reach`, the last drawn first where two are as near.
    std::optional<PointRef> pointNear(CoursePoint p, double reach) const;
    // The piece whose centre line passes nearest to `p` within `reach`.
    std::optional<PieceRef> pieceNear(CoursePoint p, double reach) const;
};

} // namespace zam
