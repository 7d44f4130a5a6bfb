// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/packs/packtable.h"

#include <QDialog>

#include <vector>

class QLabel;
class QTableWidget;

namespace zam {

// The stages of the set in play, each mode a line: best lap and holder, the author's time and
// the medal won. A window of its own beside the original ones; shown modal, closed by its button.
class PackWindow : public QDialog {
    Q_OBJECT
public:
    PackWindow(const QString &title, const std::vector<PackRow> &rows, QWidget *parent = nullptr);

    void showRows(const QString &title, const std::vector<PackRow> &rows);

private:
    QLabel *title_ = nullptr;
    QTableWidget *table_ = nullptr;
};

} // namespace zam
