// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/packs/stagepack.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace zam {

class PackWindow;

// The pack's title, or its folder's name when it has none; either is text from outside.
QString packTitle(const StagePack &pack);

// What the main window asks and tells about stage packs: the folder to open, why a folder is no
// pack, and the list of the stages in play, from which a stage is chosen.
class PackDialogs : public QObject {
    Q_OBJECT
public:
    // Where a pack folder is asked for; a file dialog unless set (tests).
    using PackChooser = std::function<QString(QWidget *parent)>;

    explicit PackDialogs(QWidget *window);
    ~PackDialogs() override;

    void setPackChooser(PackChooser chooser) { choosePack_ = std::move(chooser); }
    // Asks without waiting; `chosen` hears the folder once the player picks one.
    void chooseFolder(std::function<void(const QString &folder)> chosen);
    void tellRefusal(const StagePackRefusal &refusal);
    // The stages of the pack in play, or of the built-in set when there is none.
    void showList(const std::optional<StagePack> &pack, const RecordTable &records, int stageCount);

Q_SIGNALS:
    void stageChosen(int stage, zam::Mode mode);

private:
    QWidget *window_;
    PackChooser choosePack_;
    std::unique_ptr<QMessageBox> message_;
    // Shown again at every opening: each new one added memory.
    PackWindow *list_ = nullptr;
};

} // namespace zam
