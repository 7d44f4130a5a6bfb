// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QString>
#include <QStringList>

namespace zam::e2e {

struct SavedRecordCheck {
    QStringList problems; // empty when the file is as it should be
    LapTime lap = noRecord;
};

// Reads the record file the game saved, with the game's own reader, after a single record run:
// `slot` holds a real lap by `name`, every other slot is still empty and the check value fits
// the times.
SavedRecordCheck checkSavedRecords(const QString &recordFile, int slot, const QString &name);

} // namespace zam::e2e
