// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>

#include <optional>

namespace zam::e2e {

// Where `picture` appears on `screen` pixel for pixel (all 24 bits), if it appears at all.
std::optional<QPoint> findExactly(const QImage &screen, const QImage &picture);

// How many of the picture's pixels differ from the screen with the picture's top-left at `at`;
// pixels off the screen count as different.
qsizetype differingPixels(const QImage &screen, const QImage &picture, QPoint at);

} // namespace zam::e2e
