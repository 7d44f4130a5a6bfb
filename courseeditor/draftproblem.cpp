// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/draftproblem.h"

#include "stages/course/coursecheck.h"

#include <QCoreApplication>

namespace zam {
namespace {

// A kind not listed here gives empty text.
QString textFor(CourseProblem::Kind kind)
{
    switch (kind) {
    case CourseProblem::Kind::IntoFrame:
        return QCoreApplication::translate("zam::DraftProblem", "道が絵の外枠にかかっています。点を内側に動かすか、道幅を狭くしてください。");
    case CourseProblem::Kind::RestTooLong:
        return QCoreApplication::translate("zam::DraftProblem", "休憩所（緑）が区間に収まりません。区間を長くするか、休憩所を短くしてください。");
    case CourseProblem::Kind::StartTooLong:
        return QCoreApplication::translate("zam::DraftProblem", "スタート（青）が最初の区間より長くなっています。");
    case CourseProblem::Kind::GoalTooLong:
        return QCoreApplication::translate("zam::DraftProblem", "ゴール（赤）が最後の区間より長くなっています。");
    case CourseProblem::Kind::EndsMeet:
        return QCoreApplication::translate("zam::DraftProblem", "区間が一つだけなので、スタートとゴールが重なっています。");
    }
    return {};
}

// The piece the checker named by its written line.
std::optional<PieceRef> pieceOnLine(const CourseDraft &draft, const Course &course, int line)
{
    // The road is matched to course.road and branch n to course.branches[n]; the first piece
    // written on the checker's line is marked, and none is marked when no piece matches.
    for (const LineRef ref : draft.lines()) {
        const CourseLine &pieces = ref.isRoad() ? course.road : course.branches[ref.branch];
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
            if (pieces[i].sourceLine == line)
                return PieceRef{ref, i};
    }
    return std::nullopt;
}

} // namespace

// Checks run in order and the first problem found is the one returned, so a draft with no road
// reports only that.
std::optional<DraftProblem> problemOf(const CourseDraft &draft)
{
    if (draft.road.points.empty())
        return DraftProblem{QCoreApplication::translate("zam::DraftProblem", "絵をクリックして、スタートから順に道の点を置いてください。")};
    if (draft.road.points.size() == 1)
        return DraftProblem{QCoreApplication::translate("zam::DraftProblem", "もう一つ点を置くと道ができます。"), std::nullopt,
                            PointRef{}};

    // A piece that goes nowhere has no direction to be drawn in.
    for (const LineRef ref : draft.lines()) {
        const DraftLine &line = draft.line(ref);
        // The i + 1 bound leaves a line of zero or one point with no pieces to test.
        for (int i = 0; i + 1 < static_cast<int>(line.points.size()); ++i)
            if (line.points[i] == line.points[i + 1])
                return DraftProblem{QCoreApplication::translate("zam::DraftProblem", "同じ所に点が二つ重なっています。"),
                                    PieceRef{ref, i}, PointRef{ref, i + 1}};
    }

    // The course is built only once the draft has a road of two or more points with no point
    // repeated next to itself.
    const Course course = *draft.course();
    const auto problem = checkCourse(course);
    if (!problem)
        return std::nullopt;
    // A checker refusal marks at most a piece, never a point.
    return DraftProblem{textFor(problem->kind), pieceOnLine(draft, course, problem->line)};
}

} // namespace zam
