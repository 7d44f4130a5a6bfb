// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courserender.h"

#include "stages/course/segmentgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace zam {
namespace {

// Every shape a course is drawn from is convex: a flat-ended piece, a round joint, a piece with
// round ends, and those cut square across. In each row of pixels a shape therefore covers one
// run, which its outline gives at once; the shape's own pixel test then settles the run's two
// ends, so the picture is exactly what testing every pixel of the shape would make it. The cost
// grows with the rows a shape spans rather than its area, and the pixels of one colour are
// painted once however many shapes cover them: a course at the point cap with pieces as wide as
// the picture allows draws within a frame (docs/measurements.md, "Editing a course").

struct PixelBox {
    int left, top, right, bottom;
};

PixelBox boxAround(const StagePicture &picture, CoursePoint a, CoursePoint b, double half)
{
    const int reach = static_cast<int>(std::ceil(half)) + 1;
    return {std::max(0, std::min(a.x, b.x) - reach), std::max(0, std::min(a.y, b.y) - reach),
            std::min(picture.width() - 1, std::max(a.x, b.x) + reach),
            std::min(picture.height() - 1, std::max(a.y, b.y) + reach)};
}

// Pixel centres x + 0.5 from `from` to `to` along one row. A span is doubtful when a limit that
// does not change along the row sits so near the row that the outline cannot tell: the pixel
// test decides such rows alone.
struct Span {
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    bool doubtful = false;

    Span operator&(Span other) const
    {
        return {std::max(from, other.from), std::min(to, other.to), doubtful || other.doubtful};
    }
    // The hull of two spans: the shapes joined are convex, so there is no gap between them.
    Span operator|(Span other) const
    {
        if (from > to)
            return other;
        if (other.from > other.to)
            return *this;
        return {std::min(from, other.from), std::max(to, other.to), doubtful || other.doubtful};
    }
};

constexpr Span nowhere{1, 0};

// The outline's rounding is far below this (a chord near its circle's tangent the worst, about
// 3e-6 px); a pixel whose centre lies this near the outline is settled by the pixel test.
constexpr double slack = 1e-4;

// Where lo <= a * x + k0 + k1 * cy <= hi on the row at height cy: the strip between two parallel
// lines, its ends along a row worked out once for every row.
class Strip {
public:
    Strip(double a, double k0, double k1, double lo, double hi)
        : a_(a)
        , k0_(k0)
        , k1_(k1)
        , lo_(lo)
        , hi_(hi)
    {
        if (a == 0)
            return;
        slope_ = -k1 / a;
        from_ = (lo - k0) / a;
        to_ = (hi - k0) / a;
        if (a < 0)
            std::swap(from_, to_);
    }

    Span at(double cy) const
    {
        if (a_ == 0) {
            // Level with the row: all of it or none.
            const double value = k0_ + k1_ * cy;
            if (std::abs(value - lo_) < slack || std::abs(value - hi_) < slack)
                return {.doubtful = true};
            return value >= lo_ && value <= hi_ ? Span{} : nowhere;
        }
        return {from_ + slope_ * cy, to_ + slope_ * cy};
    }

private:
    double a_, k0_, k1_, lo_, hi_;
    double slope_ = 0;
    double from_ = 0;
    double to_ = 0;
};

// A circle's row at height cy.
Span discRow(double cx0, double cy0, double radius, double cy)
{
    const double dy = cy - cy0;
    if (std::abs(dy) > radius + slack)
        return nowhere;
    const double chord = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    return {cx0 - chord, cx0 + chord};
}

// A piece's centre line in the terms its outline is worked out in; the pixel tests go through
// SegmentGeometry, as they always did.
struct PieceLine {
    PieceLine(const CourseSegment &s, double half)
        : ax(s.from.x)
        , ay(s.from.y)
        , bx(s.to.x)
        , by(s.to.y)
        , length(std::hypot(bx - ax, by - ay))
        , ux((bx - ax) / length)
        , uy((by - ay) / length)
        , across(-uy, ax * uy - ay * ux, ux, -half, half)
        , alongPiece(along(0, length))
    {
    }

    // Where the distance along the piece lies within [lo, hi].
    Strip along(double lo, double hi) const { return {ux, -ax * ux - ay * uy, uy, lo, hi}; }
    // The flat-ended piece.
    Span piece(double cy) const { return alongPiece.at(cy) & across.at(cy); }
    // The piece with round ends: every point within `half` of it.
    Span capsule(double cy, double half) const
    {
        return piece(cy) | discRow(ax, ay, half, cy) | discRow(bx, by, half, cy);
    }

