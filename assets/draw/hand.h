// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace zam::draw {

// The pointing hand shared by the game's pointers: 32 × 32, index finger up, its tip centred on
// column 5 of row 0. A negative shift moves the whole hand to the left.
QImage handPicture(QRgb fill, QRgb outline, int shift = 0);

// The hand as the two 1-bit pictures of a bitmap pointer: black outline (bitmap 1, mask 1) around
// a body of bitmap 1, mask 0, which inverts the screen where the platform can.
struct MonoPointer {
    QImage bitmap;
    QImage mask;
};
MonoPointer invertingHand(int shift = 0);

} // namespace zam::draw
