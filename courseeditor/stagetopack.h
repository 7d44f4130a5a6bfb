// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/packs/stagepack.h" // packCoursePath

#include <QByteArray>
#include <QString>

#include <optional>

namespace zam {

// A finished stage as it goes into a pack: its picture, the description it was drawn from and
// the author's times.
struct PackStage {
    QByteArray picture; // a BMP file
    QByteArray course;  // a .course description
    std::optional<LapTime> normal;
    std::optional<LapTime> reverse;
    // For a pack that has none yet; a title or author the pack has is kept.
    QString title;
    QString author;
};

// Whether the pack has something in the stage's picture's place.
bool packHasStage(const QString &packFolder, int stage);
// The first stage from 1 to 10 with no picture in the pack; 0 when all ten are there. A stage
// after it is not played until the gap is filled.
int firstFreeStage(const QString &packFolder);

struct PackSaveFailure {
    QString path;   // the file that could not be written or read
    QString reason; // in the player's words
    bool packAsBefore = true; // what was written before the failure was put back
};

// Writes the stage's picture, its description and its author times into the pack's pack.ini,
// keeping the pack's title, author and other stages' times. The times name the picture they
// were set on, so a save killed between its files never lends them to the picture before.
// Each file is written all or nothing; when one fails, those written before it are put back as
// they were. Nothing is written over a file that could not be read first.
std::optional<PackSaveFailure> saveStageToPack(const QString &packFolder, int stage, const PackStage &contents);

} // namespace zam
