#pragma once

#include "stagepicture.h"

#include <QImage>

namespace zam::draw {

// The image in the game's colour values, so the title goes through the same BMP writer as the
// stages. Alpha is dropped: the title is opaque.
StagePicture toStagePicture(const QImage &image);

} // namespace zam::draw
