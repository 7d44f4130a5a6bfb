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

// Pixel centres x + 0.5 from `from` to `to` along one row; empty when from > to.
struct Span {
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();

    bool empty() const { return from > to; }
    Span operator&(Span other) const { return {std::max(from, other.from), std::min(to, other.to)}; }
    // The hull of two spans: the shapes joined are convex, so there is no gap between them.
    Span operator|(Span other) const
    {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return {std::min(from, other.from), std::max(to, other.to)};
    }
};

constexpr Span nowhere{1, 0};

// The outline's rounding is far below this (a chord near its circle's tangent the worst, about
// 3e-6 px); a pixel whose centre lies this near the outline is settled by the pixel test.
constexpr double slack = 1e-4;

// Where lo <= coefficient * x + constant <= hi.
Span linearWithin(double coefficient, double constant, double lo, double hi)
{
    if (coefficient == 0)
        return constant >= lo - slack && constant <= hi + slack ? Span{} : nowhere;
    double a = (lo - constant) / coefficient;
    double b = (hi - constant) / coefficient;
    if (coefficient < 0)
        std::swap(a, b);
    return {a, b};
}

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
    explicit PieceLine(const CourseSegment &s)
        : ax(s.from.x)
        , ay(s.from.y)
        , bx(s.to.x)
        , by(s.to.y)
        , length(std::hypot(bx - ax, by - ay))
        , ux((bx - ax) / length)
        , uy((by - ay) / length)
    {
    }

    // Where the distance along the piece lies within [lo, hi] on the row at height cy.
    Span along(double cy, double lo, double hi) const { return linearWithin(ux, (cy - ay) * uy - ax * ux, lo, hi); }
    // Where the distance from the line through the piece is at most `half`.
    Span across(double cy, double half) const { return linearWithin(-uy, (cy - ay) * ux + ax * uy, -half, half); }
    // The flat-ended piece.
    Span piece(double cy, double half) const { return along(cy, 0, length) & across(cy, half); }
    // The piece with round ends: every point within `half` of it.
    Span capsule(double cy, double half) const
    {
        return piece(cy, half) | discRow(ax, ay, half, cy) | discRow(bx, by, half, cy);
    }

    double ax, ay, bx, by;
    double length;
    double ux, uy;
};

// How many shapes cover each pixel, kept as steps along each row: a run adds one at its left
// end and takes it back after its right end.
class Coverage {
public:
    explicit Coverage(const StagePicture &picture)
        : width_(picture.width())
        , height_(picture.height())
        , steps_(static_cast<std::size_t>(width_ + 1) * static_cast<std::size_t>(height_))
    {
    }

    // The run `outline` gives on each row of `box`, its ends settled by `covers(x, y)`.
    template<typename Outline, typename Covers>
    void add(const PixelBox &box, const Outline &outline, const Covers &covers)
    {
        for (int y = box.top; y <= box.bottom; ++y) {
            const Span span = outline(y + 0.5);
            if (span.empty())
                continue;
            // Widened by the slack, the run holds every pixel the shape covers; the pixel test
            // then takes off what it does not. Clamped first: a span may be endless.
            int left = static_cast<int>(std::ceil(std::max(span.from - slack, -1.0) - 0.5));
            int right = static_cast<int>(std::floor(std::min(span.to + slack, width_ + 1.0) - 0.5));
            left = std::max(left, box.left);
            right = std::min(right, box.right);
            while (left <= right && !covers(left, y))
                ++left;
            while (right >= left && !covers(right, y))
                --right;
            if (left > right)
                continue;
            ++steps_[index(left, y)];
            --steps_[index(right + 1, y)];
            top_ = std::min(top_, y);
            bottom_ = std::max(bottom_, y);
        }
    }

    void paint(StagePicture &picture, Colour colour) const
    {
        for (int y = top_; y <= bottom_; ++y) {
            int depth = 0;
            for (int x = 0; x < width_; ++x) {
                depth += steps_[index(x, y)];
                if (depth > 0)
                    picture.paint({x, y}, colour);
            }
        }
    }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + 1) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<int> steps_;
    int top_ = height_; // the rows any run was added to
    int bottom_ = -1;
};

