// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "courseeditor/coursedraft.h"
#include "courseeditor/draftproblem.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>

namespace zam {

// The author's best trial laps of the course as it is now, one per mode.
struct AuthorTimes {
    std::optional<LapTime> normal;
    std::optional<LapTime> reverse;

    std::optional<LapTime> of(Mode mode) const { return mode == Mode::Normal ? normal : reverse; }
    bool operator==(const AuthorTimes &) const = default;
};

// The course being edited, its history of edits, and what the author's trial runs proved of it.
// The window only shows it and pushes commands (courseeditor/coursecommands.h).
class CourseDocument : public QObject {
    Q_OBJECT
public:
    explicit CourseDocument(QObject *parent = nullptr);

    const CourseDraft &draft() const { return draft_; }
    QUndoStack &undoStack() { return undoStack_; }

    // Starts afresh on `draft`: no history, no trial times.
    void reset(CourseDraft draft);

    // For the commands alone: every change of the course goes through here, and with it the
    // trial times go, since they were run on another course.
    void change(const std::function<void(CourseDraft &)> &edit);

    // Counts the changes: a trial started on one revision cannot time another.
    int revision() const { return revision_; }
    const std::optional<DraftProblem> &problem() const { return problem_; }

    const AuthorTimes &authorTimes() const { return times_; }
    // A lap to the goal in a trial of `revision`: the best one since the last edit is the
    // author's time. A lap of no tick is no time a pack can keep.
    void recordTrialLap(int revision, Mode mode, LapTime lap);

    // A course can be tried once nothing is wrong with it, and kept in a pack once the author
    // has finished it in normal mode.
    bool canTry() const { return !problem_; }
    bool canSaveToPack() const { return canTry() && times_.normal.has_value(); }

Q_SIGNALS:
    void changed();
    void authorTimesChanged();

private:
    void settle();

    CourseDraft draft_;
    QUndoStack undoStack_;
    int revision_ = 0;
    std::optional<DraftProblem> problem_;
    AuthorTimes times_;
};

} // namespace zam
