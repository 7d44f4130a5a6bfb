// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace zam {

// What the 成績 window shows, kept up to date as runs are written, so that its read takes what
// a stage has (its clears, the heat map's cells) and never counts its runs one by one. Three
// tables beside `runs`, kept by triggers on it: whatever writes a row (this game, an earlier
// one, a hand with the sqlite3 shell) keeps them right, and the table itself stays as it was.
//
//   run_totals (stage, mode, attempts, clears, left_out)  -- rows in the game's ranges, and not
//   run_cells (stage, mode, cell_x, cell_y, runs)        -- lost runs' ends, by heat map cell
//   run_clears (stage, mode, started, id, lap, runs_to)  -- each clear, and the runs after the
//                                                           clear before it up to this one
//
// A clear's attempt is the sum of runs_to up to it in (started, id) order, so a run written
// out of order changes one row of run_clears, not every later one.
//
// Within the opening's write transaction: when any of the tables or triggers is missing (a file
// of an earlier game, or one edited by hand), all are made afresh from the runs table, once.
// Null when all went well, else the player's words for what went wrong.
QString keepRunSummary(QSqlDatabase &db);

} // namespace zam