// A piece with no length has no direction: it covers nothing of its own (its joints still show).
bool hasLength(const CourseSegment &s)
{
    return s.from != s.to;
}

// Pieces are flat-ended and each point gets a round joint as wide as the narrower piece meeting
// there: bends come out round, and a change of width is a clean step.
void coverPiece(Coverage &road, const StagePicture &picture, const CourseSegment &s)
{
    if (!hasLength(s))
        return;
    const SegmentGeometry geometry(s);
    const PieceLine line(s);
    const double half = s.width / 2.0;
    road.add(boxAround(picture, s.from, s.to, half), [&](double cy) { return line.piece(cy, half); },
             [&](int x, int y) {
                 const double t = geometry.along(x, y);
                 return t >= 0 && t <= geometry.length() && geometry.across(x, y) <= half;
             });
}

void coverJoint(Coverage &road, const StagePicture &picture, CoursePoint p, double radius)
{
    road.add(boxAround(picture, p, p, radius), [&](double cy) { return discRow(p.x, p.y, radius, cy); },
             [&](int x, int y) { return std::hypot(x + 0.5 - p.x, y + 0.5 - p.y) <= radius; });
}

void coverLine(Coverage &road, const StagePicture &picture, const CourseLine &line)
{
    for (const CourseSegment &s : line)
        coverPiece(road, picture, s);
    coverJoint(road, picture, line.front().from, line.front().width / 2.0);
    for (std::size_t i = 1; i < line.size(); ++i)
        coverJoint(road, picture, line[i].from, std::min(line[i - 1].width, line[i].width) / 2.0);
    coverJoint(road, picture, line.back().to, line.back().width / 2.0);
}

// The pixels within width / 2 of the piece, ends included, whose distance along it lies within
// [lo, hi].
template<typename Along>
void coverCapsulePart(Coverage &coverage, const StagePicture &picture, const CourseSegment &s, double lo, double hi,
                      const Along &alongWithin)
{
    if (!hasLength(s))
        return;
    const SegmentGeometry geometry(s);
    const PieceLine line(s);
    const double half = s.width / 2.0;
    coverage.add(boxAround(picture, s.from, s.to, half),
                 [&](double cy) { return line.capsule(cy, half) & line.along(cy, lo, hi); },
                 [&](int x, int y) { return geometry.distance(x, y) <= half && alongWithin(geometry, x, y); });
}

// The band reaches right across the piece, so the road can only go on through it.
void coverRestBand(Coverage &rests, const StagePicture &picture, const CourseSegment &s)
{
    const double middle = SegmentGeometry(s).length() / 2.0;
    const double reach = s.restLength / 2.0;
    coverCapsulePart(rests, picture, s, middle - reach, middle + reach, [&](const SegmentGeometry &g, int x, int y) {
        return std::abs(g.along(x, y) - middle) <= reach;
    });
}

// The road's end up to `length` along its end piece, round cap included.
void paintEnd(StagePicture &picture, const CourseSegment &s, bool fromEnd, int length, Colour colour)
{
    Coverage end(picture);
    const double pieceLength = SegmentGeometry(s).length();
    const double infinity = std::numeric_limits<double>::infinity();
    const double lo = fromEnd ? -infinity : pieceLength - length;
    const double hi = fromEnd ? length : infinity;
    coverCapsulePart(end, picture, s, lo, hi, [&](const SegmentGeometry &g, int x, int y) {
        const double reach = fromEnd ? g.along(x, y) : g.length() - g.along(x, y);
        return reach <= length;
    });
    end.paint(picture, colour);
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
    Coverage road(picture);
    coverLine(road, picture, course.road);
    for (const CourseLine &branch : course.branches)
        coverLine(road, picture, branch);
    road.paint(picture, colours::lightGrey);

    Coverage rests(picture);
    for (const CourseSegment &s : course.road)
        if (s.restLength > 0)
            coverRestBand(rests, picture, s);
    rests.paint(picture, colours::green);

    paintEnd(picture, course.road.front(), true, course.startLength, colours::blue);
    paintEnd(picture, course.road.back(), false, course.goalLength, colours::red);
    paintFrame(picture);
    return picture;
}

} // namespace zam