    double ax, ay, bx, by;
    double length;
    double ux, uy;
    Strip across;     // within half the width of the line through the piece
    Strip alongPiece; // between the piece's two ends
};

// The rows of `box` that the rectangle along a piece from `lo` to `hi`, `half` either side of
// its centre line, can reach: a slanting piece's rectangle spans fewer rows than its box.
PixelBox rowsOfRectangle(PixelBox box, const PieceLine &line, double lo, double hi, double half)
{
    const double y1 = line.ay + lo * line.uy;
    const double y2 = line.ay + hi * line.uy;
    const double spread = half * std::abs(line.ux);
    box.top = std::max(box.top, static_cast<int>(std::floor(std::min(y1, y2) - spread)) - 1);
    box.bottom = std::min(box.bottom, static_cast<int>(std::ceil(std::max(y1, y2) + spread)) + 1);
    return box;
}

// A flat-ended piece of road.
struct PieceShape {
    PieceShape(const StagePicture &picture, const CourseSegment &s)
        : geometry(s)
        , half(s.width / 2.0)
        , line(s, half)
        , box(rowsOfRectangle(boxAround(picture, s.from, s.to, half), line, 0, line.length, half))
    {
    }
    Span span(double cy) const { return line.piece(cy); }
    bool covers(int x, int y) const
    {
        const double t = geometry.along(x, y);
        return t >= 0 && t <= geometry.length() && geometry.across(x, y) <= half;
    }

    SegmentGeometry geometry;
    double half;
    PieceLine line;
    PixelBox box;
};

// A round joint where pieces meet.
struct JointShape {
    JointShape(const StagePicture &picture, CoursePoint p, double r)
        : centre(p)
        , radius(r)
        , box(boxAround(picture, p, p, r))
    {
    }
    Span span(double cy) const { return discRow(centre.x, centre.y, radius, cy); }
    bool covers(int x, int y) const { return std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) <= radius; }

    CoursePoint centre;
    double radius;
    PixelBox box;
};

// The pixels within width / 2 of a piece, round ends included, cut square across it: a rest
// band across its middle, or the start or goal area at an end of the road.
struct CutShape {
    enum class Cut { Middle, FromStart, FromEnd };

    CutShape(const StagePicture &picture, const CourseSegment &s, Cut where, double howFar)
        : geometry(s)
        , half(s.width / 2.0)
        , line(s, half)
        , box(boxAround(picture, s.from, s.to, half))
        , cut(where)
        , reach(howFar)
        , middle(geometry.length() / 2.0)
    {
        const double infinity = std::numeric_limits<double>::infinity();
        switch (cut) {
        case Cut::Middle:
            lo = middle - reach;
            hi = middle + reach;
            break;
        case Cut::FromStart:
            lo = -infinity;
            hi = reach;
            break;
        case Cut::FromEnd:
            lo = geometry.length() - reach;
            hi = infinity;
            break;
        }
        cutStrip = line.along(lo, hi);
        // Within the piece's two ends its round caps add nothing: a rest band that fits its
        // piece needs no circle worked out.
        withinEnds = lo >= 0 && hi <= line.length;
        if (withinEnds)
            box = rowsOfRectangle(box, line, lo, hi, half);
    }
    Span span(double cy) const
    {
        return (withinEnds ? line.piece(cy) : line.capsule(cy, half)) & cutStrip.at(cy);
    }
    bool covers(int x, int y) const
    {
        if (geometry.distance(x, y) > half)
            return false;
        switch (cut) {
        case Cut::Middle:
            return std::abs(geometry.along(x, y) - middle) <= reach;
        case Cut::FromStart:
            return geometry.along(x, y) <= reach;
        case Cut::FromEnd:
            return geometry.length() - geometry.along(x, y) <= reach;
        }
        return false;
    }

    SegmentGeometry geometry;
    double half;
    PieceLine line;
    PixelBox box;
    Cut cut;
    double reach;
    double middle;
    double lo = 0;
    double hi = 0;
    Strip cutStrip{0, 0, 0, 0, 0};
    bool withinEnds = false;
};

// The shapes of one colour. Each shape gives its run of each of its rows; a count of the shapes
// over each pixel is kept as steps (one up at a run's left end, one down after its right end),
// and every pixel covered is painted once. Shape by shape rather than row by row: a shape's
// figures stay at hand while it goes down its rows.
class Layer {
public:
    std::vector<PieceShape> pieces;
    std::vector<JointShape> joints;
    std::vector<CutShape> cuts;

    // `steps` holds (width + 1) * height zeros, and is left so.
    void paint(StagePicture &picture, Colour colour, std::vector<int> &steps) const
    {
        const auto stride = static_cast<std::size_t>(picture.width()) + 1;
        int top = picture.height();
        int bottom = -1;
        const auto add = [&](const auto &shape) {
            for (int y = shape.box.top; y <= shape.box.bottom; ++y) {
                if (const auto run = runOf(shape, y)) {
                    const std::size_t row = static_cast<std::size_t>(y) * stride;
                    ++steps[row + static_cast<std::size_t>(run->first)];
                    --steps[row + static_cast<std::size_t>(run->second) + 1];
                }
            }
            top = std::min(top, shape.box.top);
            bottom = std::max(bottom, shape.box.bottom);
        };
        std::ranges::for_each(pieces, add);
        std::ranges::for_each(joints, add);
        std::ranges::for_each(cuts, add);
        for (int y = top; y <= bottom; ++y) {
            int *row = steps.data() + static_cast<std::size_t>(y) * stride;
            int depth = 0;
            for (int x = 0; x < picture.width(); ++x) {
                depth += std::exchange(row[x], 0);
                if (depth > 0)
                    picture.paint({x, y}, colour);
            }
            row[picture.width()] = 0;
        }
    }

private:
    // std::floor for the few hundred pixels across the picture, without a call into the maths
    // library for each end of each row.
    static int floorOf(double value)
    {
        const int truncated = static_cast<int>(value);
        return value < truncated ? truncated - 1 : truncated;
    }

