// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/game.h"
#include "logic/gameview.h"
#include "play/windowsurface.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace zam {

class GameOverWindow;
class StageClearWindow;
class StageMap;
class TickClock;

// How much of the game a play area shows.
enum class PlayLayout {
    // Every stage of a set: the stage select, the record holder and the name entry, a window at
    // each run's end; laps in ticks.
    WholeGame,
    // One stage tried again and again: no stage select, records kept under a name given
    // beforehand, the run's end said in a line; laps in seconds.
    OneStage,
};

// A game in play on a window's surface: the stage map, the status banner, the time and best-lap
// labels, the mode button and, as the layout has them, the stage buttons and the name entry. It
// shows what the game tells it, hands the player's pointer and clicks to the game and opens the
// run-end windows. The window around it adds its own controls and hears what happens from the
// signals.
class PlayArea : public WindowSurface, public GameView {
    Q_OBJECT
public:
    // The bare surface: a game may be made on it (and start reading its pictures) meanwhile.
    explicit PlayArea(QWidget *parent = nullptr);
    ~PlayArea() override;
    // The controls, once, before the game shows anything.
    void build(PlayLayout layout);

    // The game whose events go here. Null lets go of it: the map stops showing its pixels, as it
    // must before that game goes.
    void setGame(Game *game);
    // Under a layout without name entry, every record goes under this name.
    void setHolderName(const QString &name) { holderName_ = name; }
    // A control of the window's own on the surface: the pointer over it is not on the bare
    // surface. Tab reaches it after `after` (null: after the play area's own controls).
    void addControl(QWidget *control, QWidget *after = nullptr);
    // As at start: the labels blank until a stage is chosen.
    void clearLabels();

    // GameView
    void showPicture(const StagePicture &picture) override;
    void pictureChanged(QRect area) override;
    void showGhost(std::optional<QPoint> at) override;
    void showLapDifference(std::optional<LapTime> ticks) override;
    void setTickInterval(int milliseconds) override;
    void setStatusBanner(const QString &text, Colour background) override;
    void showLapTime(LapTime laptime) override;
    void showRunEnd(RunEnd end) override;
    void showScreen(const ScreenContent &content) override;
    void showNameEntry() override;
    void hideNameEntry() override;
    void showGuard(bool holds) override;
    void showMessage(const QString &text, const QString &details = {}) override;

Q_SIGNALS:
    // A run reached the goal: its lap, in that mode.
    void lapFinished(zam::Mode mode, zam::LapTime lap);
    // The guard took hold (a record holder's name is pending) or let go.
    void guardChanged(bool holds);
    // A run-end window or a message of the game's was closed and the game has heard of it.
    void gameWindowClosed();

private:
    void buildNameEntry();
    void buildStageSelect();
    QString lapText(LapTime lap) const;
    void runEndWindowClosed();
    void messageWindowClosed();

    PlayLayout layout_ = PlayLayout::WholeGame;
    Game *game_ = nullptr;
    QString holderName_;

    StageMap *stagemap = nullptr;
    QLabel *statusBanner = nullptr;
    QLabel *namePrompt = nullptr;
    QLineEdit *nameBox = nullptr;
    QPushButton *nameOkButton = nullptr;
    QLabel *time = nullptr;
    QLabel *bestlapnametitle = nullptr;
    QLabel *besttime = nullptr;
    QLabel *modestatus = nullptr;
    QLabel *stageno = nullptr;
    QLabel *modeno = nullptr;
    QLabel *result = nullptr;
    QPushButton *modeselectbutton = nullptr;
    QWidget *lastControl_ = nullptr;
    TickClock *Timer = nullptr;
    // Built at the first run end that needs one and shown again at every one after: a window
    // built anew has a palette of its own, and the style caches a new set of button pictures
    // for every palette (about 200 KB a run, up to its 10 MB limit).
    StageClearWindow *stageClear_ = nullptr;
    GameOverWindow *gameOver_ = nullptr;
    // One at a time: the game opens a message only once the one before is closed.
    std::unique_ptr<QMessageBox> message_;
};

} // namespace zam
