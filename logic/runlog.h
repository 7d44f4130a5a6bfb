// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/ghost.h"
#include "logic/laptimes.h"

#include <QDateTime>
#include <QPoint>

#include <optional>
#include <vector>

namespace zam {

// How one run of a stage ended, as the player saw it.
struct RunEnding {
    enum class How { Clear, Wall, Outside };

    int stage = 0;
    Mode mode = Mode::Normal;
    QDateTime started; // UTC, at the press on the start area
    How how = How::Clear;
    LapTime lap = 0;   // the time the player saw when it ended
    // Where it ended on the picture: the goal or wall pixel reached, or the last point on the
    // picture before the pointer left it.
    std::optional<QPoint> at;
    std::vector<PathPoint> path; // clears only, and only when short enough to keep a ghost of

    bool operator==(const RunEnding &) const = default;
};

// Where the game reports every run of a stage once it has ended. The game holds no history of
// its own: whoever holds the game decides where the runs go.
class RunLog {
public:
    virtual ~RunLog() = default;
    virtual void runEnded(const RunEnding &ending) = 0;
};

} // namespace zam
