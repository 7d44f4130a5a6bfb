// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"
#include "logic/ghost.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace zam::e2e {

struct SavedGhostCheck {
    QStringList problems; // empty when the file is as it should be
    QByteArray bytes;     // the file as the game wrote it
    Ghost ghost;
};

// Where the ghost of `slot` must be: ghosts/slot-NN.ghost beside the record file.
QString ghostFileBeside(const QString &recordFile, int slot);

// Reads the ghost the game saved with a record: our text format, read by the game's own
// reader, holding that lap and holder, and a path that leaves the start area of `stage` and
// ends on its goal area.
SavedGhostCheck checkSavedGhost(const QString &ghostFile, int slot, LapTime lap, const QString &holder,
                                const QImage &stage, Colour start, Colour goal);

} // namespace zam::e2e
