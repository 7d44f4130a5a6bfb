// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace zam::draw {

enum class Pointing { Left, Right };

// 25 × 25, for the 33 × 33 stage buttons.
QImage trianglePicture(Pointing direction);

// 150 × 28, for the 161 × 33 mode button: an arrow that runs right, bends round and comes back.
QImage bentArrowPicture();

} // namespace zam::draw
