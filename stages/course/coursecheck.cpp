// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/coursecheck.h"

#include "stages/course/segmentgeometry.h"

#include <QCoreApplication>

namespace zam {
namespace {

// The sentence is looked up under the CourseCheck context, so a translation can give it in another
// language.
std::string said(const char *sentence)
{
    return QCoreApplication::translate("zam::CourseCheck", sentence).toStdString();
}

// Points lie on grid lines, so the frame ring spans 0 to 1 and 599 to 600 across; the edge must
// stay within 1 and 599. Width 10 at x = 6 gives 6 - 5 = 1, allowed; at x = 5 it reaches 0 and is
// refused.
bool keepsOffFrame(CoursePoint p, int width)
{
    // The frame is the outermost ring of pixels; the road's edge may touch its inner side.
    const double half = width / 2.0;
    return p.x - half >= 1 && p.y - half >= 1 && p.x + half <= stageWidth - 1
        && p.y + half <= stageHeight - 1;
}

std::optional<CourseProblem> checkLine(const CourseLine &line)
{
    // Testing the two ends is enough: the square tested around each holds its round joint, and the
    // piece lies between the two squares.
    for (const CourseSegment &s : line) {
        if (!keepsOffFrame(s.from, s.width) || !keepsOffFrame(s.to, s.width))
            return CourseProblem{CourseProblem::Kind::IntoFrame, s.sourceLine,
                             said(QT_TRANSLATE_NOOP("zam::CourseCheck", "道が絵の外枠にかかっています。"))};
        // Half a width clear at each end, so the joins can't open a way around the band.
        if (s.restLength > 0 && s.restLength + s.width > SegmentGeometry(s).length())
            return CourseProblem{CourseProblem::Kind::RestTooLong, s.sourceLine,
                             said(QT_TRANSLATE_NOOP("zam::CourseCheck", "休憩所（rest）が区間に収まりません。"))};
    }
    return std::nullopt;
}

} // namespace

std::optional<CourseProblem> checkCourse(const Course &course)
{
    // The road's problems are reported before any branch's.
    if (auto problem = checkLine(course.road))
        return problem;
    for (const CourseLine &branch : course.branches)
        if (auto problem = checkLine(branch))
            return problem;

    // A road with at least one piece is required; parseCourse only calls this after its reader has
    // made sure of that.
    const double first = SegmentGeometry(course.road.front()).length();
    const double last = SegmentGeometry(course.road.back()).length();
    if (course.startLength > first)
        return CourseProblem{CourseProblem::Kind::StartTooLong, course.road.front().sourceLine,
                             said(QT_TRANSLATE_NOOP("zam::CourseCheck", "スタート（start）が最初の区間より長くなっています。"))};
    if (course.goalLength > last)
        return CourseProblem{CourseProblem::Kind::GoalTooLong, course.road.back().sourceLine,
                             said(QT_TRANSLATE_NOOP("zam::CourseCheck", "ゴール（goal）が最後の区間より長くなっています。"))};
    // With one piece, start runs from one end and goal from the other: a piece 100 long with start
    // 60 and goal 40 has them meet, and is refused.
    if (course.road.size() == 1 && course.startLength + course.goalLength >= first)
        return CourseProblem{CourseProblem::Kind::EndsMeet, course.road.front().sourceLine,
                             said(QT_TRANSLATE_NOOP("zam::CourseCheck", "区間が一つだけなので、スタートとゴールが重なっています。"))};
    return std::nullopt;
}

} // namespace zam
