// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/runlog.h"

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <vector>

namespace zam {

// One row of the history: a run as the game reported it, and its number in the table.
struct HistoryRun {
    qint64 id = 0;
    RunEnding run;
};

// A clear among a stage's best, with the moment it was started.
struct BestClear {
    LapTime lap = 0;
    QDateTime started;
    bool operator==(const BestClear &) const = default;
};

struct RunCounts {
    int attempts = 0; // every run, however it ended
    int clears = 0;
    bool operator==(const RunCounts &) const = default;
};

// Where a run that did not reach the goal ended on the picture.
struct RunEndPoint {
    RunEnding::How how = RunEnding::How::Wall;
    QPoint at;
    bool operator==(const RunEndPoint &) const = default;
};

// What a read of the history gave; a history not yet begun reads as empty.
template<typename T>
struct HistoryRead {
    T value{};
    QString failure; // why it could not be read, in the player's words; null when it could
    explicit operator bool() const { return failure.isNull(); }
};

} // namespace zam
