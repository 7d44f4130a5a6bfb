// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the game's controls sit, as the game lays them out. Places in the main window are
// relative to its client area, whose position on the screen comes from finding the map.
namespace zam::e2e::layout {

// The map's picture starts inside its 2-pixel sunken border.
inline constexpr QPoint mapPicture{50, 42};
inline constexpr QSize mapSize{600, 400};

inline constexpr QRect statusBanner{8, 448, 689, 41};
inline constexpr QRect nameBox{496, 448, 89, 41};
inline constexpr QRect nameOk{584, 448, 113, 41};
inline constexpr QRect nextStage{352, 544, 33, 33};
inline constexpr QRect ranking{400, 544, 297, 65};
inline constexpr QRect end{624, 616, 73, 33};
// The map and the labels beneath it, with the window's grey around them.
inline constexpr QRect mapAndLabels{0, 32, 705, 505};

inline constexpr QSize stageClearWindow{448, 287};
inline constexpr QRect stageClearOk{8, 240, 433, 41};
inline constexpr QSize gameOverWindow{385, 278};
inline constexpr QRect gameOverOk{8, 232, 369, 41};
inline constexpr QSize rankingWindow{491, 503};
inline constexpr QRect rankingOk{256, 456, 225, 41};

} // namespace zam::e2e::layout
