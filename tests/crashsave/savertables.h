// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/checkvalue.h"
#include "logic/laptimes.h"

#include <QList>

// The complete tables the saver writes in turn. They differ in length and in every line that
// can differ, so a file cut short or stitched from two saves matches none of them.
inline QList<zam::RecordTable> saverTables()
{
    using zam::RecordTable;
    QList<RecordTable> tables;

    tables << RecordTable::fresh();

    RecordTable few = RecordTable::fresh();
    few.besttimes[1] = 4711;
    few.bestnames[1] = QStringLiteral("山田太");
    few.besttimes[14] = 123;
    few.bestnames[14] = QStringLiteral("ｻﾞﾑ");
    few.checkLineName = QByteArray("\x81\x40", 2);
    tables << few;

    RecordTable full;
    for (int slot = 1; slot <= zam::recordSlots; ++slot) {
        full.besttimes[slot] = slot;
        full.bestnames[slot] = QStringLiteral("A%1").arg(slot);
    }
    tables << full;

    for (RecordTable &t : tables)
        t.besttimes[zam::checkValueSlot] = zam::checkValue(t);
    return tables;
}
