// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/packs/packtable.h"

#include <QDialog>

#include <vector>

class QLabel;
class QModelIndex;
class QTableWidget;

namespace zam {

// The stages of the set in play, each mode a line: best lap and holder, the author's time and
// the medal won. A window of its own beside the game's others; shown modal, closed by its button.
// A line double-clicked, or chosen with Return, closes the window and asks for that stage in
// that mode.
class PackWindow : public QDialog {
    Q_OBJECT
public:
    PackWindow(const QString &title, const std::vector<PackRow> &rows, QWidget *parent = nullptr);

    void showRows(const QString &title, const std::vector<PackRow> &rows);

Q_SIGNALS:
    void stageChosen(int stage, zam::Mode mode);

private:
    void rowActivated(const QModelIndex &index);

    QLabel *title_ = nullptr;
    QTableWidget *table_ = nullptr;
    std::vector<PackRow> rows_;
};

} // namespace zam
