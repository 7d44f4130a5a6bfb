// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/trialwindow.h"

#include "assets/gameassets.h"
#include "play/playarea.h"
#include "widgets/formkit.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace zam {
namespace {

// A folder for the trial's records that nothing else uses; without one, nothing is saved anyway.
QString recordFolderIn(const QTemporaryDir &dir)
{
    return dir.isValid() ? dir.filePath(QStringLiteral("records")) : QString();
}

} // namespace

TrialWindow::TrialWindow(const StagePicture &picture, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , data_(DataLocation::pack(records_.path(), recordFolderIn(records_)))
    , stages_(*StageSet::of(1, data_))
    , pictures_(picture)
    , area_(new PlayArea(this))
    , game_(*area_, pictures_, stages_, QString())
{
    setObjectName(QStringLiteral("trialrun"));
    setWindowTitle(tr("試走"));
    setWindowIcon(assets::gameIcon());
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    area_->build(PlayLayout::OneStage);
    setFixedSize(area_->size());
    // Whoever runs a trial is the course's author; the trial's records are thrown away with it.
    area_->setHolderName(QStringLiteral("作者"));
    area_->setGame(&game_);
    connect(area_, &PlayArea::lapFinished, this, &TrialWindow::lapFinished);
    // A trial has no room for the time against the best lap over the map.
    game_.setLapDifferenceShown(false);

    // Back to the editor, the author's times kept; a run still going is dropped, as Escape does.
    QPushButton *closeButton = addButton(area_, QStringLiteral("closeTrial"), {532, 508, 80, 33}, tr("閉じる"), 12,
                                         tr("試走を閉じて、コースの編集に戻る（Esc）"));
    area_->addControl(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    game_.load();
    // Straight to the stage: there is only the one.
    game_.nextStage();
}

TrialWindow::~TrialWindow()
{
    // The map shows the game's own pixels, and the game goes before the map does.
    area_->setGame(nullptr);
}

void TrialWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

} // namespace zam
