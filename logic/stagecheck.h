// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"

#include <QPoint>
#include <QSize>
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
        TooLarge,         // refused: wider or taller than the map, it would be drawn over the controls
        Size,             // smaller than 600 x 400; it plays as drawn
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

// Looks at the picture once, pixel by pixel, with one flood fill from the start. A picture
// larger than the map is refused on its size alone, its pixels never looked at.
StageCheck checkStage(const StagePicture &picture);

// The map's size: the largest picture the game plays.
inline constexpr QSize stageMapSize{600, 400};
// Whether a picture of this size is refused for being larger than the map. The picture reader
// asks before decoding a file whose header gives its size, so a huge picture is never decoded.
bool tooLargeForTheMap(QSize size);
// Why such a picture is refused, its size in it: "絵が大きすぎます（5790×5790、最大600×400）".
QString tooLargeReason(QSize size);

} // namespace zam
