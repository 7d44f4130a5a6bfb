// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courseparser.h"
#include "stages/course/coursewriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace zam {
namespace {

CourseParse reread(const Course &course)
{
    // Writes the course as text and parses it again, which is the round trip every test here
    // checks.
    return parseCourse(writeCourse(course));
}

// Each piece's line as the parser saw it, next to the line the writer said it would be on.
void expectLinesAsNumbered(const Course &read, const Course &numbered)
{
    // Road segments first, then each branch in order, so the two lists compare position by
    // position.
    const auto linesOf = [](const Course &c) {
        std::vector<int> lines;
        for (const CourseSegment &s : c.road)
            lines.push_back(s.sourceLine);
        for (const CourseLine &branch : c.branches)
            for (const CourseSegment &s : branch)
                lines.push_back(s.sourceLine);
        return lines;
    };
    // numberedAsWritten sets each segment's sourceLine to the line the writer puts it on; the
    // parser must report those same lines.
    EXPECT_EQ(linesOf(read), linesOf(numbered));
}

TEST(CourseWriter, EveryShippedCourseReadsBackTheSame)
{
    // Sorting by name keeps the order of failures stable, and the count check fails on a course
    // file that is missing or extra.
    const QStringList names = QDir(QStringLiteral(ZAM_COURSE_DIR)).entryList({QStringLiteral("*.course")}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), ZAM_STAGE_COUNT);
    for (const QString &name : names) {
        QFile file(QDir(QStringLiteral(ZAM_COURSE_DIR)).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const CourseParse shipped = parseCourse(file.readAll().toStdString());
        ASSERT_TRUE(shipped.ok()) << name.toStdString() << ": " << shipped.error;

        // The round trip starts from the parsed course, not from the file, so a file's comments
        // and layout need not match the writer's.
        const CourseParse again = reread(shipped.course);
        ASSERT_TRUE(again.ok()) << name.toStdString() << ":" << again.errorLine << ": " << again.error
                                << "\n" << writeCourse(shipped.course);
        EXPECT_EQ(again.course, shipped.course) << name.toStdString() << "\n" << writeCourse(shipped.course);
        // Lines are compared here apart from the course equality above.
        expectLinesAsNumbered(again.course, numberedAsWritten(shipped.course));
    }
}

CourseSegment piece(CoursePoint from, CoursePoint to, int width, int rest = 0)
{
    // rest defaults to 0, meaning the piece has no rest band.
    return {from, to, width, rest};
}

struct WrittenCourse {
    const char *what;
    Course course;
};

// This gives gtest a readable name for each case in failure output.
void PrintTo(const WrittenCourse &c, std::ostream *os)
{
    *os << c.what;
}

class CourseWriterCases : public testing::TestWithParam<WrittenCourse> {};

TEST_P(CourseWriterCases, ReadsBackTheSame)
{
    const Course &course = GetParam().course;
    const CourseParse again = reread(course);
    ASSERT_TRUE(again.ok()) << again.errorLine << ": " << again.error << "\n" << writeCourse(course);
    EXPECT_EQ(again.course, course) << writeCourse(course);
    expectLinesAsNumbered(again.course, numberedAsWritten(course));
}

// Each Course is built as road, branches, start length, goal length.
INSTANTIATE_TEST_SUITE_P(Cases, CourseWriterCases, testing::Values(
    WrittenCourse{"the smallest course: one piece",
                  Course{{piece({20, 50}, {80, 50}, 10)}, {}, 1, 1}},
    WrittenCourse{"rest bands, one on the first piece and one where the width changes",
                  Course{{piece({40, 60}, {300, 60}, 30, 24), piece({300, 60}, {300, 300}, 30),
                          piece({300, 300}, {60, 300}, 16, 10)}, {}, 30, 20}},
    WrittenCourse{"a width that goes back to the first one",
                  Course{{piece({40, 60}, {200, 60}, 20), piece({200, 60}, {200, 200}, 12),
                          piece({200, 200}, {400, 200}, 20)}, {}, 20, 20}},
    WrittenCourse{"branches of their own widths, one of two pieces",
                  Course{{piece({40, 60}, {500, 60}, 20), piece({500, 60}, {500, 300}, 20)},
                         {{piece({200, 60}, {200, 200}, 10)},
                          {piece({500, 150}, {400, 150}, 14), piece({400, 150}, {400, 250}, 8)}},
                         20, 20}}));

// The writer follows the format, not the checks: a course the checker refuses still reads back
// as it was, so the editor can save what it shows and name the fault's line.
TEST(CourseWriter, ACourseTheCheckerRefusesStillReadsBackTheSame)
{
    // One piece 75 long, with a rest of 70 and a start and goal of 60 each, starting 5 from the
    // left edge.
    const Course course{{piece({5, 50}, {80, 50}, 20, 70)}, {}, 60, 60};
    const CourseParse again = reread(course);
    EXPECT_FALSE(again.ok());
    // The parser still returns the course in full, and the fault lands on the line the writer gave
    // the first piece.
    EXPECT_EQ(again.errorLine, numberedAsWritten(course).road.front().sourceLine);
    EXPECT_EQ(again.course, course);
}

} // namespace
} // namespace zam
