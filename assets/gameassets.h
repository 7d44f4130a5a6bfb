// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <vector>

// The game's own pictures, pointers and icons, built into the program as resources.
// Everything but titlePicture() needs a QGuiApplication to exist.
namespace zam::assets {

// 600 × 400, read from a 24-bit BMP. Pure blue speckles (a press there starts a run) lie among
// large areas of pure black; there is no pure red or pure green.
QImage titlePicture();

// 25 × 25 triangles for the 33 × 33 stage buttons, on transparent ground.
QPixmap leftTriangle();
QPixmap rightTriangle();

// 150 × 28 U-turn arrow for the 161 × 33 mode button, on transparent ground.
QPixmap bentArrow();

// 32 × 32 pointing hands, hot spot on the fingertip.
QCursor surfacePointer();   // black hand, white outline; hot spot (5, 0)
QCursor buttonPointer();    // white hand, black outline; hot spot (5, 0)
QCursor mapPointer();       // inverting hand, black outline; hot spot (4, 0)
QCursor mouseIconPointer(); // the game's icon, hot spot in its middle

// A computer mouse: 16 and 32 in sixteen colours, 48, 64, 128 and 256 smooth.
QIcon gameIcon();
// Its pictures, every size, decoded: needs no application, so any thread may read them.
std::vector<QImage> gameIconImages();
QIcon gameIconFrom(const std::vector<QImage> &images);
// A hand writing on a note pad: 16 and 32.
QIcon versionWindowIcon();

} // namespace zam::assets
