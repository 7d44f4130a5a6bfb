// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/packdialogs.h"

#include "logic/messagedetails.h"
#include "logic/outsidetext.h"
#include "logic/packs/packinfo.h"
#include "widgets/formkit.h"
#include "windows/packwindow.h"

#include <QFileInfo>
#include <QMessageBox>

namespace zam {

// A pack with no title shows its folder's last path part, shortened by fitToShow to
// packTitleLength.
QString packTitle(const StagePack &pack)
{
    return pack.info.title.isEmpty() ? fitToShow(QFileInfo(pack.folder).fileName(), packTitleLength) : pack.info.title;
}

// Parented to the window, so it goes with it. The window is also the parent of every dialog this
// object opens.
PackDialogs::PackDialogs(QWidget *window)
    : QObject(window)
    , window_(window)
{
}

PackDialogs::~PackDialogs() = default;

void PackDialogs::chooseFolder(std::function<void(const QString &folder)> chosen)
{
    // With a chooser set, the answer comes at once, and an empty answer calls nothing. Otherwise
    // the directory dialog calls `chosen` itself.
    if (choosePack_) {
        if (const QString folder = choosePack_(window_); !folder.isEmpty())
            chosen(folder);
        return;
    }
    openFileDialog(window_,
                   {.objectName = QStringLiteral("packFolderDialog"),
                    .caption = tr("ステージセットを開く"),
                    .mode = QFileDialog::Directory},
                   std::move(chosen));
}

void PackDialogs::tellRefusal(const StagePackRefusal &refusal)
{
    // At start the window is not shown yet: the message stands on its own.
    message_ = makeGameMessage(window_->isVisible() ? window_ : nullptr, tr("ステージセットを開けません。"),
                               whereAndWhy(refusal.folder, refusal.reason));
    // The message deletes itself after it finishes rather than inside its own signal. release()
    // leaves message_ null for the next refusal.
    connect(message_.get(), &QDialog::finished, this, [this] { message_.release()->deleteLater(); });
    openModal(*message_);
}

void PackDialogs::showList(const std::optional<StagePack> &pack, const RecordTable &records, int stageCount)
{
    // Without a pack, the built-in stages are listed with an empty PackInfo under the title
    // 元のステージ.
    const PackInfo info = pack ? pack->info : PackInfo{};
    const QString title = pack ? packTitle(*pack) : tr("元のステージ");
    const auto rows = packRows(records, info, stageCount);
    // The list window is built once and refilled after that. Only the first build connects
    // stageChosen, so each choice is forwarded once.
    if (list_) {
        list_->showRows(title, rows);
    } else {
        list_ = new PackWindow(title, rows, window_);
        connect(list_, &PackWindow::stageChosen, this, &PackDialogs::stageChosen);
    }
    list_->open();
}

} // namespace zam
