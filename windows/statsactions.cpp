// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/statsactions.h"

#include "logic/messagedetails.h"
#include "play/stageplay.h"
#include "widgets/formkit.h"
#include "widgets/lapchart/lapchartloader.h"
#include "windows/statswindow.h"

#include <QDir>
#include <QImage>
#include <QMessageBox>

namespace zam {

// The chart folders are the game's own until setChartFolders replaces them. The stats window
// copies them when it is first built, so a later change is not seen.
StatsActions::StatsActions(QWidget *window)
    : QObject(window)
    , window_(window)
    , chartFolders_(LapChartLoader::gameFolders())
{
}

StatsActions::~StatsActions() = default;

void StatsActions::showStats(StagePlay &play, int stage, Mode mode)
{
    const QString caption = tr("ステージ%1　%2").arg(stage).arg(mode == Mode::Reverse ? tr("リバース") : tr("ノーマル"));
    QImage picture;
    // pictureOf gives a variant. Only when it holds a StagePicture is `picture` filled; otherwise
    // it stays a null QImage, and the stats window sizes its heat map by its own fixed picture
    // size.
    auto loaded = play.pictureOf(stage);
    // A QImage built on outside pixels does not own them, so copy() makes a deep copy that
    // outlives `loaded`, which goes away when this method returns.
    if (const auto *stagePicture = std::get_if<StagePicture>(&loaded))
        picture = QImage(reinterpret_cast<const uchar *>(stagePicture->qtRgb32()), stagePicture->width(),
                         stagePicture->height(), QImage::Format_RGB32)
                      .copy();
    // Built on first use only. The heat scale comes from the screen the main window is on at that
    // moment, and a later move to another screen does not change it.
    if (!stats_)
        stats_ = new StatsWindow(StatsWindow::heatScaleFor(window_->screen()), chartFolders_, window_);
    // The history behind play.history() must outlive the read this starts.
    stats_->showStats(caption, picture, *play.history(), stage, mode);
    stats_->showModal();
}

void StatsActions::chooseCsvFile(std::function<void(const QString &path)> chosen)
{
    const QString suggested = QDir::home().filePath(QStringLiteral("zamroku-history.csv"));
    // A chooser set for tests answers at once. An empty path counts as cancelled, and `chosen` is
    // then never called.
    if (chooseCsvFile_) {
        if (const QString path = chooseCsvFile_(window_, suggested); !path.isEmpty())
            chosen(path);
        return;
    }
    openFileDialog(window_,
                   {.objectName = QStringLiteral("csvFileDialog"),
                    .caption = tr("履歴をCSVに書き出す"),
                    .mode = QFileDialog::AnyFile,
                    .filter = tr("CSV (*.csv)"),
                    .suggested = suggested,
                    .accept = QFileDialog::AcceptSave},
                   std::move(chosen));
}

void StatsActions::tellExport(const QString &path, const QString &failure)
{
    // A null `failure` means success. An empty but non-null string, QString(""), still takes the
    // failure branch.
    message_ = failure.isNull()
        ? makeGameMessage(window_, tr("CSVを書き出しました: %1").arg(QDir::toNativeSeparators(path)))
        : makeGameMessage(window_, tr("履歴を書き出せませんでした。"), whereAndWhy(path, failure));
    // On finished, ownership is given up and deletion deferred to the event loop, so the box is
    // not destroyed inside its own signal.
    connect(message_.get(), &QDialog::finished, this, [this] { message_.release()->deleteLater(); });
    openModal(*message_);
}

} // namespace zam
