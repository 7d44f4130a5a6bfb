// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/stagestats.h"

#include "logic/history/runhistory.h"

namespace zam {

QString StageStats::clearRateText() const
{
    if (counts.attempts <= 0)
        return QStringLiteral("—");
    return QString::number(100.0 * counts.clears / counts.attempts, 'f', 1) + QLatin1Char('%');
}

HistoryRead<StageStats> readStageStats(RunHistory &history, int stage, Mode mode)
{
    HistoryRead<StageStats> read;
    auto failed = [&read](const auto &part) {
        if (part)
            return false;
        read = {};
        read.failure = part.failure;
        return true;
    };

    const auto counts = history.counts(stage, mode);
    if (failed(counts))
        return read;
    read.value.counts = counts.value;

    const auto best = history.bestClears(stage, mode);
    if (failed(best))
        return read;
    read.value.bestClears = best.value;
    if (!best.value.empty())
        read.value.best = best.value.front().lap;

    const auto runs = history.runsFor(stage, mode);
    if (failed(runs))
        return read;
    int attempt = 0;
    for (const HistoryRun &row : runs.value) {
        ++attempt;
        if (row.run.how == RunEnding::How::Clear)
            read.value.clears.push_back({attempt, row.run.lap});
    }

    const auto ends = history.endPoints(stage, mode);
    if (failed(ends))
        return read;
    for (const RunEndPoint &end : ends.value)
        read.value.endPoints.push_back(end.at);
    return read;
}

} // namespace zam
