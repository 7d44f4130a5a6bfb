// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursecommands.h"

#include "courseeditor/coursedocument.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace zam {

// The width is fixed when the command is made, so a redo after other edits adds a piece of that
// same width.
AddPointCommand::AddPointCommand(CourseDocument &document, LineRef line, CoursePoint at)
    : QUndoCommand(QCoreApplication::translate("zam::CourseCommands", "点を置く"))
    , document_(document)
    , line_(line)
    , at_(at)
    , width_(document.draft().widthOfNextPiece(line))
{
}

void AddPointCommand::redo()
{
    document_.change([this](CourseDraft &draft) {
        DraftLine &line = draft.line(line_);
        line.points.push_back(at_);
        // A line of n points has n - 1 pieces. The first point adds no piece; the second adds the
        // first piece.
        if (line.points.size() > 1)
            line.pieces.push_back({width_, 0});
    });
}

void AddPointCommand::undo()
{
    document_.change([this](CourseDraft &draft) {
        DraftLine &line = draft.line(line_);
        line.points.pop_back();
        // The piece is popped only when the counts have become equal, meaning the removed point
        // had brought a piece. For example, 3 points and 2 pieces become 2 points and 2 pieces,
        // and then the piece is popped to leave 1.
        if (!line.pieces.empty() && line.pieces.size() == line.points.size())
            line.pieces.pop_back();
    });
}

// from_ is read from the draft now, so undo puts the point back where it stood before this
// command, even after later moves are merged into it.
MovePointCommand::MovePointCommand(CourseDocument &document, PointRef point, CoursePoint to, int drag)
    : QUndoCommand(QCoreApplication::translate("zam::CourseCommands", "点を動かす"))
    , document_(document)
    , point_(point)
    , from_(document.draft().point(point))
    , to_(to)
    , drag_(drag)
{
}

void MovePointCommand::redo()
{
    document_.change([this](CourseDraft &draft) { draft.line(point_.line).points[point_.index] = to_; });
}

void MovePointCommand::undo()
{
    document_.change([this](CourseDraft &draft) { draft.line(point_.line).points[point_.index] = from_; });
}

bool MovePointCommand::mergeWith(const QUndoCommand *other)
{
    // The cast assumes other is a MovePointCommand.
    const auto *move = static_cast<const MovePointCommand *>(other);
    if (move->point_ != point_ || move->drag_ != drag_)
        return false;
    // A merge keeps this command's from_ and takes the newer to_. Moves of the same point with the
    // same drag number therefore become one undo step back to where the drag began.
    to_ = move->to_;
    return true;
}

namespace {

int &valueOf(DraftPiece &piece, SetPieceCommand::Value value)
{
    // valueOf returns a writable reference to the chosen field, while valueIn only reads it; both
    // choose width or restLength the same way.
    return value == SetPieceCommand::Value::Width ? piece.width : piece.restLength;
}

int valueIn(const DraftPiece &piece, SetPieceCommand::Value value)
{
    return value == SetPieceCommand::Value::Width ? piece.width : piece.restLength;
}

} // namespace

// The undo value is the piece's current width or rest length, depending on value.
SetPieceCommand::SetPieceCommand(CourseDocument &document, PieceRef piece, Value value, int to)
    : QUndoCommand(value == Value::Width ? QCoreApplication::translate("zam::CourseCommands", "道幅を変える")
                                         : QCoreApplication::translate("zam::CourseCommands", "休憩所を変える"))
    , document_(document)
    , piece_(piece)
    , value_(value)
    , from_(valueIn(document.draft().piece(piece), value))
    , to_(to)
{
}

void SetPieceCommand::set(int length)
{
    document_.change([this, length](CourseDraft &draft) {
        valueOf(draft.line(piece_.line).pieces[piece_.index], value_) = length;
    });
}

void SetPieceCommand::redo()
{
    set(to_);
}

void SetPieceCommand::undo()
{
    set(from_);
}

