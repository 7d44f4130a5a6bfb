// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/stageclearwindow.h"

namespace zam {

// A fixed 448 by 287 dialog on black, named Form5 for its widgets.
StageClearWindow::StageClearWindow(QWidget *parent)
    : InfoDialog(parent, QStringLiteral("Form5"), QSize(448, 287), colours::black)
{
    // Three copies of the caption, each 8 pixels lower than the last, going from dark grey to
    // white.
    addLayeredTitle(this, tr("ＳＴＡＧＥ　ＣＬＥＡＲ"), 72,
                    {{
                        {QStringLiteral("stageclear1"), QRect(16, 16, 425, 201), 0x404040},
                        {QStringLiteral("stageclear2"), QRect(16, 24, 425, 201), 0xC0C0C0},
                        {QStringLiteral("stageclear3"), QRect(16, 32, 425, 201), colours::white},
                    }});
    // Spans the window's width.
    addOkButton(QStringLiteral("stageclearokbutton"), QRect(8, 240, 433, 41), tr("ＯＫ"), 24);
}

} // namespace zam
