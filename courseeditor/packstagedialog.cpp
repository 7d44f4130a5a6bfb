// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/packstagedialog.h"

#include "logic/laptimes.h"
#include "logic/outsidetext.h"
#include "logic/packs/packinfo.h"
#include "courseeditor/stagetopack.h"
#include "widgets/formkit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zam {

PackStageDialog::PackStageDialog(const QString &packFolder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("packstage"));
    setWindowTitle(tr("パックに保存"));

    auto *form = new QFormLayout(this);
    auto *folder = new QLabel(QDir::toNativeSeparators(packFolder), this);
    folder->setObjectName(QStringLiteral("packFolder"));
    form->addRow(tr("パックのフォルダー："), folder);

    stageNumber_ = new QSpinBox(this);
    stageNumber_->setObjectName(QStringLiteral("stageNumber"));
    // Stages run from 1 through slotsPerMode; with stage 3 free the box starts at 3, and with none
    // free firstFreeStage gives 0 and the box starts at 1.
    stageNumber_->setRange(1, slotsPerMode);
    // All ten taken: one of them is to be written over, and the first is as good as any.
    const int free = firstFreeStage(packFolder);
    stageNumber_->setValue(free == 0 ? 1 : free);
    form->addRow(tr("ステージ番号："), stageNumber_);

    // A pack.ini that cannot be read is not asked about: the save refuses to write over it.
    const PackInfoRead read = readPackInfo(packFolder);
    // Each asked field is a line edit capped at the pack's length for it, added as its own row of
    // the form.
    const auto askFor = [&](const QString &name, const QString &label, int length) {
        auto *field = new QLineEdit(this);
        field->setObjectName(name);
        field->setMaxLength(length);
        form->addRow(label, field);
        return field;
    };
    // The title and author are each asked only when pack.ini was read and lacks that entry;
    // otherwise the pointer stays null and the getter returns an empty string.
    if (read.failure.isNull() && read.info.title.isEmpty())
        title_ = askFor(QStringLiteral("packTitle"), tr("パックの題名："), packTitleLength);
    if (read.failure.isNull() && read.info.author.isEmpty())
        author_ = askFor(QStringLiteral("packAuthor"), tr("パックの作者："), packAuthorLength);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(tr("保存"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("やめる"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Set last, so the in-game face reaches every field and label built above.
    setFont(inGameFace(font()));
}

int PackStageDialog::stage() const
{
    return stageNumber_->value();
}

QString PackStageDialog::title() const
{
    // The entered text goes through fitToShow with the same length the field was capped at.
    return title_ ? fitToShow(title_->text(), packTitleLength) : QString();
}

QString PackStageDialog::author() const
{
    return author_ ? fitToShow(author_->text(), packAuthorLength) : QString();
}

} // namespace zam
