// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>

#include <optional>
#include <vector>

namespace zam::boardweb {

// Which pixels of a picture lie within `reach` pixels of the line through `points` (the line a
// page draws a path with, its width and antialiasing included).
std::vector<bool> nearLine(QSize size, const std::vector<QPoint> &points, double reach);

// Where in `shot` the whole of `picture` is shown pixel for pixel, the pixels `skip` marks
// aside (those a path is drawn over); nothing when it is shown nowhere.
std::optional<QPoint> findPicture(const QImage &shot, const QImage &picture, const std::vector<bool> &skip);

} // namespace zam::boardweb
