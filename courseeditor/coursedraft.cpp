// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursedraft.h"

#include "stages/course/coursewriter.h"

#include <algorithm>
#include <cmath>

namespace zam {
namespace {

DraftLine draftOf(const CourseLine &line)
{
    // A line of n segments becomes n + 1 points: the first segment's from, then each segment's to.
    // Each segment's width and rest go on the piece that ends at its to. An empty line gives a
    // draft with no points.
    DraftLine draft;
    if (line.empty())
        return draft;
    draft.points.push_back(line.front().from);
    for (const CourseSegment &s : line) {
        draft.points.push_back(s.to);
        draft.pieces.push_back({s.width, s.restLength});
    }
    return draft;
}

CourseLine courseLineOf(const DraftLine &line)
{
    CourseLine pieces;
    // Piece i is rebuilt from points i and i + 1, so a line of one point and no pieces gives an
    // empty CourseLine.
    for (std::size_t i = 0; i < line.pieces.size(); ++i)
        pieces.push_back({line.points[i], line.points[i + 1], line.pieces[i].width, line.pieces[i].restLength});
    return pieces;
}

double distanceTo(CoursePoint a, CoursePoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// From `p` to the piece between a and b, ends included.
double distanceToPiece(CoursePoint p, CoursePoint a, CoursePoint b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // A piece of zero length is just a point, and this return also keeps the division below from
    // dividing by zero.
    if (lengthSquared == 0)
        return distanceTo(p, a);
    // t is p's projection onto a to b, as a fraction of the piece's length, clamped so a point
    // past either end is measured to that end. For a = (0,0), b = (10,0) and p = (15,3), t clamps
    // 1.5 to 1 and the distance is hypot(5, 3).
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

CourseDraft CourseDraft::fromCourse(const Course &course)
{
    CourseDraft draft;
    draft.road = draftOf(course.road);
    for (const CourseLine &branch : course.branches)
        draft.branches.push_back(draftOf(branch));
    draft.startLength = course.startLength;
    draft.goalLength = course.goalLength;
    return draft;
}

std::optional<Course> CourseDraft::course() const
{
    // A road that is empty or a lone point makes no course, whatever branches the draft holds.
    if (road.pieces.empty())
        return std::nullopt;
    Course course;
    course.road = courseLineOf(road);
    for (const DraftLine &branch : branches)
        course.branches.push_back(courseLineOf(branch));
    course.startLength = startLength;
    course.goalLength = goalLength;
    return numberedAsWritten(std::move(course));
}

int CourseDraft::pointCount() const
{
    std::size_t count = road.points.size();
    for (const DraftLine &branch : branches)
        count += branch.points.size();
    return static_cast<int>(count);
}

std::vector<LineRef> CourseDraft::lines() const
{
    // The road comes first, as the default LineRef, then each branch in order; pointNear and
    // pieceNear search in this order.
    std::vector<LineRef> refs{LineRef{}};
    for (int b = 0; b < static_cast<int>(branches.size()); ++b)
        refs.push_back(LineRef{b});
    return refs;
}

bool CourseDraft::holds(PointRef ref) const
{
    return holds(ref.line) && ref.index >= 0 && ref.index < static_cast<int>(line(ref.line).points.size());
}

bool CourseDraft::holds(PieceRef ref) const
{
    return holds(ref.line) && ref.index >= 0 && ref.index < static_cast<int>(line(ref.line).pieces.size());
}

int CourseDraft::widthOfNextPiece(LineRef ref) const
{
    const DraftLine &l = line(ref);
    // A line with no pieces gets firstWidth (40) for its next piece; otherwise the next piece
    // copies the last piece's width.
    return l.pieces.empty() ? firstWidth : l.pieces.back().width;
}

bool CourseDraft::extendsTo(LineRef ref, CoursePoint p) const
{
    const DraftLine &l = line(ref);
    // Only the last point is compared, so a new point may still land on any earlier point of the
    // line.
    return l.points.empty() || l.points.back() != p;
}

std::optional<PointRef> CourseDraft::pointNear(CoursePoint p, double reach) const
{
    std::optional<PointRef> nearest;
    // best starts at reach, and d <= best replaces the choice on a tie. The later point in lines()
    // order wins, and nothing farther than reach is ever returned.
    double best = reach;
    for (const LineRef ref : lines()) {
        const DraftLine &l = line(ref);
        for (int i = 0; i < static_cast<int>(l.points.size()); ++i)
            if (const double d = distanceTo(p, l.points[i]); d <= best) {
                best = d;
                nearest = PointRef{ref, i};
            }
    }
    return nearest;
}

std::optional<PieceRef> CourseDraft::pieceNear(CoursePoint p, double reach) const
{
    std::optional<PieceRef> nearest;
    double best = reach;
    for (const LineRef ref : lines()) {
        const DraftLine &l = line(ref);
        for (int i = 0; i < static_cast<int>(l.pieces.size()); ++i)
            if (const double d = distanceToPiece(p, l.points[i], l.points[i + 1]); d <= best) {
                best = d;
                nearest = PieceRef{ref, i};
            }
    }
    return nearest;
}

} // namespace zam
