// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/stageclearwindow.h"

using namespace Qt::Literals::StringLiterals;

namespace zam {

StageClearWindow::StageClearWindow(QWidget *parent)
    : InfoDialog(parent, u"Form5"_s, QSize(448, 287), colours::black)
{
    addLayeredTitle(this, tr("ＳＴＡＧＥ　ＣＬＥＡＲ"), 72,
                    {{
                        {u"stageclear1"_s, QRect(16, 16, 425, 201), 0x404040},
                        {u"stageclear2"_s, QRect(16, 24, 425, 201), 0xC0C0C0},
                        {u"stageclear3"_s, QRect(16, 32, 425, 201), colours::white},
                    }});
    addOkButton(u"stageclearokbutton"_s, QRect(8, 240, 433, 41), tr("ＯＫ"), 24);
}

} // namespace zam
