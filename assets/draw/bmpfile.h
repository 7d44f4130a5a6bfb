#pragma once

#include <QByteArray>
#include <QImage>

namespace zam::draw {

// A 24-bit uncompressed BMP of the opaque image: the game reads its pictures with 3 bytes a
// pixel, so this is written by hand instead of trusting a library's choice of depth.
QByteArray encodeBmp24(const QImage &image);

} // namespace zam::draw
