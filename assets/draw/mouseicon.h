// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace zam::draw {

// The game's icon: a computer mouse with its cable, the left button lit blue like a start area.
QImage mouseIcon(int size);

} // namespace zam::draw
