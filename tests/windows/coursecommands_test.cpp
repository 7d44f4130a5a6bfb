// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's course and its edits, without a window: each command does, undoes and redoes
// exactly; what the author is told is wrong, and where; the author's trial times.
#include "stages/course/courseparser.h"
#include "courseeditor/builtincourses.h"
#include "courseeditor/coursecommands.h"
#include "courseeditor/coursedocument.h"
#include "courseeditor/draftproblem.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace zam {
namespace {

// A road of three points, 40 wide then 20, with a rest on its first piece, and one dead end.
CourseDraft sample()
{
    // Each piece sits between two neighbouring points and holds {width, restLength}: the road runs
    // (60,300)→(60,100), 200 long, 40 wide with a 30 rest, then (60,100)→(400,100), 340 long and
    // 20 wide; the dead end runs from (200,100), which lies on the second piece, down to
    // (200,250).
    CourseDraft d;
    d.road.points = {{60, 300}, {60, 100}, {400, 100}};
    d.road.pieces = {{40, 30}, {20, 0}};
    d.branches.push_back({{{200, 100}, {200, 250}}, {{12, 0}}});
    d.startLength = 40;
    d.goalLength = 30;
    return d;
}

// Takes the draft by value, so every `edited(sample(), …)` starts from its own fresh copy.
template<typename Edit>
CourseDraft edited(CourseDraft d, Edit edit)
{
    edit(d);
    return d;
}

// A default LineRef names the road; LineRef{0} names branches[0].
const LineRef road{};
const LineRef branch0{0};

using MakeCommand = std::function<QUndoCommand *(CourseDocument &)>;

struct CommandCase {
    const char *what;
    CourseDraft before;
    MakeCommand command;
    CourseDraft after;
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.what;
}

class CourseCommands : public testing::TestWithParam<CommandCase> {};

// QUndoStack::push runs the command's redo once, so the draft must match `after` straight away;
// done, undone and redone each emit `changed` once, which makes 3.
TEST_P(CourseCommands, DoUndoAndRedoExactly)
{
    const CommandCase &c = GetParam();
    CourseDocument document;
    document.reset(c.before);
    QSignalSpy changes(&document, &CourseDocument::changed);

    // The stack owns the command from here on; the factory's `new` is never deleted by the test.
    document.undoStack().push(c.command(document));
    EXPECT_EQ(document.draft(), c.after) << "done";
    document.undoStack().undo();
    EXPECT_EQ(document.draft(), c.before) << "undone";
    document.undoStack().redo();
    EXPECT_EQ(document.draft(), c.after) << "redone";
    EXPECT_EQ(changes.count(), 3) << "every step is told";
}

// In the MovePointCommand cases the last argument groups commands: equal values merge into one
// history step, as the merging tests below show.
INSTANTIATE_TEST_SUITE_P(Cases, CourseCommands, testing::Values(
    CommandCase{"a point at the road's end: a piece as wide as the last",
                sample(), [](CourseDocument &d) { return new AddPointCommand(d, road, {400, 300}); },
                edited(sample(), [](CourseDraft &d) {
                    d.road.points.push_back({400, 300});
                    d.road.pieces.push_back({20, 0});
                })},
    CommandCase{"the first point of a new road: no piece yet",
                CourseDraft{}, [](CourseDocument &d) { return new AddPointCommand(d, road, {50, 50}); },
                edited(CourseDraft{}, [](CourseDraft &d) { d.road.points = {{50, 50}}; })},
    CommandCase{"the second point of a new road: the first piece, of the first width",
                edited(CourseDraft{}, [](CourseDraft &d) { d.road.points = {{50, 50}}; }),
                [](CourseDocument &d) { return new AddPointCommand(d, road, {250, 50}); },
                edited(CourseDraft{}, [](CourseDraft &d) {
                    // With no earlier piece whose width could be copied, the first piece takes
                    // CourseDraft::firstWidth and no rest.
                    d.road.points = {{50, 50}, {250, 50}};
                    d.road.pieces = {{CourseDraft::firstWidth, 0}};
                })},
    CommandCase{"a point at a dead end's end",
                sample(), [](CourseDocument &d) { return new AddPointCommand(d, branch0, {300, 250}); },
                edited(sample(), [](CourseDraft &d) {
                    // The new piece takes 12 from the dead end's own last piece, not 20 from the
                    // road's.
                    d.branches[0].points.push_back({300, 250});
                    d.branches[0].pieces.push_back({12, 0});
                })},
    CommandCase{"a point moved",
                sample(), [](CourseDocument &d) { return new MovePointCommand(d, {road, 1}, {80, 120}, 1); },
                edited(sample(), [](CourseDraft &d) { d.road.points[1] = {80, 120}; })},
    CommandCase{"a piece's width",
                sample(), [](CourseDocument &d) { return new SetPieceCommand(d, {road, 1}, SetPieceCommand::Value::Width, 26); },
                edited(sample(), [](CourseDraft &d) { d.road.pieces[1].width = 26; })},
    CommandCase{"a rest band taken off",
                sample(), [](CourseDocument &d) { return new SetPieceCommand(d, {road, 0}, SetPieceCommand::Value::RestLength, 0); },
                edited(sample(), [](CourseDraft &d) { d.road.pieces[0].restLength = 0; })},
    CommandCase{"the start's length",
                sample(), [](CourseDocument &d) { return new SetEndLengthCommand(d, SetEndLengthCommand::End::Start, 55); },
                edited(sample(), [](CourseDraft &d) { d.startLength = 55; })},
    CommandCase{"the goal's length",
                sample(), [](CourseDocument &d) { return new SetEndLengthCommand(d, SetEndLengthCommand::End::Goal, 12); },
                edited(sample(), [](CourseDraft &d) { d.goalLength = 12; })},
    CommandCase{"a dead end from a point",
                sample(), [](CourseDocument &d) { return new AddBranchCommand(d, {400, 100}, {400, 40}, 14); },
                edited(sample(), [](CourseDraft &d) { d.branches.push_back({{{400, 100}, {400, 40}}, {{14, 0}}}); })},
    CommandCase{"the road's last point, with its piece",
                sample(), [](CourseDocument &d) { return new RemovePointCommand(d, {road, 2}); },
                edited(sample(), [](CourseDraft &d) {
                    // The last piece ends at the removed point, so it goes with it.
                    d.road.points.pop_back();
                    d.road.pieces.pop_back();
                })},
    CommandCase{"a point between two pieces: the piece before it reaches on",
                sample(), [](CourseDocument &d) { return new RemovePointCommand(d, {road, 1}); },
                edited(sample(), [](CourseDraft &d) {
                    // The first piece keeps its {40, 30} and now reaches (400,100); the {20, 0}
                    // piece that started at the removed point is gone.
                    d.road.points = {{60, 300}, {400, 100}};
                    d.road.pieces = {{40, 30}};
                })},
    CommandCase{"the road's first point: the next one starts it",
                sample(), [](CourseDocument &d) { return new RemovePointCommand(d, {road, 0}); },
                edited(sample(), [](CourseDraft &d) {
                    // The first piece goes with the first point, and its 30 rest band with it.
                    d.road.points = {{60, 100}, {400, 100}};
                    d.road.pieces = {{20, 0}};
                })},
    CommandCase{"a dead end's point: the dead end goes whole",
                edited(sample(), [](CourseDraft &d) { d.branches.push_back({{{400, 100}, {400, 40}}, {{14, 0}}}); }),
                [](CourseDocument &d) { return new RemovePointCommand(d, {branch0, 1}); },
                edited(sample(), [](CourseDraft &d) { d.branches[0] = {{{400, 100}, {400, 40}}, {{14, 0}}}; })},
    CommandCase{"a lone point",
                edited(CourseDraft{}, [](CourseDraft &d) { d.road.points = {{50, 50}}; }),
                [](CourseDocument &d) { return new RemovePointCommand(d, {road, 0}); },
                CourseDraft{}}));

// The three moves share the grouping value 1 and merge into one entry; the move with 2 starts a
// second entry, so there are 2. The first undo leaves (95,140), where the first drag ended; the
// second undo restores sample's (60,100).
TEST(CourseCommandMerging, OneDragIsOneStepOfTheHistory)
{
    CourseDocument document;
    document.reset(sample());
    QUndoStack &history = document.undoStack();
    for (const CoursePoint to : {CoursePoint{70, 110}, CoursePoint{90, 130}, CoursePoint{95, 140}})
        history.push(new MovePointCommand(document, {road, 1}, to, 1));
    history.push(new MovePointCommand(document, {road, 1}, {100, 150}, 2));
    EXPECT_EQ(history.count(), 2);

    history.undo();
    EXPECT_EQ(document.draft().road.points[1], (CoursePoint{95, 140})) << "the second drag alone";
    history.undo();
    EXPECT_EQ(document.draft(), sample()) << "the first drag whole";
}

// Width 21 and 22 on road piece 1 merge; the rest length on that same piece, the width of piece 0,
// the two start lengths taken together, and the goal length each count once: 1+1+1+1+1 = 5.
TEST(CourseCommandMerging, StepsOfOneValueMergeAndNoOthers)
{
    CourseDocument document;
    document.reset(sample());
    QUndoStack &history = document.undoStack();
    history.push(new SetPieceCommand(document, {road, 1}, SetPieceCommand::Value::Width, 21));
    history.push(new SetPieceCommand(document, {road, 1}, SetPieceCommand::Value::Width, 22));
    history.push(new SetPieceCommand(document, {road, 1}, SetPieceCommand::Value::RestLength, 10));
    history.push(new SetPieceCommand(document, {road, 0}, SetPieceCommand::Value::Width, 30));
    history.push(new SetEndLengthCommand(document, SetEndLengthCommand::End::Start, 20));
    history.push(new SetEndLengthCommand(document, SetEndLengthCommand::End::Start, 25));
    history.push(new SetEndLengthCommand(document, SetEndLengthCommand::End::Goal, 25));
    EXPECT_EQ(history.count(), 5);
    // Undoing everything has to give sample() back exactly, so each merged command must keep the
    // value from before its first step.
    while (history.canUndo())
        history.undo();
    EXPECT_EQ(document.draft(), sample());
}

// ---- the author's times ----

class AuthorTimesTest : public testing::Test {
protected:
    void SetUp() override { document.reset(sample()); }
    CourseDocument document;
};

// Normal laps of 500, 620 and 480 give a best of 480 and reverse gives 700; the signal fires for
// 500, 480 and 700 but not for 620, so 3 times.
TEST_F(AuthorTimesTest, TheBestLapOfEachModeSinceTheLastEdit)
{
    QSignalSpy told(&document, &CourseDocument::authorTimesChanged);
    document.recordTrialLap(document.revision(), Mode::Normal, 500);
    document.recordTrialLap(document.revision(), Mode::Normal, 620);
    document.recordTrialLap(document.revision(), Mode::Normal, 480);
    document.recordTrialLap(document.revision(), Mode::Reverse, 700);
    EXPECT_EQ(document.authorTimes(), (AuthorTimes{480, 700}));
    EXPECT_EQ(told.count(), 3) << "a slower lap changes nothing";
}

TEST_F(AuthorTimesTest, OnlyAFinishInNormalModeOpensThePack)
{
    EXPECT_FALSE(document.canSaveToPack());
    document.recordTrialLap(document.revision(), Mode::Reverse, 700);
    EXPECT_FALSE(document.canSaveToPack()) << "reverse alone";
    document.recordTrialLap(document.revision(), Mode::Normal, 500);
    EXPECT_TRUE(document.canSaveToPack());
}

// The laps are recorded again before each step, so every check starts from times that are already
// set.
TEST_F(AuthorTimesTest, AnyEditUndoOrRedoClearsThem)
{
    const auto finished = [this] {
        document.recordTrialLap(document.revision(), Mode::Normal, 500);
        document.recordTrialLap(document.revision(), Mode::Reverse, 600);
    };
    QUndoStack &history = document.undoStack();
    finished();
    history.push(new SetEndLengthCommand(document, SetEndLengthCommand::End::Goal, 20));
    EXPECT_EQ(document.authorTimes(), AuthorTimes{}) << "edit";
    finished();
    history.undo();
    EXPECT_EQ(document.authorTimes(), AuthorTimes{}) << "undo";
    finished();
    history.redo();
    EXPECT_EQ(document.authorTimes(), AuthorTimes{}) << "redo";
    finished();
    document.reset(sample());
    EXPECT_EQ(document.authorTimes(), AuthorTimes{}) << "another course";
    EXPECT_FALSE(document.canSaveToPack());
}

// `tried` is taken before the edit, so that lap belongs to an older revision and is dropped; the
// lap of 0 ticks is dropped as well, which leaves no times.
TEST_F(AuthorTimesTest, ALapOfAnotherRevisionOrOfNoTickIsNoTime)
{
    const int tried = document.revision();
    document.undoStack().push(new SetEndLengthCommand(document, SetEndLengthCommand::End::Goal, 20));
    document.recordTrialLap(tried, Mode::Normal, 500);
    document.recordTrialLap(document.revision(), Mode::Normal, 0);
    EXPECT_EQ(document.authorTimes(), AuthorTimes{});
}

// ---- what is wrong, and where ----

struct ProblemCase {
    const char *what;
    CourseDraft draft;
    DraftProblem problem;
};

void PrintTo(const ProblemCase &c, std::ostream *os)
{
    *os << c.what;
}

class DraftProblems : public testing::TestWithParam<ProblemCase> {};

// The draft has to give the expected text, and the same piece and point to mark, where either can
// be absent.
TEST_P(DraftProblems, NamedAndMarkedWhereTheyAre)
{
    const auto problem = problemOf(GetParam().draft);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->text.toStdString(), GetParam().problem.text.toStdString());
    EXPECT_EQ(problem->piece, GetParam().problem.piece);
    EXPECT_EQ(problem->point, GetParam().problem.point);
}

