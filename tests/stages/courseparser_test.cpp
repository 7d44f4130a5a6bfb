// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courseparser.h"

#include <gtest/gtest.h>

#include <string>

namespace zam {
namespace {

constexpr char goodCourse[] = R"(# a comment line
road
  from 20 50 width 16   # trailing comment
  to   200 50 rest 20
  to   200 150 width 10
start 12
goal 8
branch
  from 200 100 width 6
  to   240 100
)";

TEST(CourseParser, ReadsRoadBranchesAndEnds)
{
    const CourseParse parsed = parseCourse(goodCourse);
    ASSERT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
    const Course &c = parsed.course;

    ASSERT_EQ(c.road.size(), 2u);
    EXPECT_EQ(c.road[0].from, (CoursePoint{20, 50}));
    EXPECT_EQ(c.road[0].to, (CoursePoint{200, 50}));
    EXPECT_EQ(c.road[0].width, 16);
    EXPECT_EQ(c.road[0].restLength, 20);
    EXPECT_EQ(c.road[1].from, (CoursePoint{200, 50}));
    EXPECT_EQ(c.road[1].width, 10);
    EXPECT_EQ(c.road[1].restLength, 0);
    EXPECT_EQ(c.road[1].sourceLine, 5);
    EXPECT_EQ(c.startLength, 12);
    EXPECT_EQ(c.goalLength, 8);
    ASSERT_EQ(c.branches.size(), 1u);
    EXPECT_EQ(c.branches[0].front().width, 6);
    EXPECT_EQ(c.restCount(), 1);
    EXPECT_EQ(c.narrowestRoadWidth(), 10);
}

struct BadCourse {
    const char *what;
    std::string text;
    int line;
    const char *message;
};

void PrintTo(const BadCourse &b, std::ostream *os)
{
    *os << b.what;
}

class CourseParserFaults : public testing::TestWithParam<BadCourse> {};

TEST_P(CourseParserFaults, NamesTheFaultAndItsLine)
{
    const CourseParse parsed = parseCourse(GetParam().text);
    EXPECT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.errorLine, GetParam().line);
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << parsed.error;
}

// A road description with the start and goal lines after it.
std::string withEnds(const char *road)
{
    return std::string(road) + "start 10\ngoal 10\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, CourseParserFaults, testing::Values(
    BadCourse{"unknown word", withEnds("road\nfrom 20 50 width 10\nturn 80 50\n"), 3, "unknown word 'turn'"},
    BadCourse{"to before from", withEnds("road\nto 80 50\n"), 2, "needs a 'from'"},
    BadCourse{"point outside a line", withEnds("from 20 50 width 10\n"), 1, "under 'road' or 'branch'"},
    BadCourse{"no width", withEnds("road\nfrom 20 50\nto 80 50\n"), 2, "needs a width"},
    BadCourse{"not a number", withEnds("road\nfrom 20 5O width 10\nto 80 50\n"), 2, "whole numbers"},
    BadCourse{"width of zero", withEnds("road\nfrom 20 50 width 0\nto 80 50\n"), 2, "above 0"},
    BadCourse{"option without value", withEnds("road\nfrom 20 50 width 10\nto 80 50 rest\n"), 3, "needs a number"},
    BadCourse{"standing still", withEnds("road\nfrom 20 50 width 10\nto 20 50\n"), 3, "goes nowhere"},
    BadCourse{"two roads", withEnds("road\nfrom 20 50 width 10\nto 80 50\nroad\n"), 4, "one road"},
    BadCourse{"second from", withEnds("road\nfrom 20 50 width 10\nto 80 50\nfrom 90 50 width 10\n"), 4, "one 'from'"},
    BadCourse{"rest on a dead end", withEnds("road\nfrom 20 50 width 10\nto 180 50\nbranch\nfrom 80 50 width 10\nto 80 150 rest 10\n"), 6, "not on a dead end"},
    BadCourse{"empty branch", withEnds("road\nfrom 20 50 width 10\nto 80 50\nbranch\nfrom 40 50 width 10\n"), 0, "no 'to'"},
    BadCourse{"no start", "road\nfrom 20 50 width 10\nto 80 50\ngoal 10\n", 0, "no 'start'"},
    BadCourse{"goal twice", withEnds("road\nfrom 20 50 width 10\nto 80 50\n") + "goal 5\n", 6, "given twice"},
    BadCourse{"into the frame", withEnds("road\nfrom 20 50 width 10\nto 596 50\n"), 3, "frame"},
    BadCourse{"rest too long", withEnds("road\nfrom 20 50 width 10\nto 80 50 rest 55\n"), 3, "too long"},
    BadCourse{"start too long", "road\nfrom 20 50 width 10\nto 80 50\nto 80 300\nstart 70\ngoal 10\n", 3, "start area"},
    BadCourse{"ends meet", "road\nfrom 20 50 width 10\nto 80 50\nstart 30\ngoal 30\n", 3, "meet"}));

} // namespace
} // namespace zam
