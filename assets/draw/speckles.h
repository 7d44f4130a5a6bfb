// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>

namespace zam::draw {

// Fills the image with a mottled pattern of blues on black, the same every time for one seed.
// The bands are cut at fixed shares of the picture, so whatever the noise does there is always
// a good deal of pure black and a sprinkling of pure blue.
void speckle(QImage &image, std::uint32_t seed);

} // namespace zam::draw