bool SetPieceCommand::mergeWith(const QUndoCommand *other)
{
    const auto *step = static_cast<const SetPieceCommand *>(other);
    // Only steps on the same piece and the same field merge. Changing the width and then the rest
    // length of one piece leaves two undo steps.
    if (step->piece_ != piece_ || step->value_ != value_)
        return false;
    to_ = step->to_;
    return true;
}

// from_ is the current start or goal length, chosen by end.
SetEndLengthCommand::SetEndLengthCommand(CourseDocument &document, End end, int to)
    : QUndoCommand(end == End::Start ? QCoreApplication::translate("zam::CourseCommands", "スタートを変える")
                                     : QCoreApplication::translate("zam::CourseCommands", "ゴールを変える"))
    , document_(document)
    , end_(end)
    , from_(end == End::Start ? document.draft().startLength : document.draft().goalLength)
    , to_(to)
{
}

void SetEndLengthCommand::set(int length)
{
    document_.change([this, length](CourseDraft &draft) {
        (end_ == End::Start ? draft.startLength : draft.goalLength) = length;
    });
}

void SetEndLengthCommand::redo()
{
    set(to_);
}

void SetEndLengthCommand::undo()
{
    set(from_);
}

bool SetEndLengthCommand::mergeWith(const QUndoCommand *other)
{
    const auto *step = static_cast<const SetEndLengthCommand *>(other);
    if (step->end_ != end_)
        return false;
    to_ = step->to_;
    return true;
}

// The branch is built with its two points and one piece of the given width and rest length 0,
// keeping one piece per pair of points.
AddBranchCommand::AddBranchCommand(CourseDocument &document, CoursePoint from, CoursePoint to, int width)
    : QUndoCommand(QCoreApplication::translate("zam::CourseCommands", "枝道を足す"))
    , document_(document)
    , branch_{{from, to}, {{width, 0}}}
{
}

void AddBranchCommand::redo()
{
    document_.change([this](CourseDraft &draft) { draft.branches.push_back(branch_); });
}

void AddBranchCommand::undo()
{
    // Undo removes the last branch. This relies on redo having appended it and on later commands
    // being undone before this one.
    document_.change([](CourseDraft &draft) { draft.branches.pop_back(); });
}

// before_ is a copy of the whole line, so undo restores its points and pieces exactly. A branch
// with 2 points or fewer would be left with under two, so it is removed whole. The road is never
// removed this way.
RemovePointCommand::RemovePointCommand(CourseDocument &document, PointRef point)
    : QUndoCommand(QCoreApplication::translate("zam::CourseCommands", "点を消す"))
    , document_(document)
    , point_(point)
    , before_(document.draft().line(point.line))
    , removesLine_(!point.line.isRoad() && before_.points.size() <= 2)
{
}

void RemovePointCommand::redo()
{
    document_.change([this](CourseDraft &draft) {
        if (removesLine_) {
            // Undo puts the saved branch back at this same index.
            draft.branches.erase(draft.branches.begin() + point_.line.branch);
            return;
        }
        DraftLine &line = draft.line(point_.line);
        const int i = point_.index;
        line.points.erase(line.points.begin() + i);
        // A line without pieces just loses the point.
        if (line.pieces.empty())
            return;
        // The first point takes the piece after it; any other the piece after it too, so the
        // piece before it now reaches the next point. The last point has none after it.
        const int piece = std::min(i, static_cast<int>(line.pieces.size()) - 1);
        // With 4 points and 3 pieces, removing point 3 erases piece min(3, 2) = 2, and removing
        // point 1 erases piece 1. Both leave 3 points and 2 pieces.
        line.pieces.erase(line.pieces.begin() + piece);
    });
}

void RemovePointCommand::undo()
{
    document_.change([this](CourseDraft &draft) {
        // The branch goes back at its old index, or the line is overwritten with its saved copy.
        if (removesLine_)
            draft.branches.insert(draft.branches.begin() + point_.line.branch, before_);
        else
            draft.line(point_.line) = before_;
    });
}

} // namespace zam
