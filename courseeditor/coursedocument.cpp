// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursedocument.h"

#include <utility>

namespace zam {

CourseDocument::CourseDocument(QObject *parent)
    : QObject(parent)
    , problem_(problemOf(draft_))
{
}

void CourseDocument::reset(CourseDraft draft)
{
    // The history is cleared before the draft is replaced, because its commands were made for the
    // old draft's points and pieces.
    undoStack_.clear();
    draft_ = std::move(draft);
    settle();
}

void CourseDocument::change(const std::function<void(CourseDraft &)> &edit)
{
    edit(draft_);
    settle();
}

void CourseDocument::settle()
{
    ++revision_;
    problem_ = problemOf(draft_);
    // Whether any time was kept is noted before clearing, so authorTimesChanged fires only when a
    // time is actually dropped.
    const bool hadTimes = times_ != AuthorTimes{};
    times_ = {};
    Q_EMIT changed();
    if (hadTimes)
        Q_EMIT authorTimesChanged();
}

void CourseDocument::recordTrialLap(int revision, Mode mode, LapTime lap)
{
    // A lap from another revision, or one outside 1 to noRecord - 1, is ignored: with revision_ at
    // 5, a lap reported for revision 4 is dropped.
    if (revision != revision_ || lap <= 0 || lap >= noRecord)
        return;
    std::optional<LapTime> &best = mode == Mode::Normal ? times_.normal : times_.reverse;
    if (best && *best <= lap)
        return;
    best = lap;
    Q_EMIT authorTimesChanged();
}

} // namespace zam
