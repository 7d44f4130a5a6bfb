// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicturerefusal.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

namespace zam {

// A stage picture from a file the player may have put there: regular files only, read with a
// cap, and only a picture decoded completely. A cut-short BMP would otherwise load "fine", its
// missing rows filled with whatever memory held, start and goal colours included. A picture
// whose header says it is larger than the map is refused before it is decoded.
std::variant<QImage, StagePictureRefusal> loadStagePicture(const QString &path);

// The same for bytes already read from the file at `where`.
std::variant<QImage, StagePictureRefusal> decodeStagePicture(const QByteArray &bytes, const QString &where);

// True when a BMP holds fewer bytes than its own header says it has.
bool bmpIsCutShort(const QByteArray &bytes);

} // namespace zam
