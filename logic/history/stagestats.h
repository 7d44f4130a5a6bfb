// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/heatmap.h"
#include "logic/history/historyrows.h"
#include "logic/laptext.h"
#include "logic/laptimes.h"

#include <QFuture>
#include <QString>

#include <optional>
#include <vector>

class QThreadPool;

namespace zam {

class RunHistory;

// A clear and which of the stage's runs it was, counted from 1 over every run of that stage and
// mode, lost or cleared.
struct ClearAtAttempt {
    int attempt = 0;
    LapTime lap = 0;
    bool operator==(const ClearAtAttempt &) const = default;
};

// What the player's own runs of one stage and mode add up to. Rows outside the game's own
// ranges (logic/history/runranges.h) count nowhere but in `leftOut`.
struct StageStats {
    RunCounts counts;
    std::optional<LapTime> best;        // the best clear's lap; none before the first clear
    std::vector<BestClear> bestClears;  // the ten best, the best first
    std::vector<ClearAtAttempt> clears; // every clear, oldest first
    // Where lost runs ended on the picture, gathered into the heat map's cells of endCellSize
    // pixels: each cell's top-left corner and the runs that ended in it.
    std::vector<CountedPoint> endPoints;
    int leftOut = 0; // rows of this stage and mode left out of all of the above

    // Clears out of attempts in percent, one decimal ("42.9%"); a dash before any attempt.
    QString clearRateText() const;
};

// Reads through a connection of its own, which only reads, to the history at `databasePath`:
// from any thread, since Qt's SQL connections each belong to the thread that made them. Every
// figure comes from the summary kept as runs are written (runsummary.h) and an index of the
// clears; no run is counted one by one and no clear's path is read. The file is to have been
// opened by its RunHistory first (checked, and given its indexes and summary); a missing one
// fails.
HistoryRead<StageStats> readStageStats(const QString &databasePath, int stage, Mode mode);

// The same read on a thread of `pool`, which must outlive it (a pool waits for its threads as it
// goes). A history not yet begun reads as empty, and one that cannot be opened says why, at once.
QFuture<HistoryRead<StageStats>> readStageStatsLater(QThreadPool &pool, RunHistory &history, int stage,
                                                     Mode mode);

// Opens `history` and reads at once, on this thread.
HistoryRead<StageStats> readStageStats(RunHistory &history, int stage, Mode mode);

} // namespace zam