    // The first and last pixel of row y the shape covers, within its box.
    template<typename Shape>
    static std::optional<std::pair<int, int>> runOf(const Shape &shape, int y)
    {
        const Span span = shape.span(y + 0.5);
        if (span.from > span.to + slack)
            return std::nullopt;
        const PixelBox &box = shape.box;
        const auto covers = [&](int x) { return x >= box.left && x <= box.right && shape.covers(x, y); };
        int left = box.left;
        int right = box.right;
        if (span.doubtful) {
            // The outline holds the run somewhere in the row; the pixel test finds its ends.
            while (left <= right && !covers(left))
                ++left;
            while (right >= left && !covers(right))
                --right;
        } else {
            // Clamped first: a span may be endless.
            const double from = std::max(span.from, box.left - 1.0);
            const double to = std::min(span.to, box.right + 2.0);
            // Pixels whose centre lies well inside or outside are as the outline says; the one
            // nearest each end, if its centre is within the slack, the pixel test settles.
            // The pixel whose centre is nearest each end is floor(end).
            const int first = floorOf(from);
            const double nearFrom = first;
            if (std::abs(nearFrom + 0.5 - from) < slack)
                left = std::max(left, covers(first) ? first : first + 1);
            else
                left = std::max(left, from <= nearFrom + 0.5 ? first : first + 1);
            const int last = floorOf(to);
            const double nearTo = last;
            if (std::abs(nearTo + 0.5 - to) < slack)
                right = std::min(right, covers(last) ? last : last - 1);
            else
                right = std::min(right, to >= nearTo + 0.5 ? last : last - 1);
        }
        if (left > right)
            return std::nullopt;
        return std::pair{left, right};
    }
};

// A piece with no length has no direction: it covers nothing of its own (its joints still show).
bool hasLength(const CourseSegment &s)
{
    return s.from != s.to;
}

// Pieces are flat-ended and each point gets a round joint as wide as the narrower piece meeting
// there: bends come out round, and a change of width is a clean step.
void addLine(Layer &road, const StagePicture &picture, const CourseLine &line)
{
    for (const CourseSegment &s : line)
        if (hasLength(s))
            road.pieces.emplace_back(picture, s);
    road.joints.emplace_back(picture, line.front().from, line.front().width / 2.0);
    for (std::size_t i = 1; i < line.size(); ++i)
        road.joints.emplace_back(picture, line[i].from, std::min(line[i - 1].width, line[i].width) / 2.0);
    road.joints.emplace_back(picture, line.back().to, line.back().width / 2.0);
}

// The road's end up to `length` along its end piece, round cap included.
void paintEnd(StagePicture &picture, std::vector<int> &steps, const CourseSegment &s, CutShape::Cut cut, int length,
              Colour colour)
{
    if (!hasLength(s))
        return;
    Layer end;
    end.cuts.emplace_back(picture, s, cut, length);
    end.paint(picture, colour, steps);
}

void paintFrame(StagePicture &picture)
{
    for (int x = 0; x < picture.width(); ++x) {
        picture.paint({x, 0}, colours::black);
        picture.paint({x, picture.height() - 1}, colours::black);
    }
    for (int y = 0; y < picture.height(); ++y) {
        picture.paint({0, y}, colours::black);
        picture.paint({picture.width() - 1, y}, colours::black);
    }
}

} // namespace

StagePicture renderCourse(const Course &course)
{
    StagePicture picture(stageWidth, stageHeight, colours::black);
    std::vector<int> steps(static_cast<std::size_t>(picture.width() + 1) * static_cast<std::size_t>(picture.height()));
    Layer road;
    std::size_t points = course.road.size() + 1;
    for (const CourseLine &branch : course.branches)
        points += branch.size() + 1;
    road.pieces.reserve(points);
    road.joints.reserve(points);
    addLine(road, picture, course.road);
    for (const CourseLine &branch : course.branches)
        addLine(road, picture, branch);
    road.paint(picture, colours::lightGrey, steps);

    // The band reaches right across the piece, so the road can only go on through it.
    Layer rests;
    rests.cuts.reserve(course.road.size());
    for (const CourseSegment &s : course.road)
        if (s.restLength > 0 && hasLength(s))
            rests.cuts.emplace_back(picture, s, CutShape::Cut::Middle, s.restLength / 2.0);
    rests.paint(picture, colours::green, steps);

    paintEnd(picture, steps, course.road.front(), CutShape::Cut::FromStart, course.startLength, colours::blue);
    paintEnd(picture, steps, course.road.back(), CutShape::Cut::FromEnd, course.goalLength, colours::red);
    paintFrame(picture);
    return picture;
}

} // namespace zam
