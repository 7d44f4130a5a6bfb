// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/historyrows.h"
#include "logic/laptext.h"
#include "logic/laptimes.h"

#include <QPoint>

#include <optional>
#include <vector>

namespace zam {

class RunHistory;

// A clear and which of the stage's runs it was, counted from 1 over every run of that stage and
// mode, lost or cleared.
struct ClearAtAttempt {
    int attempt = 0;
    LapTime lap = 0;
    bool operator==(const ClearAtAttempt &) const = default;
};

// What the player's own runs of one stage and mode add up to.
struct StageStats {
    RunCounts counts;
    std::optional<LapTime> best;        // the best clear's lap; none before the first clear
    std::vector<BestClear> bestClears;  // the ten best, the best first
    std::vector<ClearAtAttempt> clears; // every clear, oldest first
    std::vector<QPoint> endPoints;      // where lost runs ended on the picture

    // Clears out of attempts in percent, one decimal ("42.9%"); a dash before any attempt.
    QString clearRateText() const;
};

HistoryRead<StageStats> readStageStats(RunHistory &history, int stage, Mode mode);

} // namespace zam
