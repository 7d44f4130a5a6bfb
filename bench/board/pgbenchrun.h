// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace zambench {

struct PgbenchFigures {
    double transactionsPerSecond = 0;
    double latencyMsAverage = 0;
};

// PostgreSQL alone: `pgbench -n -f one-line-insert.sql -c CLIENTS -j 2 -T SECONDS` on the
// database at `url` (its table made and emptied here). The reason when it cannot run.
std::optional<PgbenchFigures> runPgbench(const QUrl &url, int clients, int seconds, QString *why);

} // namespace zambench
