// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace zam::draw {

// Icons are drawn once, on a 64 × 64 grid, and rendered at every size. Sizes up to 32 get the
// crisp sixteen-colour look of a desktop icon; larger ones are smoothed.
inline constexpr int iconGrid = 64;
inline constexpr int largestPaletteIcon = 32;

QImage renderIcon(int size, const std::function<void(QPainter &, bool smooth)> &draw);

} // namespace zam::draw
