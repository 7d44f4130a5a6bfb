// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rankingwindow.h"

#include <QLabel>
#include <QPushButton>

namespace zam {

namespace {

constexpr Colour white = colours::white;
constexpr Colour normalTitle = 0x00C000;
constexpr Colour reverseTitle = 0xC00000;

// The number in the digits the captions are written in: full-width in Japanese.
QString captionDigits(int number)
{
    //: The ten digits the ranking's stage captions are written in, 0 to 9.
    const QString digitForms = QCoreApplication::translate("zam::RankingWindow", "０１２３４５６７８９");
    QString digits = QString::number(number);
    if (digitForms.size() != 10)
        return digits;
    for (QChar &c : digits)
        c = digitForms[c.unicode() - u'0'];
    return digits;
}

QString stageCaption(int stage)
{
    // Two digits leave no room for the space.
    return (stage < 10 ? QCoreApplication::translate("zam::RankingWindow", "ＳＴＡＧＥ　%1")
                       : QCoreApplication::translate("zam::RankingWindow", "ＳＴＡＧＥ%1"))
        .arg(captionDigits(stage));
}

} // namespace

RankingWindow::RankingWindow(const RecordTable &records, const StageSet &stages, QWidget *parent)
    : InfoDialog(parent, QStringLiteral("Form4"), QSize(491, 503), colours::lightGrey)
    , stageCount_(stages.stageCount())
{
    rankingtitile = addLabel(this, QStringLiteral("rankingtitile"), QRect(8, 8, 289, 41),
                             {.text = tr("ＲＡＮＫＩＮＧ　ＤＡＴＡ"), .points = 24,
                              .foreground = white, .background = normalTitle});
    modename = addLabel(this, QStringLiteral("modename"), QRect(304, 8, 177, 41),
                        {.text = tr("ノーマル"), .points = 24, .foreground = colours::green,
                         .background = colours::black, .toolTip = tr("表示モード")});

    // Every row has its place, so a set of fewer stages leaves a gap rather than a new layout.
    for (int stage = 1; stage <= StageSet::mostStages; ++stage) {
        const int y = 56 + 40 * (stage - 1);
        const auto row = static_cast<std::size_t>(stage - 1);
        QLabel *caption = addLabel(this, QStringLiteral("rankingtitlestage%1").arg(stage), QRect(8, y, 137, 33),
                                   {.text = stageCaption(stage), .points = 18, .foreground = white,
                                    .background = colours::black});
        blname[row] = addLabel(this, QStringLiteral("blname%1").arg(stage), QRect(152, y, 65, 33),
                               {.points = 18, .foreground = white, .background = colours::black});
        rankinglap[row] = addLabel(this, QStringLiteral("rankinglap%1").arg(stage), QRect(216, y, 265, 33),
                                   {.points = 18, .foreground = 0x80FFFF, .background = 0x800000,
                                    .alignment = Qt::AlignRight | Qt::AlignVCenter});
        if (stage > stageCount_) {
            caption->hide();
            blname[row]->hide();
            rankinglap[row]->hide();
        }
    }

    //: The button that shows the normal mode's records: its initial.
    QPushButton *triangleL = addButton(this, QStringLiteral("△L"), QRect(8, 456, 113, 41), tr("Ｎ"), 36,
                                       tr("ノーマルモード表示"));
    //: The button that shows the reverse mode's records: its initial.
    QPushButton *triangleR = addButton(this, QStringLiteral("△R"), QRect(128, 456, 113, 41), tr("Ｒ"), 36,
                                       tr("リバースモード表示"));
    addOkButton(QStringLiteral("rankingokbuttomn"), QRect(256, 456, 225, 41), tr("ＯＫ"), 24);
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
    modename->setText(tr("ノーマル"));
    setForeground(modename, colours::green);
    setBackground(rankingtitile, normalTitle);
    showRecords(recordSlot(1, Mode::Normal));
}

void RankingWindow::showReverseTable()
{
    modename->setText(tr("リバース"));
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
