// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/gameview.h"
#include "logic/stageset.h"
#include "courseeditor/trialpicture.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QLabel;
class QMessageBox;
class QPushButton;

namespace zam {

class StageMap;
class TickClock;
class WindowSurface;

// A trial run of a course being made: the game's own rules on a set of one stage whose picture
// is held in memory, its records in a temporary folder that goes with the window, nothing
// written where the player keeps anything. Normal and reverse are both there to run.
class TrialWindow : public QWidget, public GameView {
    Q_OBJECT
public:
    explicit TrialWindow(const StagePicture &picture, QWidget *parent = nullptr);
    ~TrialWindow() override;

    // GameView
    void showPicture(const StagePicture &picture) override;
    void pictureChanged(QRect area) override;
    void showGhost(std::optional<QPoint> at) override;
    void setTickInterval(int milliseconds) override;
    void setStatusBanner(const QString &text, Colour background) override;
    void showLapTime(LapTime laptime) override;
    void showRunEnd(RunEnd end) override;
    void showScreen(const ScreenContent &content) override;
    void showNameEntry() override;
    void hideNameEntry() override;
    void showMessage(const QString &text, const QString &details = {}) override;

Q_SIGNALS:
    // The author reached the goal: a lap of the course in that mode.
    void lapFinished(zam::Mode mode, zam::LapTime lap);
    // The window is going: the author is back at the editor.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();

    // One handler per event.
    void stagemapMouseDown(QPoint p);
    void stagemapMouseMove(QPoint p);
    void stagemapMouseLeave();
    void surfaceMouseMove();
    void timerTick();
    void modeselectbuttonClick();
    void closeButtonClick();
    void messageWindowClosed();

    QTemporaryDir records_;
    DataLocation data_;
    StageSet stages_;
    TrialPicture pictures_;
    Game game_;

    StageMap *stagemap = nullptr;
    QLabel *statusBanner = nullptr;
    QLabel *time = nullptr;
    QLabel *besttime = nullptr;
    QPushButton *modeselectbutton = nullptr;
    QLabel *modestatus = nullptr;
    QLabel *result = nullptr;
    QPushButton *closeButton = nullptr;
    TickClock *Timer = nullptr;
    std::unique_ptr<QMessageBox> message_;
};

} // namespace zam
