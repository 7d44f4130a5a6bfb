// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/gameoverwindow.h"

using namespace Qt::Literals::StringLiterals;

namespace zam {

GameOverWindow::GameOverWindow(QWidget *parent)
    : InfoDialog(parent, u"Form6"_s, QSize(385, 278), colours::black)
{
    addLayeredTitle(this, tr("ＧＡＭＥ  　ＯＶＥＲ"), 72,
                    {{
                        {u"gameover1"_s, QRect(8, 8, 369, 201), 0x404040},
                        {u"gameover2"_s, QRect(8, 16, 369, 201), 0xC0C0C0},
                        {u"gameover3"_s, QRect(8, 24, 369, 201), colours::white},
                    }});
    addOkButton(u"gameoverokbutton"_s, QRect(8, 232, 369, 41), tr("ＯＫ"), 24);
}

} // namespace zam
