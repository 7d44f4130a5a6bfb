// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/packwindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zam {
namespace {

const QString none = QStringLiteral("－");

QString lapText(const std::optional<LapTime> &lap)
{
    return lap ? QString::number(*lap) : none;
}

} // namespace

PackWindow::PackWindow(const QString &title, const std::vector<PackRow> &rows, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("packwindow"));
    setWindowTitle(QStringLiteral("ステージ一覧"));
    auto *layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("packtitle"));
    layout->addWidget(title_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("packtable"));
    table_->setColumnCount(6);
    table_->setHorizontalHeaderLabels({QStringLiteral("ステージ"), QStringLiteral("モード"), QStringLiteral("ベストラップ"),
                                       QStringLiteral("名前"), QStringLiteral("作者タイム"), QStringLiteral("メダル")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_);
    auto *ok = new QPushButton(QStringLiteral("ＯＫ"), this);
    ok->setObjectName(QStringLiteral("packokbutton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(560, 480);
    showRows(title, rows);
}

void PackWindow::showRows(const QString &title, const std::vector<PackRow> &rows)
{
    title_->setText(title);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PackRow &row = rows[static_cast<std::size_t>(r)];
        const QStringList cells{
            QString::number(row.stage),
            row.mode == Mode::Reverse ? QStringLiteral("リバース") : QStringLiteral("ノーマル"),
            lapText(row.best),
            row.best ? row.holder : QString(),
            lapText(row.authorTime),
            row.medal == Medal::None ? QString() : medalName(row.medal),
        };
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            table_->setItem(r, c, item);
        }
    }
}

} // namespace zam
