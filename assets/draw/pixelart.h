// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

namespace zam::draw {

using Legend = std::initializer_list<std::pair<char, QRgb>>;

// Small pictures are easiest to get right pixel by pixel: each row is a string, each character
// a pixel looked up in the legend. Characters missing from the legend, and the space beyond the
// rows, stay transparent.
QImage fromPixelArt(std::span<const std::string_view> rows, Legend legend, QSize size);

} // namespace zam::draw
