// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courseparser.h"
#include "stages/course/courserender.h"
#include "tests/stages/pixelrender.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zam {
namespace {

StagePicture render(const std::string &text)
{
    const CourseParse parsed = parseCourse(text);
    EXPECT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
    return renderCourse(parsed.course);
}

int rowsOfRoadAt(const StagePicture &p, int x)
{
    int rows = 0;
    for (int y = 0; y < p.height(); ++y)
        rows += p.at({x, y}) != colours::black ? 1 : 0;
    return rows;
}

// The width written in a description is the width the player meets.
TEST(CourseRender, LevelPieceCoversItsWidthInRows)
{
    for (const int width : {8, 12, 40}) {
        const StagePicture p = render("road\nfrom 50 100 width " + std::to_string(width)
                                      + "\nto 300 100\nto 500 100 width 6\nstart 20\ngoal 20\n");
        EXPECT_EQ(rowsOfRoadAt(p, 200), width) << "width " << width;
        EXPECT_EQ(rowsOfRoadAt(p, 400), 6) << "after narrowing from " << width;
    }
}

// A change of width is a clean step: the wider piece stops at the point, it doesn't bulge past.
TEST(CourseRender, NarrowingStartsAtItsPoint)
{
    const StagePicture p = render("road\nfrom 50 100 width 30\nto 300 100\nto 500 100 width 10\nstart 20\ngoal 20\n");
    EXPECT_EQ(rowsOfRoadAt(p, 299), 30);
    EXPECT_EQ(rowsOfRoadAt(p, 300), 10);
}

TEST(CourseRender, EndsAndRestCutAcrossTheRoad)
{
    const StagePicture p = render("road\nfrom 50 100 width 20\nto 450 100 rest 10\nstart 30\ngoal 40\n");
    const auto columnIs = [&](int x, Colour c) {
        for (int y = 90; y < 110; ++y)
            if (p.at({x, y}) != c)
                return false;
        return true;
    };
    EXPECT_TRUE(columnIs(60, colours::blue));
    EXPECT_TRUE(columnIs(80, colours::lightGrey)); // the start area ends 30 px along
    EXPECT_TRUE(columnIs(250, colours::green));    // the band sits in the middle of its piece
    EXPECT_TRUE(columnIs(420, colours::red));
    EXPECT_TRUE(columnIs(405, colours::lightGrey));
}

// The renderer draws each shape by rows; testing every pixel of it on its own must give the very
// same picture, bends, odd widths and ends included.
TEST(CourseRender, DrawsTheGamesStagesPixelForPixelAsTestingEveryPixelDoes)
{
    const QStringList names = QDir(QStringLiteral(ZAM_COURSE_DIR)).entryList({QStringLiteral("*.course")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(QDir(QStringLiteral(ZAM_COURSE_DIR)).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const CourseParse parsed = parseCourse(file.readAll().toStdString());
        ASSERT_TRUE(parsed.ok()) << name.toStdString();
        EXPECT_TRUE(renderCourse(parsed.course) == test::renderCourseByPixel(parsed.course)) << name.toStdString();
    }
}

// Courses of every kind the editor can hold while it is being drawn, checked or not: level and
// upright pieces of odd widths (whose edges fall on pixel centres), slants, points on and past
// the picture's edge, a piece of no length, rest bands and ends longer than their pieces.
TEST(CourseRender, DrawsAnyCourseAsTestingEveryPixelDoes)
{
    std::mt19937 random(20261213);
    const auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto point = [&](CoursePoint near) {
        switch (number(0, 3)) {
        case 0:
            return CoursePoint{near.x, number(-10, 410)}; // upright
        case 1:
            return CoursePoint{number(-10, 610), near.y}; // level
        case 2:
            return near; // no length
        default:
            return CoursePoint{number(-10, 610), number(-10, 410)};
        }
    };
    const auto line = [&](bool road) {
        CourseLine pieces;
        CoursePoint at{number(0, 600), number(0, 400)};
        for (int i = number(1, 5); i > 0; --i) {
            const CoursePoint to = point(at);
            pieces.push_back({at, to, number(1, 120), road && number(0, 2) == 0 ? number(1, 80) : 0});
            at = to;
        }
        return pieces;
    };
    for (int i = 0; i < 150; ++i) {
        Course course;
        course.road = line(true);
        for (int b = number(0, 2); b > 0; --b)
            course.branches.push_back(line(false));
        course.startLength = number(1, 300);
        course.goalLength = number(1, 300);
        ASSERT_TRUE(renderCourse(course) == test::renderCourseByPixel(course)) << "course " << i;
    }
}

} // namespace
} // namespace zam
