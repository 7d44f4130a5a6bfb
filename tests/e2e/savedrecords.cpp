// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/savedrecords.h"

#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"

namespace zam::e2e {

SavedRecordCheck checkSavedRecords(const QString &path, int slot, const QString &name)
{
    SavedRecordCheck check;
    const BestLapRead read = readBestLapFile(path);
    // The message tells a missing file from a damaged one. Either way nothing else can be checked,
    // so the function returns.
    if (read.state != BestLapRead::State::Readable) {
        check.problems << QStringLiteral("%1 is %2").arg(path, read.state == BestLapRead::State::Missing
                                                                 ? QStringLiteral("missing")
                                                                 : QStringLiteral("damaged"));
        return check;
    }
    const RecordTable &table = read.table;
    // Slot numbers index the arrays directly, so slot 1 is element 1. The lambda only converts the
    // int for operator[].
    const auto at = [](int s) { return static_cast<std::size_t>(s); };
    check.lap = table.besttimes[at(slot)];
    // A real lap lies strictly between 0 and noRecord. Zero, negative values and the empty marker
    // itself are all reported.
    if (check.lap <= 0 || check.lap >= noRecord)
        check.problems << QStringLiteral("slot %1 holds the lap %2, not a real run").arg(slot).arg(check.lap);
    if (table.bestnames[at(slot)] != name)
        check.problems << QStringLiteral("slot %1 is held by \"%2\", not \"%3\"")
                              .arg(slot).arg(table.bestnames[at(slot)], name);
    // Slots 1 to recordSlots inclusive are scanned, and only the run's own slot may hold anything
    // other than noRecord.
    for (int other = 1; other <= recordSlots; ++other) {
        if (other != slot && table.besttimes[at(other)] != noRecord)
            check.problems << QStringLiteral("slot %1 holds %2 though nobody ran it")
                                  .arg(other).arg(table.besttimes[at(other)]);
    }
    // The check value is recomputed from the table and compared with the one stored in besttimes
    // at checkValueSlot.
    if (checkValue(table) != table.besttimes[at(checkValueSlot)])
        check.problems << QStringLiteral("the check value %1 does not fit the times (%2 expected)")
                              .arg(table.besttimes[at(checkValueSlot)]).arg(checkValue(table));
    return check;
}

} // namespace zam::e2e
