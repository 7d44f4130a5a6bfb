// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace zam {

// What a stage pack says of itself in its pack.ini (Qt's INI format):
//
//   [pack]
//   title=…
//   author=…
//   [stage1]
//   normal=1234     ; the author's best lap in ticks, set when the author finished the stage
//   reverse=2345
//   picture=0123456789abcdef ; the picture those times were set on (packPictureDigest)
//
// Every part may be missing; a pack without the file is a pack without a title. The title and
// author are text from outside, kept fit to show (logic/outsidetext.h).
struct PackInfo {
    QString title;
    QString author;
    std::array<std::optional<LapTime>, slotArraySize> authorTimes{}; // by record slot
    // By stage (1 to 10): the digest of the picture the stage's times were set on; empty when
    // pack.ini names none.
    std::array<QString, slotsPerMode + 1> pictureDigests{};

    std::optional<LapTime> authorTime(int stage, Mode mode) const { return authorTimes[recordSlot(stage, mode)]; }
    void setAuthorTime(int stage, Mode mode, LapTime lap) { authorTimes[recordSlot(stage, mode)] = lap; }
    bool operator==(const PackInfo &) const = default;
};

// The longest title and author shown; longer ones are cut when read.
inline constexpr int packTitleLength = 60;
inline constexpr int packAuthorLength = 40;

// The digest an author time names its picture by: the first 16 hex digits of SHA-256 over the
// picture file's bytes (`sha256sum zam-st1.bmp | cut -c1-16` gives the same).
QString packPictureDigest(const QByteArray &pictureFile);

// The pack.ini of a pack folder. A missing file gives an empty info; a file that cannot be
// read, is no regular file or is too large gives the reason, in the player's words.
struct PackInfoRead {
    PackInfo info;
    QString failure; // null when the file was read or was not there
};
PackInfoRead readPackInfo(const QString &packFolder);

// Writes the whole pack.ini, all or nothing. Gives the reason it failed, null when it went through.
QString writePackInfo(const QString &packFolder, const PackInfo &info);

QString packInfoPath(const QString &packFolder);

} // namespace zam
