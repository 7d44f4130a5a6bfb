// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/packs/packinfo.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace zam {

// A stage pack: a folder holding the pictures zam-st1.bmp … zam-stN.bmp (N from 1 to 10, the
// numbers without a gap), maybe the course descriptions they were drawn from, maybe a pack.ini.
// The game's own zam-data folder is one.
struct StagePack {
    QString folder;      // absolute and clean
    int stageCount = 0;
    PackInfo info;       // author times only where they name the picture the pack holds
    QString infoFailure; // why pack.ini could not be read; null when it was or was not there
    // The folder under the player's packs/ that keeps this pack's records and ghosts. It is
    // named after the pictures' contents: a pack whose pictures changed starts afresh rather
    // than show records and ghosts set on other pictures.
    QString recordsName;
    // The pictures' files as read for that name, stage 1 first: the game plays these, so what is
    // played is what the records are filed under.
    std::vector<QByteArray> pictures;
};

struct StagePackRefusal {
    QString folder;
    QString reason; // in the player's words
};

// Also removes what a killed save into the pack left behind: files with the game's save mark
// beside the pack's own files (logic/storage/saveleftovers.h). A save another game is making
// into the pack at that moment then fails, and puts the pack back as it was.
std::variant<StagePack, StagePackRefusal> openStagePack(const QString &folder);

// A pack's content id: the first 16 hex digits of SHA-256 over its pictures' files, stage 1
// first, each after its length and a colon, so no two sets of pictures give the same bytes. The
// records folder and the board name a pack by it.
QString packContentId(const std::vector<QByteArray> &pictures);

// Where the pack's stage picture lies, whether or not it is there.
QString packPicturePath(const QString &packFolder, int stage);
// Where a pack keeps the description of a stage: stage01.course onwards, as the game's own.
QString packCoursePath(const QString &packFolder, int stage);

} // namespace zam
