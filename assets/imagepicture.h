// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"

class QImage;

namespace zam {

// The game's copy of an image's pixels: the stage and title pictures the game plays on, and the
// title the drawing tool writes as a BMP. Alpha is dropped: stage pictures are opaque.
StagePicture toStagePicture(const QImage &image);

} // namespace zam
