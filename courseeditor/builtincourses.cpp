// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/builtincourses.h"

#include "logic/datalocation.h"
#include "stages/course/courseparser.h"

#include <QFile>

namespace zam {
namespace {

// The resources hold stage01.course onwards, as the build drew them.
QString coursePath(int stage)
{
    return QStringLiteral(":/courses/") + courseFileName(stage);
}

} // namespace

int builtInCourseCount()
{
    int count = 0;
    // Counting goes up from stage 1 and stops at the first missing resource, so a gap in the
    // numbering hides every stage after it.
    while (QFile::exists(coursePath(count + 1)))
        ++count;
    return count;
}

std::optional<Course> builtInCourse(int stage)
{
    QFile file(coursePath(stage));
    if (stage < 1 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A resource that fails to parse gives nothing, just as a missing one does.
    const CourseParse parsed = parseCourse(file.readAll().toStdString());
    if (!parsed.ok())
        return std::nullopt;
    return parsed.course;
}

} // namespace zam
