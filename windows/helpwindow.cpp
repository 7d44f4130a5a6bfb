// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/helpwindow.h"

#include <array>

namespace zam {

namespace {

// One row of the legend has three labels, each with its own object name: a swatch filled with the
// colour, the colour's name, and what it does.
struct ExplainedColour {
    QString swatchName;
    Colour colour;
    QString nameLabel;
    QString name;
    QString explanationLabel;
    QString explanation;
};

// The point size used by the heading, every row's two texts and the OK button.
constexpr double rowPoints = 15.75;

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : InfoDialog(parent, QStringLiteral("Form3"), QSize(547, 242), colours::lightGrey)
{
    // The heading spans the full 529-pixel width in white on black, the same width as the OK
    // button below.
    addLabel(this, QStringLiteral("helpdata"), QRect(8, 8, 529, 25),
             {.text = tr("画面説明（リバース時は青と赤が入れ替わります）"),
              .points = rowPoints,
              .foreground = colours::white,
              .background = colours::black});

    // Rows in screen order; the label names keep a numbering of their own.
    const std::array<ExplainedColour, 5> rows{{
        {QStringLiteral("startcolor1"), colours::blue, QStringLiteral("startlabel1"), tr("スタート地点"), QStringLiteral("説明文1"),
         tr("ここをクリックすれば始まります")},
        {QStringLiteral("startcolor2"), colours::red, QStringLiteral("startlabel2"), tr("ゴール地点"), QStringLiteral("説明文2"),
         tr("ここに来ればゴールです")},
        {QStringLiteral("startcolor4"), colours::green, QStringLiteral("startlabel5"), tr("休憩所"), QStringLiteral("説明文5"),
         tr("ここにいる間はタイムが止まります")},
        {QStringLiteral("startcolor3"), colours::lightGrey, QStringLiteral("startlabel3"), tr("道"), QStringLiteral("説明文3"),
         tr("ここを通ります")},
        {QStringLiteral("startcolor"), colours::black, QStringLiteral("startlabel4"), tr("壁"), QStringLiteral("説明文4"),
         tr("これに触ると終わりです")},
    }};

    // Rows start under the heading at y 40 and step down 32 pixels, leaving 7 pixels between
    // 25-pixel rows. The fifth row starts at 168 and ends at 193, just above the OK button at 200.
    int y = 40;
    for (const ExplainedColour &row : rows) {
        // The swatch has no text: only its background shows the colour, with the same height as
        // the texts beside it.
        addLabel(this, row.swatchName, QRect(8, y, 49, 25), {.background = row.colour});
        addLabel(this, row.nameLabel, QRect(64, y, 129, 25),
                 {.text = row.name, .points = rowPoints, .background = colours::lightGrey});
        addLabel(this, row.explanationLabel, QRect(200, y, 337, 25),
                 {.text = row.explanation, .points = rowPoints, .background = colours::lightGrey});
        y += 32;
    }

    addOkButton(QStringLiteral("helpokbutton"), QRect(8, 200, 529, 33), tr("ＯＫ"), rowPoints);
}

} // namespace zam
