// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rankingwindow.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace zam {

namespace {

constexpr Colour white = colours::white;
constexpr Colour normalTitle = 0x00C000;
constexpr Colour reverseTitle = 0xC00000;

QString fullWidthDigits(int number)
{
    QString digits = QString::number(number);
    for (QChar &c : digits)
        c = QChar(static_cast<char16_t>(c.unicode() - u'0' + u'０'));
    return digits;
}

QString stageCaption(int stage)
{
    // Two digits leave no room for the space.
    return (stage < 10 ? u"ＳＴＡＧＥ　"_s : u"ＳＴＡＧＥ"_s) + fullWidthDigits(stage);
}

} // namespace

RankingWindow::RankingWindow(const RecordTable &records, const StageSet &stages, QWidget *parent)
    : InfoDialog(parent, u"Form4"_s, QSize(491, 503), colours::lightGrey)
    , stageCount_(stages.stageCount())
{
    rankingtitile = addLabel(this, u"rankingtitile"_s, QRect(8, 8, 289, 41),
                             {.text = u"ＲＡＮＫＩＮＧ　ＤＡＴＡ"_s, .points = 24,
                              .foreground = white, .background = normalTitle});
    modename = addLabel(this, u"modename"_s, QRect(304, 8, 177, 41),
                        {.text = u"ノーマル"_s, .points = 24, .foreground = colours::green,
                         .background = colours::black, .toolTip = u"表示モード"_s});

    // Every row has its place, so a set of fewer stages leaves a gap rather than a new layout.
    for (int stage = 1; stage <= StageSet::mostStages; ++stage) {
        const int y = 56 + 40 * (stage - 1);
        const auto row = static_cast<std::size_t>(stage - 1);
        QLabel *caption = addLabel(this, u"rankingtitlestage%1"_s.arg(stage), QRect(8, y, 137, 33),
                                   {.text = stageCaption(stage), .points = 18, .foreground = white,
                                    .background = colours::black});
        blname[row] = addLabel(this, u"blname%1"_s.arg(stage), QRect(152, y, 65, 33),
                               {.points = 18, .foreground = white, .background = colours::black});
        rankinglap[row] = addLabel(this, u"rankinglap%1"_s.arg(stage), QRect(216, y, 265, 33),
                                   {.points = 18, .foreground = 0x80FFFF, .background = 0x800000,
                                    .alignment = Qt::AlignRight | Qt::AlignVCenter});
        if (stage > stageCount_) {
            caption->hide();
            blname[row]->hide();
            rankinglap[row]->hide();
        }
    }

    QPushButton *triangleL = addButton(this, u"△L"_s, QRect(8, 456, 113, 41), u"Ｎ"_s, 36,
                                       u"ノーマルモード表示"_s);
    QPushButton *triangleR = addButton(this, u"△R"_s, QRect(128, 456, 113, 41), u"Ｒ"_s, 36,
                                       u"リバースモード表示"_s);
    addOkButton(u"rankingokbuttomn"_s, QRect(256, 456, 225, 41), u"ＯＫ"_s, 24);
    connect(triangleL, &QPushButton::clicked, this, [this] { showNormalTable(); });
    connect(triangleR, &QPushButton::clicked, this, [this] { showReverseTable(); });

    showTable(records);
}

void RankingWindow::showTable(const RecordTable &records)
{
    ranktimes = records.besttimes;
    ranknames = records.bestnames;
    showNormalTable();
}

void RankingWindow::showNormalTable()
{
    modename->setText(u"ノーマル"_s);
    setForeground(modename, colours::green);
    setBackground(rankingtitile, normalTitle);
    showRecords(recordSlot(1, Mode::Normal));
}

void RankingWindow::showReverseTable()
{
    modename->setText(u"リバース"_s);
    setForeground(modename, colours::blue);
    setBackground(rankingtitile, reverseTitle);
    showRecords(recordSlot(1, Mode::Reverse));
}

void RankingWindow::showRecords(int firstSlot)
{
    // Only the set's stages: the slots beyond them are not its records.
    for (std::size_t row = 0; row < static_cast<std::size_t>(stageCount_); ++row) {
        const auto slot = static_cast<std::size_t>(firstSlot) + row;
        rankinglap[row]->setText(QString::number(ranktimes[slot]));
        blname[row]->setText(ranknames[slot]);
    }
}

} // namespace zam
