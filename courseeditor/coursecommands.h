// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "courseeditor/coursedraft.h"

#include <QUndoCommand>

namespace zam {

class CourseDocument;

// Each edit of the course is one command on the document's undo stack: redo does it, undo puts
// back exactly what was there. A command is made for the draft as it is when it is pushed.

// A point at the end of a line; from the second point on, a piece to it as wide as the last.
class AddPointCommand : public QUndoCommand {
public:
    AddPointCommand(CourseDocument &document, LineRef line, CoursePoint at);
    void redo() override;
    void undo() override;

private:
    CourseDocument &document_;
    LineRef line_;
    CoursePoint at_;
    int width_;
};

// A point dragged somewhere else. The moves of one drag are one step of the history.
class MovePointCommand : public QUndoCommand {
public:
    // Moves of the same point with the same drag number merge.
    MovePointCommand(CourseDocument &document, PointRef point, CoursePoint to, int drag);
    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    CourseDocument &document_;
    PointRef point_;
    CoursePoint from_;
    CoursePoint to_;
    int drag_;
};

// A piece's width or the length of its rest band (0: none). Steps of the same value of the same
// piece in a row merge, as a spin box's arrow held down makes them.
class SetPieceCommand : public QUndoCommand {
public:
    enum class Value { Width, RestLength };
    SetPieceCommand(CourseDocument &document, PieceRef piece, Value value, int to);
    void redo() override;
    void undo() override;
    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void set(int length);

    CourseDocument &document_;
    PieceRef piece_;
    Value value_;
    int from_;
    int to_;
};

// How far along the road the start area reaches, or back from its end the goal area.
class SetEndLengthCommand : public QUndoCommand {
public:
    enum class End { Start, Goal };
    SetEndLengthCommand(CourseDocument &document, End end, int to);
    void redo() override;
    void undo() override;
    int id() const override { return 3; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void set(int length);

    CourseDocument &document_;
    End end_;
    int from_;
    int to_;
};

// A dead end of one piece from a point of the course; it goes after the others.
class AddBranchCommand : public QUndoCommand {
public:
    AddBranchCommand(CourseDocument &document, CoursePoint from, CoursePoint to, int width);
    void redo() override;
    void undo() override;

private:
    CourseDocument &document_;
    DraftLine branch_;
};

// A point taken out of its line. An end point goes with its piece; a point between two pieces
// leaves one piece joining its neighbours, with the width and rest of the piece before it. A
// dead end left without a piece goes whole.
class RemovePointCommand : public QUndoCommand {
public:
    RemovePointCommand(CourseDocument &document, PointRef point);
    void redo() override;
    void undo() override;

private:
    CourseDocument &document_;
    PointRef point_;
    DraftLine before_; // the whole line as it was
    bool removesLine_;
};

} // namespace zam
