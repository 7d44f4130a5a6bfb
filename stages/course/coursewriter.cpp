// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/coursewriter.h"

#include <sstream>

namespace zam {
namespace {

// Walks the lines in the order they are written, counting lines as it goes: writing the text and
// numbering the pieces can then never disagree.
template<typename OnLine>
void walkWritten(Course &course, OnLine &&onLine)
{
    int lineNumber = 0;
    const auto put = [&](const std::string &text) { onLine(++lineNumber, text); };
    const auto writeLine = [&](CourseLine &pieces, const char *heading) {
        // An empty line writes nothing, not even its heading, so a course with an empty road
        // begins with its start line.
        if (pieces.empty())
            return;
        put(heading);
        const CoursePoint from = pieces.front().from;
        put("  from " + std::to_string(from.x) + ' ' + std::to_string(from.y) + " width "
             + std::to_string(pieces.front().width));
        // Seeded with the first piece's own width, so the first "to" never repeats the width its
        // "from" line already gave.
        int width = pieces.front().width;
        for (CourseSegment &piece : pieces) {
            std::string text = "  to " + std::to_string(piece.to.x) + ' ' + std::to_string(piece.to.y);
            if (piece.width != width)
                text += " width " + std::to_string(piece.width);
            if (piece.restLength > 0)
                text += " rest " + std::to_string(piece.restLength);
            width = piece.width;
            // Set before put raises the count, so this is the number the "to" line gets: after
            // "road" (1) and "from" (2), the first piece gets 3.
            piece.sourceLine = lineNumber + 1;
            put(text);
        }
    };
    writeLine(course.road, "road");
    put("start " + std::to_string(course.startLength));
    put("goal " + std::to_string(course.goalLength));
    for (CourseLine &branch : course.branches)
        writeLine(branch, "branch");
}

} // namespace

std::string writeCourse(const Course &course)
{
    // walkWritten stores sourceLine in each piece, so it works on a copy and the caller's course
    // stays as it was.
    Course copy = course;
    std::ostringstream out;
    walkWritten(copy, [&](int, const std::string &text) { out << text << '\n'; });
    return out.str();
}

Course numberedAsWritten(Course course)
{
    // The same walk with the text thrown away, so the numbers match writeCourse line for line.
    walkWritten(course, [](int, const std::string &) {});
    return course;
}

} // namespace zam
