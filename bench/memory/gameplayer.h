// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/memory/runplan.h"

#include "windows/mainwindow.h"

#include <QTemporaryDir>

#include <memory>

namespace zam::bench {

// Plays planned runs through the real main window, on a data folder of its own holding copies
// of the stage pictures. Pointer events go through the window as the platform would deliver
// them; the result windows are closed with their OK buttons, a new record gets a name.
class GamePlayer {
public:
    explicit GamePlayer(const QString &stageFolder);
    ~GamePlayer();

    // Loaded, shown and exposed.
    void show();
    void play(const PlannedRun &run);

    // Before ending the process without tearing anything down.
    void removeDataFolder() { programFolder_.remove(); }

    QSize windowSize() const;
    // Where picture pixel (0, 0) lies in the window.
    QPoint pictureOrigin() const;

private:
    void choose(int stage, bool reverse);
    void enterName();
    void press(QPoint picturePoint);
    void move(QPoint picturePoint);

    QTemporaryDir programFolder_;
    std::unique_ptr<MainWindow> window_;
    QPoint origin_;
};

} // namespace zam::bench
