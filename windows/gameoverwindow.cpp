// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/gameoverwindow.h"

namespace zam {

// A fixed 385 by 278 dialog on black: the layered title fills the upper part and the OK button the
// strip along the bottom.
GameOverWindow::GameOverWindow(QWidget *parent)
    : InfoDialog(parent, QStringLiteral("Form6"), QSize(385, 278), colours::black)
{
    // Each copy sits 8 pixels lower than the one before it. Dark grey, light grey, then white on
    // top, so the two under it read as a shadow.
    addLayeredTitle(this, tr("ＧＡＭＥ  　ＯＶＥＲ"), 72,
                    {{
                        {QStringLiteral("gameover1"), QRect(8, 8, 369, 201), 0x404040},
                        {QStringLiteral("gameover2"), QRect(8, 16, 369, 201), 0xC0C0C0},
                        {QStringLiteral("gameover3"), QRect(8, 24, 369, 201), colours::white},
                    }});
    addOkButton(QStringLiteral("gameoverokbutton"), QRect(8, 232, 369, 41), tr("ＯＫ"), 24);
}

} // namespace zam
