// SPDX-License-Identifier: GPL-3.0-or-later
// The stage renderer as it first was: every pixel of each shape's box tested on its own. Slow on
// wide pieces, but plainly right; the renderer the game uses must draw exactly the same picture.
#include "tests/stages/pixelrender.h"

#include "stages/course/segmentgeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zam::test {
namespace {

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

// Calls paint(x, y, geometry) for every pixel within width / 2 of the piece, ends included.
void forEachPixelOn(const StagePicture &picture, const CourseSegment &s,
                    const std::function<void(int, int, const SegmentGeometry &)> &paint)
{
    const SegmentGeometry geometry(s);
    const double half = s.width / 2.0;
    const PixelBox box = boxAround(picture, s.from, s.to, half);
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (geometry.distance(x, y) <= half)
                paint(x, y, geometry);
}

void paintPiece(StagePicture &picture, const CourseSegment &s)
{
    const SegmentGeometry geometry(s);
    const double half = s.width / 2.0;
    const PixelBox box = boxAround(picture, s.from, s.to, half);
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const double t = geometry.along(x, y);
            if (t >= 0 && t <= geometry.length() && geometry.across(x, y) <= half)
                picture.paint({x, y}, colours::lightGrey);
        }
}

void paintJoint(StagePicture &picture, CoursePoint p, double radius)
{
    const PixelBox box = boxAround(picture, p, p, radius);
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (std::hypot(x + 0.5 - p.x, y + 0.5 - p.y) <= radius)
                picture.paint({x, y}, colours::lightGrey);
}

// Pieces are flat-ended and each point gets a round joint as wide as the narrower piece
// meeting there: bends come out round, and a change of width is a clean step.
void paintLine(StagePicture &picture, const CourseLine &line)
{
    for (const CourseSegment &s : line)
        paintPiece(picture, s);
    paintJoint(picture, line.front().from, line.front().width / 2.0);
    for (std::size_t i = 1; i < line.size(); ++i)
        paintJoint(picture, line[i].from, std::min(line[i - 1].width, line[i].width) / 2.0);
    paintJoint(picture, line.back().to, line.back().width / 2.0);
}

// The band reaches right across the piece, so the road can only go on through it.
void paintRestBand(StagePicture &picture, const CourseSegment &s)
{
    const double middle = SegmentGeometry(s).length() / 2.0;
    forEachPixelOn(picture, s, [&](int x, int y, const SegmentGeometry &g) {
        if (std::abs(g.along(x, y) - middle) <= s.restLength / 2.0)
            picture.paint({x, y}, colours::green);
    });
}

// The road's end up to `length` along its end piece, round cap included.
void paintEnd(StagePicture &picture, const CourseSegment &s, bool fromEnd, int length, Colour colour)
{
    forEachPixelOn(picture, s, [&](int x, int y, const SegmentGeometry &g) {
        const double reach = fromEnd ? g.along(x, y) : g.length() - g.along(x, y);
        if (reach <= length)
            picture.paint({x, y}, colour);
    });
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

StagePicture renderCourseByPixel(const Course &course)
{
    StagePicture picture(stageWidth, stageHeight, colours::black);
    paintLine(picture, course.road);
    for (const CourseLine &branch : course.branches)
        paintLine(picture, branch);
    for (const CourseSegment &s : course.road)
        if (s.restLength > 0)
            paintRestBand(picture, s);
    paintEnd(picture, course.road.front(), true, course.startLength, colours::blue);
    paintEnd(picture, course.road.back(), false, course.goalLength, colours::red);
    paintFrame(picture);
    return picture;
}

} // namespace zam::test
