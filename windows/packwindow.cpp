// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/packwindow.h"

#include "logic/laptext.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zam {
namespace {

// A time the stage does not have.
QString noTime()
{
    return QCoreApplication::translate("zam::PackWindow", "－");
}

enum Column { StageColumn, ModeColumn, BestColumn, HolderColumn, AuthorColumn, MedalColumn, columnCount };

// Seconds as every window shows them; the ticks the main window counts in, on the tooltip.
QTableWidgetItem *lapItem(const std::optional<LapTime> &lap)
{
    auto *item = new QTableWidgetItem(lap ? secondsText(*lap) : noTime());
    if (lap)
        item->setToolTip(QString::number(*lap));
    return item;
}

// The medal's own colour behind its name, dark text on it.
QColor medalColour(Medal medal)
{
    switch (medal) {
    case Medal::Author:
        return QColor(0x9A, 0xD0, 0xF5);
    case Medal::Gold:
        return QColor(0xFF, 0xD7, 0x00);
    case Medal::Silver:
        return QColor(0xC0, 0xC0, 0xC0);
    case Medal::Bronze:
        return QColor(0xCD, 0x7F, 0x32);
    case Medal::None:
        break;
    }
    return {};
}

} // namespace

PackWindow::PackWindow(const QString &title, const std::vector<PackRow> &rows, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("packwindow"));
    setWindowTitle(tr("ステージ一覧"));
    auto *layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("packtitle"));
    layout->addWidget(title_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("packtable"));
    table_->setColumnCount(columnCount);
    table_->setHorizontalHeaderLabels({tr("ステージ"), tr("モード"), tr("ベストラップ"),
                                       //: The record holder's name.
                                       tr("名前"), tr("作者タイム"), tr("メダル")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A line at a time: the one Return plays.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(table_, &QAbstractItemView::activated, this, &PackWindow::rowActivated);
    layout->addWidget(table_);
    auto *ok = new QPushButton(tr("ＯＫ"), this);
    ok->setObjectName(QStringLiteral("packokbutton"));
    // Return belongs to the table's line, not to the button.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(560, 480);
    showRows(title, rows);
}

void PackWindow::showRows(const QString &title, const std::vector<PackRow> &rows)
{
    rows_ = rows;
    title_->setText(title);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PackRow &row = rows[static_cast<std::size_t>(r)];
        const auto put = [&](Column c, QTableWidgetItem *item) {
            item->setTextAlignment(c == HolderColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            table_->setItem(r, c, item);
        };
        put(StageColumn, new QTableWidgetItem(QString::number(row.stage)));
        put(ModeColumn, new QTableWidgetItem(row.mode == Mode::Reverse ? tr("リバース") : tr("ノーマル")));
        put(BestColumn, lapItem(row.best));
        put(HolderColumn, new QTableWidgetItem(row.best ? row.holder : QString()));
        put(AuthorColumn, lapItem(row.authorTime));
        auto *medal = new QTableWidgetItem(medalName(row.medal));
        if (row.medal != Medal::None) {
            medal->setBackground(medalColour(row.medal));
            medal->setForeground(QColor(Qt::black));
        }
        put(MedalColumn, medal);
    }
    table_->clearSelection();
}

void PackWindow::rowActivated(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return;
    const PackRow row = rows_[static_cast<std::size_t>(index.row())];
    // Closed first: what the stage brings (a message on its picture) comes over the main window.
    accept();
    Q_EMIT stageChosen(row.stage, row.mode);
}

} // namespace zam
