// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"

#include <cstdint>
#include <vector>

namespace zam {

// The picture as a Windows bitmap file: BITMAPINFOHEADER, 24 bits a pixel in blue-green-red
// order, rows from the bottom up, each row padded to a multiple of four bytes.
std::vector<std::uint8_t> encodeBmp(const StagePicture &picture);

} // namespace zam