// Traced from sample(): the start of 201 is 1 more than the first piece's 200, and the goal of 341
// is 1 more than the last piece's 340.
INSTANTIATE_TEST_SUITE_P(Cases, DraftProblems, testing::Values(
    ProblemCase{"no road yet", CourseDraft{},
                {QStringLiteral("絵をクリックして、スタートから順に道の点を置いてください。")}},
    ProblemCase{"a road of one point", edited(CourseDraft{}, [](CourseDraft &d) { d.road.points = {{50, 50}}; }),
                {QStringLiteral("もう一つ点を置くと道ができます。"), std::nullopt, PointRef{road, 0}}},
    ProblemCase{"two points in one place on a dead end",
                edited(sample(), [](CourseDraft &d) { d.branches[0].points[1] = {200, 100}; }),
                {QStringLiteral("同じ所に点が二つ重なっています。"), PieceRef{branch0, 0}, PointRef{branch0, 1}}},
    ProblemCase{"the second piece into the frame",
                edited(sample(), [](CourseDraft &d) { d.road.points[2] = {592, 100}; }),
                {QStringLiteral("道が絵の外枠にかかっています。点を内側に動かすか、道幅を狭くしてください。"),
                 PieceRef{road, 1}}},
    ProblemCase{"a dead end into the frame",
                edited(sample(), [](CourseDraft &d) { d.branches[0].points[1] = {200, 396}; }),
                {QStringLiteral("道が絵の外枠にかかっています。点を内側に動かすか、道幅を狭くしてください。"),
                 PieceRef{branch0, 0}}},
    ProblemCase{"a rest band too long for its piece",
                edited(sample(), [](CourseDraft &d) { d.road.pieces[1].restLength = 330; }),
                {QStringLiteral("休憩所（緑）が区間に収まりません。区間を長くするか、休憩所を短くしてください。"),
                 PieceRef{road, 1}}},
    ProblemCase{"a start longer than the first piece",
                edited(sample(), [](CourseDraft &d) { d.startLength = 201; }),
                {QStringLiteral("スタート（青）が最初の区間より長くなっています。"), PieceRef{road, 0}}},
    ProblemCase{"a goal longer than the last piece",
                edited(sample(), [](CourseDraft &d) { d.goalLength = 341; }),
                {QStringLiteral("ゴール（赤）が最後の区間より長くなっています。"), PieceRef{road, 1}}},
    ProblemCase{"start and goal on the only piece",
                edited(CourseDraft{}, [](CourseDraft &d) {
                    // A single piece that carries both the start and the goal.
                    d.road.points = {{50, 50}, {120, 50}};
                    d.road.pieces = {{20, 0}};
                }),
                {QStringLiteral("区間が一つだけなので、スタートとゴールが重なっています。"), PieceRef{road, 0}}}));

