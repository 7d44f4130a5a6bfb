// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace zam {

// One thing found wrong with a stage picture, in the player's words. Players paint their own
// stages, so the game, the stage renderer and the tests all judge a picture by this one check.
struct StageFinding {
    enum class Kind {
        NoStart,          // refused
        NoGoal,           // refused
        GoalUnreachable,  // refused: no way from start to goal over road, rest, start and goal
        Size,             // not 600 x 400; it plays as drawn
        StrayColours,     // colours outside the five, as painting programs leave on smoothed edges
        StartTouchesGoal, // a run could end in one move
    };

    Kind kind;
    bool refuses = false;
    QString summary; // one line
    QString details; // what to do about it, or what the game makes of it
    std::vector<QPoint> where; // the pixels concerned, for a window to mark; may be empty
};

struct StageCheck {
    std::vector<StageFinding> findings; // the refusals first

    bool playable() const;
    bool has(StageFinding::Kind kind) const;
    const StageFinding *find(StageFinding::Kind kind) const;
    // The first line to show, empty when nothing was found; details() lists every finding.
    QString message() const;
    QString details() const;
};

// Looks at the picture once, pixel by pixel, with one flood fill from the start.
StageCheck checkStage(const StagePicture &picture);

} // namespace zam
