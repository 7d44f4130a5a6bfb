// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace zam {

// What a row of the runs table must hold to count in the 成績 window's figures, chart and heat
// map: a lap of 0 … 9999998 ticks (9999999 is a record slot's "no record"), one of the three
// endings, a start time in the game's own form, and an end point on the 600 × 400 picture or
// none. A history edited by hand or copied from elsewhere may hold anything: text, a real, an
// integer past 32 bits. Such a row is left out of every figure, counted as left out, and never
// changed.
//
// An SQL condition on the columns of `runs`, unqualified. The partial indexes below hold only the
// rows it passes, with every column it names, so a read that repeats it word for word is answered
// from an index alone: SQLite neither tests it row by row nor reads a row's path. With `row`
// ("NEW", "OLD"), the same condition on that row of a trigger.
QString runInRange(const QString &row = {});

// The indexes the 成績 window's reads and its summary's triggers go through, each made when missing ("IF NOT EXISTS"):
// a file of an earlier game gets them the first time this game opens it, and the table stays as
// it was, so an earlier game can still write to it.
QStringList runIndexes();

// The heat map's cells, in picture pixels a side, as the index gathers the end points.
inline constexpr int endCellSize = 10;

} // namespace zam
