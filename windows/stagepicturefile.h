#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

namespace zam {

// Why a stage picture was turned down, in the player's words.
struct PictureRefusal {
    QString reason;
};

// A stage picture from a file the player may have put there: regular files only, read with a
// cap, and only a picture decoded completely. A cut-short BMP would otherwise load "fine", its
// missing rows filled with whatever memory held, start and goal colours included.
std::variant<QImage, PictureRefusal> loadStagePicture(const QString &path);

// The same for bytes already read.
std::variant<QImage, PictureRefusal> decodeStagePicture(const QByteArray &bytes);

// True when a BMP holds fewer bytes than its own header says it has.
bool bmpIsCutShort(const QByteArray &bytes);

} // namespace zam
