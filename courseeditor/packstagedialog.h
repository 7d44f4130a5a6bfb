// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace zam {

// Asks which stage of the chosen pack the course becomes: 1 to 10, the first free one offered;
// and, for a pack without them, its title and author.
class PackStageDialog : public QDialog {
    Q_OBJECT
public:
    PackStageDialog(const QString &packFolder, QWidget *parent = nullptr);

    int stage() const;
    // As typed, fit to show; empty when not asked (the pack has one) or left empty.
    QString title() const;
    QString author() const;

private:
    QSpinBox *stageNumber_ = nullptr;
    QLineEdit *title_ = nullptr;
    QLineEdit *author_ = nullptr;
};

} // namespace zam
