// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace zam::draw {

// The version window's icon: a hand writing on a ruled note pad, drawn for 16 and 32 pixels
// (other sizes are scaled from the nearer of the two).
QImage notepadIcon(int size);

} // namespace zam::draw
