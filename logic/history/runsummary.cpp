// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/history/runsummary.h"

#include "logic/history/runranges.h"
#include "logic/history/sqlitereason.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <array>

namespace zam {
namespace {

// stage and mode without a type, as in no conversion: each holds what the runs row holds, and a
// read's `stage = ?` matches the rows a read of `runs` would. No NOT NULL nor primary key, which
// a row edited by hand could break, failing its write: a trigger never fails.
const QStringList tables{
    QStringLiteral("CREATE TABLE run_totals (stage, mode, attempts INTEGER, clears INTEGER, left_out INTEGER,"
                   " UNIQUE (stage, mode))"),
    QStringLiteral("CREATE TABLE run_cells (stage, mode, cell_x INTEGER, cell_y INTEGER, runs INTEGER,"
                   " UNIQUE (stage, mode, cell_x, cell_y))"),
    QStringLiteral("CREATE TABLE run_clears (stage, mode, started TEXT, id INTEGER, lap INTEGER, runs_to INTEGER,"
                   " UNIQUE (stage, mode, started, id))"),
};

// The summary of the rows already there: once, on a file that had none.
QStringList filling()
{
    const QString inRange = runInRange();
    return {
        QStringLiteral("INSERT INTO run_totals SELECT stage, mode, sum(r), sum(r AND ending = 'clear'), sum(NOT r)"
                       " FROM (SELECT stage, mode, ending, (%1) IS 1 AS r FROM runs) GROUP BY stage, mode")
            .arg(inRange),
        QStringLiteral("INSERT INTO run_cells SELECT stage, mode, end_x / %2, end_y / %2, count(*) FROM runs"
                       " WHERE %1 AND ending IN ('wall', 'outside') AND end_x IS NOT NULL"
                       " GROUP BY stage, mode, end_x / %2, end_y / %2")
            .arg(inRange)
            .arg(endCellSize),
        QStringLiteral("INSERT INTO run_clears SELECT stage, mode, started, id, lap,"
                       " n - lag(n, 1, 0) OVER (PARTITION BY stage, mode ORDER BY started, id) FROM"
                       " (SELECT stage, mode, started, id, lap, ending,"
                       " row_number() OVER (PARTITION BY stage, mode ORDER BY started, id) AS n FROM runs WHERE %1)"
                       " WHERE ending = 'clear'")
            .arg(inRange),
    };
}

// The clear of `row`'s stage and mode nearest after it, as (started, id).
QString nextClear(const QString &row)
{
    return QStringLiteral("(SELECT started, id FROM run_clears WHERE stage = %1.stage AND mode = %1.mode"
                          " AND (started, id) > (%1.started, %1.id) ORDER BY started, id LIMIT 1)")
        .arg(row);
}

// One column of the clear of `row`'s stage and mode nearest before it.
QString clearBefore(const QString &row, const QString &column)
{
    return QStringLiteral("(SELECT %2 FROM run_clears WHERE stage = %1.stage AND mode = %1.mode"
                          " AND (started, id) < (%1.started, %1.id) ORDER BY started DESC, id DESC LIMIT 1)")
        .arg(row, column);
}

QString ownClear(const QString &row)
{
    return QStringLiteral("stage = %1.stage AND mode = %1.mode AND started = %1.started AND id = %1.id").arg(row);
}

// What a row in the ranges adds: its attempt, its end point's cell, and for a loss one more run
// before the next clear; a clear its own row, taking from the next clear the runs before it.
QString added(const QString &row)
{
    return QStringLiteral(
               "INSERT INTO run_totals VALUES (%1.stage, %1.mode, 1, %1.ending = 'clear', 0)"
               " ON CONFLICT (stage, mode) DO UPDATE SET attempts = attempts + 1, clears = clears + excluded.clears;"
               "INSERT INTO run_cells SELECT %1.stage, %1.mode, %1.end_x / %2, %1.end_y / %2, 1"
               " WHERE %1.ending IN ('wall', 'outside') AND %1.end_x IS NOT NULL"
               " ON CONFLICT (stage, mode, cell_x, cell_y) DO UPDATE SET runs = runs + 1;"
               "UPDATE run_clears SET runs_to = runs_to + 1"
               " WHERE %1.ending <> 'clear' AND stage = %1.stage AND mode = %1.mode AND (started, id) = %3;"
               // Counted over runs_in_order: the runs since the clear before, this one included.
               "INSERT OR REPLACE INTO run_clears SELECT %1.stage, %1.mode, %1.started, %1.id, %1.lap,"
               " (SELECT count(*) FROM runs WHERE stage = %1.stage AND mode = %1.mode AND %4"
               " AND (started, id) <= (%1.started, %1.id) AND (started, id) > (coalesce(%5, ''), coalesce(%6, 0)))"
               " WHERE %1.ending = 'clear';"
               "UPDATE run_clears SET runs_to = runs_to - (coalesce((SELECT runs_to FROM run_clears WHERE %7), 1) - 1)"
               " WHERE %1.ending = 'clear' AND stage = %1.stage AND mode = %1.mode AND (started, id) = %3;")
        .arg(row)
        .arg(endCellSize)
        .arg(nextClear(row), runInRange(), clearBefore(row, QStringLiteral("started")),
             clearBefore(row, QStringLiteral("id")), ownClear(row));
}

// What a row in the ranges took away: the reverse of added(), a clear giving its runs to the
// next clear. Reads nothing of `runs`, so it may run before an update.
QString removed(const QString &row)
{
    return QStringLiteral(
               "UPDATE run_totals SET attempts = attempts - 1, clears = clears - (%1.ending = 'clear')"
               " WHERE stage = %1.stage AND mode = %1.mode;"
               "UPDATE run_cells SET runs = runs - 1 WHERE %1.ending IN ('wall', 'outside') AND %1.end_x IS NOT NULL"
               " AND stage = %1.stage AND mode = %1.mode AND cell_x = %1.end_x / %2 AND cell_y = %1.end_y / %2;"
               "UPDATE run_clears SET runs_to = runs_to + CASE WHEN %1.ending = 'clear'"
               " THEN coalesce((SELECT runs_to FROM run_clears WHERE %4), 1) - 1 ELSE -1 END"
               " WHERE stage = %1.stage AND mode = %1.mode AND (started, id) = %3;"
               "DELETE FROM run_clears WHERE %1.ending = 'clear' AND %4;")
        .arg(row)
        .arg(endCellSize)
        .arg(nextClear(row), ownClear(row));
}

QString leftOut(const QString &row, int change)
{
    return QStringLiteral("INSERT INTO run_totals VALUES (%1.stage, %1.mode, 0, 0, %2)"
                          " ON CONFLICT (stage, mode) DO UPDATE SET left_out = left_out + excluded.left_out;")
        .arg(row)
        .arg(change);
}

struct Trigger {
    const char *name;
    const char *when; // the moment and the event
    const char *row;
    bool inRange;
};

// One trigger a case, its condition in WHEN: SQLite tests the ranges once a row, not once a
// statement. An update is the old row taken away before it and the new one added after it,
// as added() counts the runs as they are then.
constexpr std::array triggers{
    Trigger{"runs_added", "AFTER INSERT", "NEW", true},
    Trigger{"runs_added_out_of_range", "AFTER INSERT", "NEW", false},
    Trigger{"runs_removed", "AFTER DELETE", "OLD", true},
    Trigger{"runs_removed_out_of_range", "AFTER DELETE", "OLD", false},
    Trigger{"runs_changing", "BEFORE UPDATE", "OLD", true},
    Trigger{"runs_changing_out_of_range", "BEFORE UPDATE", "OLD", false},
    Trigger{"runs_changed", "AFTER UPDATE", "NEW", true},
    Trigger{"runs_changed_out_of_range", "AFTER UPDATE", "NEW", false},
};

QString triggerStatement(const Trigger &trigger)
{
    const QString row = QLatin1String(trigger.row);
    const bool adds = row == QLatin1String("NEW");
    QString when = QLatin1String(trigger.when);
    // A line's change alone changes no figure.
    if (when.endsWith(QLatin1String("UPDATE")))
        when += QStringLiteral(" OF id, stage, mode, started, ending, lap, end_x, end_y");
    const QString body = trigger.inRange ? (adds ? added(row) : removed(row)) : leftOut(row, adds ? 1 : -1);
    return QStringLiteral("CREATE TRIGGER %1 %2 ON runs WHEN (%3) IS %4 BEGIN %5 END")
        .arg(QLatin1String(trigger.name), when, runInRange(row),
             trigger.inRange ? QStringLiteral("1") : QStringLiteral("NOT 1"), body);
}

QStringList names()
{
    QStringList names{QStringLiteral("run_totals"), QStringLiteral("run_cells"), QStringLiteral("run_clears")};
    for (const Trigger &trigger : triggers)
        names << QLatin1String(trigger.name);
    return names;
}

} // namespace

QString keepRunSummary(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type IN ('table', 'trigger')")))
        return reasonForSqlError(query.lastError());
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    query.finish();
    const QStringList all = names();
    if (std::ranges::all_of(all, [&](const QString &name) { return present.contains(name); }))
        return {};

    QStringList statements;
    for (const Trigger &trigger : triggers)
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger.name));
    for (const QString &table : all.mid(0, 3))
        statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(table);
    statements << tables << filling();
    for (const Trigger &trigger : triggers)
        statements << triggerStatement(trigger);
    return runStatements(db, statements);
}

} // namespace zam
