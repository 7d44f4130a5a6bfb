// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursefile.h"

#include "logic/storage/fileerror.h"
#include "logic/storage/regularfile.h"
#include "stages/course/courseparser.h"

#include <QCoreApplication>

namespace zam {
namespace {

// The longest shipped description is under 2 KB.
constexpr qint64 courseFileCap = 256 * 1024;

} // namespace

CourseFileRead readCourseFile(const QString &path)
{
    const CappedRead file = readRegularFile(path, courseFileCap);
    switch (file.status) {
    case CappedRead::Status::Missing:
        return {std::nullopt, QCoreApplication::translate("zam::CourseFile", "ファイルがありません。")};
    case CappedRead::Status::Unreadable:
        return {std::nullopt, file.reason};
    case CappedRead::Status::Read:
        break;
    }
    if (file.cut)
        return {std::nullopt, fileTooLargeReason() + u'。'};

    CourseParse parsed = parseCourse(file.bytes.toStdString());
    // The reader gives no course at all when the words were wrong; the checker's refusals come
    // with the whole course.
    if (parsed.course.road.empty())
        return {std::nullopt, QString::fromStdString(parsed.message())};
    return {std::move(parsed.course), {}};
}

} // namespace zam