// The sample and each of the game's own courses, turned into drafts, have no problem.
TEST(DraftProblems, ASoundCourseHasNone)
{
    EXPECT_EQ(problemOf(sample()), std::nullopt);
    for (int stage = 1; stage <= builtInCourseCount(); ++stage)
        EXPECT_EQ(problemOf(CourseDraft::fromCourse(*builtInCourse(stage))), std::nullopt) << "stage " << stage;
}

// ---- the draft and the course ----

TEST(CourseDraftTest, TheGamesOwnCoursesComeWithTheProgramAndReadBackTheSame)
{
    // Stages are numbered from 1, so 0 and one past the count give nothing; each course taken
    // through a draft and back must be equal to itself.
    ASSERT_EQ(builtInCourseCount(), ZAM_STAGE_COUNT);
    EXPECT_FALSE(builtInCourse(0));
    EXPECT_FALSE(builtInCourse(ZAM_STAGE_COUNT + 1));
    for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage) {
        const auto course = builtInCourse(stage);
        ASSERT_TRUE(course) << "stage " << stage;
        EXPECT_EQ(CourseDraft::fromCourse(*course).course(), course) << "stage " << stage;
    }
}

// With a reach of 6, (63,104) lies 5 from (60,100) and is taken, while (70,110) lies about 14 from
// it. (201,103) lies about 3 from the dead end's first point. With a reach of 4, (300,103) lies 3
// off the road's second piece and (202,180) lies 2 off the dead end, but (300,110) lies 10 off.
TEST(CourseDraftTest, APressTakesTheNearestPointOrPieceWithinReach)
{
    const CourseDraft d = sample();
    EXPECT_EQ(d.pointNear({63, 104}, 6), (PointRef{road, 1}));
    EXPECT_EQ(d.pointNear({201, 103}, 6), (PointRef{branch0, 0})) << "the dead end's start lies on the road";
    EXPECT_EQ(d.pointNear({70, 110}, 6), std::nullopt);
    EXPECT_EQ(d.pieceNear({300, 103}, 4), (PieceRef{road, 1}));
    EXPECT_EQ(d.pieceNear({202, 180}, 4), (PieceRef{branch0, 0}));
    EXPECT_EQ(d.pieceNear({300, 110}, 4), std::nullopt);
}

// Point 0 ends no piece, so it maps to the first piece; point 2 maps to piece 1, which ends at it.
// Extending to (400,100) would add a piece of length 0, and one pixel further does not.
TEST(CourseDraftTest, APointOrPieceSetsThePieceThatEndsAtIt)
{
    const CourseDraft d = sample();
    EXPECT_EQ(d.pieceOf({road, 0}), (PieceRef{road, 0}));
    EXPECT_EQ(d.pieceOf({road, 2}), (PieceRef{road, 1}));
    EXPECT_FALSE(d.extendsTo(road, {400, 100})) << "a piece that goes nowhere";
    EXPECT_TRUE(d.extendsTo(road, {401, 100}));
}

} // namespace
} // namespace zam
