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

    // Three points on the road make two segments, each closed by a "to".
    ASSERT_EQ(c.road.size(), 2u);
    EXPECT_EQ(c.road[0].from, (CoursePoint{20, 50}));
    EXPECT_EQ(c.road[0].to, (CoursePoint{200, 50}));
    EXPECT_EQ(c.road[0].width, 16);
    // The rest written on the first "to" belongs to the segment that ends there.
    EXPECT_EQ(c.road[0].restLength, 20);
    EXPECT_EQ(c.road[1].from, (CoursePoint{200, 50}));
    // A width written on a "to" applies to the segment ending at that point; the one before keeps
    // 16.
    EXPECT_EQ(c.road[1].width, 10);
    EXPECT_EQ(c.road[1].restLength, 0);
    EXPECT_EQ(c.road[1].sourceLine, 5);
    EXPECT_EQ(c.startLength, 12);
    EXPECT_EQ(c.goalLength, 8);
    ASSERT_EQ(c.branches.size(), 1u);
    // The branch takes its own width of 6, not the road's.
    EXPECT_EQ(c.branches[0].front().width, 6);
    EXPECT_EQ(c.restCount(), 1);
    // The result is 10 even though the branch is 6 wide, so only road segments count toward the
    // narrowest width.
    EXPECT_EQ(c.narrowestRoadWidth(), 10);
}

struct BadCourse {
    const char *what;
    std::string text;
    int line;
    std::string message; // as the player reads it, the line first
};

// gtest finds this PrintTo for the parameter, so a failing case is shown by its name instead of
// its bytes.
void PrintTo(const BadCourse &b, std::ostream *os)
{
    *os << b.what;
}

class CourseParserFaults : public testing::TestWithParam<BadCourse> {};

TEST_P(CourseParserFaults, NamesTheFaultAndItsLineInJapanese)
{
    const CourseParse parsed = parseCourse(GetParam().text);
    EXPECT_FALSE(parsed.ok());
    // The line number is checked on its own as well as inside the message.
    EXPECT_EQ(parsed.errorLine, GetParam().line);
    EXPECT_EQ(parsed.message(), GetParam().message);
}

// A road description with the start and goal lines after it.
std::string withEnds(const std::string &road)
{
    // The ends come after the road, so each case fails only at the fault it means to show.
    return road + "start 10\ngoal 10\n";
}

// A road of `points` points in a zigzag, with its ends.
std::string roadOf(int points)
{
    // The "from" is the first point, and each pass adds one more, so the total is `points`.
    std::string text = "road\nfrom 20 20 width 10\n";
    for (int i = 1; i < points; ++i)
        text += "to " + std::to_string(20 + (i % 2) * 500) + ' ' + std::to_string(20 + (i * 7) % 350) + '\n';
    return withEnds(text);
}

std::string tooManyPoints(int line)
{
    // The line number comes first, and the cap itself appears in the message.
    return std::to_string(line) + "行目：点が多すぎます。コースの点は" + std::to_string(coursePointCap) + "個までです。";
}

