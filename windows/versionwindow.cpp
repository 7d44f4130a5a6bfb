// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/versionwindow.h"

#include "assets/gameassets.h"
#include "zamversion.h"

#include <QFrame>

using namespace Qt::Literals::StringLiterals;

namespace zam {

namespace {
constexpr Colour navy = 0x400000;
} // namespace

VersionWindow::VersionWindow(QWidget *parent)
    : InfoDialog(parent, u"form2"_s, QSize(373, 272), colours::lightGrey)
{
    setWindowIcon(assets::versionWindowIcon());
    setCursor(assets::mouseIconPointer());

    auto *verback2 = new QFrame(this);
    verback2->setObjectName(u"verback2"_s);
    verback2->setGeometry(8, 8, 353, 121);
    verback2->setFrameShape(QFrame::NoFrame);
    setBackground(verback2, navy);

    //: The game's name, in big letters at the top of the version window.
    addLayeredTitle(verback2, tr("ザムロク"), 48,
                    {{
                        {u"vertitle(0)"_s, QRect(0, 48, 353, 65), 0x004000},
                        {u"vertitle(1)"_s, QRect(0, 40, 353, 65), 0x00C000},
                        {u"vertitle(2)"_s, QRect(0, 32, 353, 65), 0xC0FFC0},
                    }});

    addLabel(this, u"verpelorn"_s, QRect(8, 128, 353, 41),
             {.text = u"presented by PELORN"_s, .points = 24, .foreground = 0xFF8080,
              .background = navy});
    addLabel(this, u"veremail"_s, QRect(8, 168, 353, 33),
             {.text = u"E-mail zam@example.com"_s, .points = 20.25,
              .foreground = 0xFFC0FF, .background = navy});
    addLabel(this, u"verver"_s, QRect(8, 208, 217, 57),
             {.text = u"ver "_s + QString::fromLatin1(version), .points = 36, .foreground = 0x80FFFF,
              .background = 0x000040});
    addOkButton(u"verok"_s, QRect(232, 208, 129, 57), u"OK"_s, 24);
}

} // namespace zam
