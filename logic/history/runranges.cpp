// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/runranges.h"

#include "logic/laptimes.h"

namespace zam {

QString runInRange()
{
    // typeof() first: a comparison alone lets text, reals and blobs through, as SQLite orders
    // every text after every number.
    return QStringLiteral("typeof(lap) = 'integer' AND lap BETWEEN 0 AND %1"
                          " AND ending IN ('clear', 'wall', 'outside')"
                          " AND started GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:*'"
                          " AND (end_x IS NULL AND end_y IS NULL"
                          " OR typeof(end_x) = 'integer' AND typeof(end_y) = 'integer'"
                          " AND end_x BETWEEN 0 AND 599 AND end_y BETWEEN 0 AND 399)")
        .arg(noRecord - 1);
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
        // The rows it leaves out, to say how many; few, so not all their columns.
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_out_of_range ON runs (stage, mode) WHERE (%1) IS NOT 1")
            .arg(inRange),
        // Its lost runs' end points, cell by cell of the heat map.
        QStringLiteral("CREATE INDEX IF NOT EXISTS runs_lost_by_cell ON runs"
                       " (stage, mode, end_x / %2, end_y / %2, started, ending, lap, end_x, end_y)"
                       " WHERE %1 AND ending IN ('wall', 'outside') AND end_x IS NOT NULL")
            .arg(inRange)
            .arg(endCellSize),
    };
}

} // namespace zam