INSTANTIATE_TEST_SUITE_P(Cases, CourseParserFaults, testing::Values(
    BadCourse{"unknown word", withEnds("road\nfrom 20 50 width 10\nturn 80 50\n"), 3, "3行目：「turn」という言葉はコースにありません。"},
    BadCourse{"bytes that are no UTF-8", withEnds("road\nfrom 20 50 width 10\nt\xFFo\xC3 80 50\n"), 3,
              "3行目：「t\\xFFo\\xC3」という言葉はコースにありません。"},
    BadCourse{"a control character", withEnds("road\nfrom 20 50 width 10\n\x01\n"), 3, "3行目：「\\x01」という言葉はコースにありません。"},
    BadCourse{"Japanese is shown as it is", withEnds("road\nfrom 20 50 width 10\nto 80 50 休憩 10\n"), 3,
              "3行目：「休憩」という言葉はコースにありません。"},
    BadCourse{"word after road", withEnds("road 1\nfrom 20 50 width 10\nto 80 50\n"), 1, "1行目：「road」の行には、ほかに何も書けません。"},
    BadCourse{"to before from", withEnds("road\nto 80 50\n"), 2, "2行目：「to」の前に「from」が要ります。"},
    BadCourse{"point outside a line", withEnds("from 20 50 width 10\n"), 1, "1行目：「from」は「road」か「branch」の後に書きます。"},
    BadCourse{"no width", withEnds("road\nfrom 20 50\nto 80 50\n"), 2, "2行目：「from」には道幅（width）が要ります。"},
    BadCourse{"no y", withEnds("road\nfrom 20 width 10\n"), 2, "2行目：x と y は整数で書きます。"},
    BadCourse{"no x and y", withEnds("road\nfrom 20\n"), 2, "2行目：「from」には x と y が要ります。"},
    BadCourse{"not a number", withEnds("road\nfrom 20 5O width 10\nto 80 50\n"), 2, "2行目：x と y は整数で書きます。"},
    BadCourse{"width of zero", withEnds("road\nfrom 20 50 width 0\nto 80 50\n"), 2, "2行目：「width」には0より大きい整数が要ります。"},
    BadCourse{"option without value", withEnds("road\nfrom 20 50 width 10\nto 80 50 rest\n"), 3, "3行目：「rest」の後に数が要ります。"},
    BadCourse{"rest on a from", withEnds("road\nfrom 20 50 width 10 rest 5\nto 80 50\n"), 2,
              "2行目：休憩所（rest）は区間に付けます。「to」の行に書いてください。"},
    BadCourse{"standing still", withEnds("road\nfrom 20 50 width 10\nto 20 50\n"), 3, "3行目：「to」が一つ前と同じ点です。"},
    BadCourse{"two roads", withEnds("road\nfrom 20 50 width 10\nto 80 50\nroad\n"), 4, "4行目：「road」は一つのコースに一つだけです。"},
    BadCourse{"second from", withEnds("road\nfrom 20 50 width 10\nto 80 50\nfrom 90 50 width 10\n"), 4,
              "4行目：「from」は一本の道に一つだけです。枝道は「branch」から始めます。"},
    BadCourse{"rest on a dead end", withEnds("road\nfrom 20 50 width 10\nto 180 50\nbranch\nfrom 80 50 width 10\nto 80 150 rest 10\n"), 6,
              "6行目：休憩所（rest）は道にだけ付けられます。枝道には付けられません。"},
    BadCourse{"empty road before a branch", "road\nfrom 20 50 width 10\nbranch\n", 3, "3行目：その前の道に「to」がありません。"},
    BadCourse{"empty branch", withEnds("road\nfrom 20 50 width 10\nto 80 50\nbranch\nfrom 40 50 width 10\n"), 0, "その前の道に「to」がありません。"},
    BadCourse{"no road", "start 10\ngoal 10\n", 0, "「road」がありません。"},
    BadCourse{"no start", "road\nfrom 20 50 width 10\nto 80 50\ngoal 10\n", 0, "「start」がありません。"},
    BadCourse{"no goal", "road\nfrom 20 50 width 10\nto 80 50\nstart 10\n", 0, "「goal」がありません。"},
    BadCourse{"goal twice", withEnds("road\nfrom 20 50 width 10\nto 80 50\n") + "goal 5\n", 6, "6行目：「goal」が二度書かれています。"},
    BadCourse{"start of nothing", "road\nfrom 20 50 width 10\nto 80 50\nstart\ngoal 10\n", 4, "4行目：「start」には0より大きい長さを一つ書きます。"},
    BadCourse{"into the frame", withEnds("road\nfrom 20 50 width 10\nto 596 50\n"), 3, "3行目：道が絵の外枠にかかっています。"},
    BadCourse{"rest too long", withEnds("road\nfrom 20 50 width 10\nto 80 50 rest 55\n"), 3, "3行目：休憩所（rest）が区間に収まりません。"},
    BadCourse{"start too long", "road\nfrom 20 50 width 10\nto 80 50\nto 80 300\nstart 70\ngoal 10\n", 3,
              "3行目：スタート（start）が最初の区間より長くなっています。"},
    BadCourse{"goal too long", "road\nfrom 20 50 width 10\nto 80 50\nto 80 300\nstart 10\ngoal 300\n", 4,
              "4行目：ゴール（goal）が最後の区間より長くなっています。"},
    BadCourse{"ends meet", "road\nfrom 20 50 width 10\nto 80 50\nstart 30\ngoal 30\n", 3,
              "3行目：区間が一つだけなので、スタートとゴールが重なっています。"},
    // The road's first point is on line 2: the point past the cap is on the line after the cap's.
    BadCourse{"a point past the cap", roadOf(coursePointCap + 1), coursePointCap + 2,
              tooManyPoints(coursePointCap + 2)},
    BadCourse{"a dead end past the cap", roadOf(coursePointCap) + "branch\nfrom 20 20 width 10\nto 40 40\n",
              coursePointCap + 5, tooManyPoints(coursePointCap + 5)}));

TEST(CourseParser, ReadsACourseOfAsManyPointsAsTheCap)
{
    const CourseParse parsed = parseCourse(roadOf(coursePointCap));
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    // A road of cap points has cap−1 segments, hence the +1.
    EXPECT_EQ(parsed.course.road.size() + 1, static_cast<std::size_t>(coursePointCap));
}

} // namespace
} // namespace zam
