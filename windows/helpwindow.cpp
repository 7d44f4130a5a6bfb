// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/helpwindow.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace zam {

namespace {

struct ExplainedColour {
    QString swatchName;
    Colour colour;
    QString nameLabel;
    QString name;
    QString explanationLabel;
    QString explanation;
};

constexpr double rowPoints = 15.75;

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : InfoDialog(parent, u"Form3"_s, QSize(547, 242), colours::lightGrey)
{
    addLabel(this, u"helpdata"_s, QRect(8, 8, 529, 25),
             {.text = tr("画面説明（リバース時は青と赤が入れ替わります）"),
              .points = rowPoints,
              .foreground = colours::white,
              .background = colours::black});

    // Rows in screen order; the label names keep a numbering of their own.
    const std::array<ExplainedColour, 5> rows{{
        {u"startcolor1"_s, colours::blue, u"startlabel1"_s, tr("スタート地点"), u"説明文1"_s,
         tr("ここをクリックすれば始まります")},
        {u"startcolor2"_s, colours::red, u"startlabel2"_s, tr("ゴール地点"), u"説明文2"_s,
         tr("ここに来ればゴールです")},
        {u"startcolor4"_s, colours::green, u"startlabel5"_s, tr("休憩所"), u"説明文5"_s,
         tr("ここにいる間はタイムが止まります")},
        {u"startcolor3"_s, colours::lightGrey, u"startlabel3"_s, tr("道"), u"説明文3"_s,
         tr("ここを通ります")},
        {u"startcolor"_s, colours::black, u"startlabel4"_s, tr("壁"), u"説明文4"_s,
         tr("これに触ると終わりです")},
    }};

    int y = 40;
    for (const ExplainedColour &row : rows) {
        addLabel(this, row.swatchName, QRect(8, y, 49, 25), {.background = row.colour});
        addLabel(this, row.nameLabel, QRect(64, y, 129, 25),
                 {.text = row.name, .points = rowPoints, .background = colours::lightGrey});
        addLabel(this, row.explanationLabel, QRect(200, y, 337, 25),
                 {.text = row.explanation, .points = rowPoints, .background = colours::lightGrey});
        y += 32;
    }

    addOkButton(u"helpokbutton"_s, QRect(8, 200, 529, 33), tr("ＯＫ"), rowPoints);
}

} // namespace zam
