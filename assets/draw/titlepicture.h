// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>

#include <optional>

namespace zam::draw {

// The lettering font, or nothing when it is not installed: another font's katakana would
// quietly change the title, so the caller should stop instead.
std::optional<QFont> titleFont();

// 600 × 400: the game's name in raised white letters over blue speckles, the credit below.
QImage titlePicture(const QFont &font);

} // namespace zam::draw
