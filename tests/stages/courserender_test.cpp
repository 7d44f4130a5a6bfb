// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courseparser.h"
#include "stages/course/courserender.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace zam
