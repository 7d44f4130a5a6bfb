// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/runranges.h"

#include "logic/laptimes.h"

namespace zam {

QString runInRange(const QString &row)
{
    const QString of = row.isEmpty() ? QString() : row + u'.';
    // typeof() first: a comparison alone lets text, reals and blobs through, as SQLite orders
    // every text after every number.
    return QStringLiteral("typeof(%2lap) = 'integer' AND %2lap BETWEEN 0 AND %1"
                          " AND %2ending IN ('clear', 'wall', 'outside')"
                          " AND %2started GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:*'"
                          " AND (%2end_x IS NULL AND %2end_y IS NULL"
                          " OR typeof(%2end_x) = 'integer' AND typeof(%2end_y) = 'integer'"
                          " AND %2end_x BETWEEN 0 AND 599 AND %2end_y BETWEEN 0 AND 399)")
        .arg(noRecord - 1)
        .arg(of);
}

QStringList runIndexes()
{
    const QString inRange = runInRange();
    return {
        // Every run of a stage, oldest first: the attempts, and the number of each clear.
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_in_order ON runs"
                       " (stage, mode, started, id, ending, lap, end_x, end_y) WHERE %1")
            .arg(inRange),
        // Its clears, the best first: the ten best, and the clears in the chart.
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_clears_by_lap ON runs"
                       " (stage, mode, lap, started, id, ending, end_x, end_y) WHERE %1 AND ending = 'clear'")
            .arg(inRange),
        // Made by the game of an earlier version for what its summary now counts (runsummary.h):
        // each would cost every run's write for nothing.
        QStringLiteral("DROP INDEX IF EXISTS runs_out_of_range"),
        QStringLiteral("DROP INDEX IF EXISTS runs_lost_by_cell"),
    };
}

} // namespace zam
