// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/versionwindow.h"

#include "assets/gameassets.h"
#include "zamversion.h"

#include <QFrame>

namespace zam {

namespace {
constexpr Colour navy = 0x400000;
} // namespace

// The window has a fixed size of 373 by 272 and a light grey background.
VersionWindow::VersionWindow(QWidget *parent)
    : InfoDialog(parent, QStringLiteral("form2"), QSize(373, 272), colours::lightGrey)
{
    setWindowIcon(assets::versionWindowIcon());
    setCursor(assets::mouseIconPointer());

    // The frame holds the title, so the title layers' rectangles are relative to it. The layers
    // are three copies of the text, each 8 pixels higher than the one before, in different
    // colours.
    auto *verback2 = new QFrame(this);
    verback2->setObjectName(QStringLiteral("verback2"));
    verback2->setGeometry(8, 8, 353, 121);
    verback2->setFrameShape(QFrame::NoFrame);
    setBackground(verback2, navy);

    //: The game's name, in big letters at the top of the version window.
    addLayeredTitle(verback2, tr("ザムロク"), 48,
                    {{
                        {QStringLiteral("vertitle(0)"), QRect(0, 48, 353, 65), 0x004000},
                        {QStringLiteral("vertitle(1)"), QRect(0, 40, 353, 65), 0x00C000},
                        {QStringLiteral("vertitle(2)"), QRect(0, 32, 353, 65), 0xC0FFC0},
                    }});

    // The name, contact and version rows stack below the frame at y 128, 168 and 208.
    addLabel(this, QStringLiteral("verpelorn"), QRect(8, 128, 353, 41),
             {.text = QStringLiteral("presented by PELORN"), .points = 24, .foreground = 0xFF8080,
              .background = navy});
    addLabel(this, QStringLiteral("veremail"), QRect(8, 168, 353, 33),
             {.text = QStringLiteral("E-mail zam@example.com"), .points = 20.25,
              .foreground = 0xFFC0FF, .background = navy});
    // The version text is read from the `version` constant as Latin-1.
    addLabel(this, QStringLiteral("verver"), QRect(8, 208, 217, 57),
             {.text = QStringLiteral("ver ") + QString::fromLatin1(version), .points = 36, .foreground = 0x80FFFF,
              .background = 0x000040});
    // The button shares the version's row, to the right of its 217-pixel label.
    addOkButton(QStringLiteral("verok"), QRect(232, 208, 129, 57), QStringLiteral("OK"), 24);
}

} // namespace zam
