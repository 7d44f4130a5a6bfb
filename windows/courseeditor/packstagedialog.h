// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QSpinBox;

namespace zam {

// Asks which stage of the chosen pack the course becomes: 1 to 10, the first free one offered.
class PackStageDialog : public QDialog {
    Q_OBJECT
public:
    PackStageDialog(const QString &packFolder, QWidget *parent = nullptr);

    int stage() const;

private:
    QSpinBox *stageNumber_ = nullptr;
};

} // namespace zam
