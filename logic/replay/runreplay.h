// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/ghost.h"
#include "logic/laptimes.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace zam {

class StagePicture;

// A run's path replayed through the game's rules proves its lap.
struct ProvenRun {
    LapTime lap = 0;
    bool operator==(const ProvenRun &) const = default;
};

// Why a path does not prove the lap claimed for it.
struct ReplayRefusal {
    enum class Why {
        NoPath,           // no point at all
        TooLong,          // more points or ticks than an hour's run keeps
        TicksGoBack,      // a point's tick is not after the one before it
        NotOnStart,       // the first point is not a press on the start colour at tick 0
        OffPicture,       // the press lies outside the picture, or a point lies where no run reaches
        Wall,             // the way to a point touches a wall
        LeftPicture,      // the way to a point leaves the picture
        PastGoal,         // the path goes on after reaching the goal
        ShortOfGoal,      // the path ends before the goal
        LapNotReplayed,   // the goal is reached, at another lap than the one claimed
    };
    Why why = Why::NoPath;
    // The run's clock where it failed: the press is judged at 0, a point kept for tick t was
    // judged while the clock showed t − 1. A lap refused gives the lap the replay reached.
    LapTime tick = 0;
    std::optional<QPoint> at;   // where on the picture, when a place is to blame
    QString reason;             // in the player's words: what, where and at which time

    // A stable word for the refusal (e.g. "wall"), for programs that answer it in their own words.
    QString code() const;
};

using ReplayVerdict = std::variant<ProvenRun, ReplayRefusal>;

// Replays `path` (the run history's points, as RunPath keeps them) on the stage's picture in
// `mode`, from a press on the start colour, and proves the run only when it reaches the goal as
// the game would have stopped it, at exactly `claimedLap`.
//
// Each point is reached from the one before in one straight move, as the game judges a move:
// the first wall or goal pixel on the way stops it, and outside the picture is wall. Rest areas
// are road to the replay (see runreplay.cpp). The picture is only read.
ReplayVerdict replayRun(const StagePicture &picture, Mode mode, const std::vector<PathPoint> &path,
                        LapTime claimedLap);

} // namespace zam
