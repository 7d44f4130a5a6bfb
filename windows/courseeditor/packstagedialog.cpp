// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/courseeditor/packstagedialog.h"

#include "logic/laptimes.h"
#include "windows/courseeditor/stagetopack.h"
#include "windows/formkit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace zam {

// The folder is only shown, never edited; the stage picked is read back afterwards through
// stage().
PackStageDialog::PackStageDialog(const QString &packFolder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("packstage"));
    setWindowTitle(QStringLiteral("パックに保存"));

    auto *form = new QFormLayout(this);
    auto *folder = new QLabel(QDir::toNativeSeparators(packFolder), this);
    folder->setObjectName(QStringLiteral("packFolder"));
    form->addRow(QStringLiteral("パックのフォルダー："), folder);

    stageNumber_ = new QSpinBox(this);
    stageNumber_->setObjectName(QStringLiteral("stageNumber"));
    // The range keeps the spin box, and so stage(), from ever holding a number outside 1 to
    // slotsPerMode.
    stageNumber_->setRange(1, slotsPerMode);
    // All ten taken: one of them is to be written over, and the first is as good as any.
    const int free = firstFreeStage(packFolder);
    // A result of 0 from firstFreeStage becomes stage 1; any other result is offered as it stands,
    // and setValue would clamp it to the range above.
    stageNumber_->setValue(free == 0 ? 1 : free);
    form->addRow(QStringLiteral("ステージ番号："), stageNumber_);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("save"));
    // As the default button, Save is pressed by Enter, even while the spin box has the focus.
    save->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("やめる"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Set on the dialog, the face reaches the label, spin box and buttons through Qt's font
    // inheritance.
    setFont(inGameFace(font()));
}

int PackStageDialog::stage() const
{
    // Whatever the player stepped to or typed, held within the range set in the constructor.
    return stageNumber_->value();
}

} // namespace zam
