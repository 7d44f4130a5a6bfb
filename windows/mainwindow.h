// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/game.h"
#include "logic/gameview.h"
#include "logic/history/stagestats.h"
#include "process/preferences.h"
#include "play/stageplay.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QPushButton;

namespace zam {

class CourseEditorWindow;
class HelpWindow;
class PackWindow;
class RankingWindow;
class StageClearWindow;
class StatsWindow;
class GameOverWindow;
class VersionWindow;
class StageMap;
class TickClock;
class WindowSurface;

// The game's main window: the stage map, the time and best-lap labels, the stage and mode
// buttons, the name entry and the menu. It holds the game and is the game's window side.
class MainWindow : public QMainWindow, public GameView {
    Q_OBJECT
public:
    // What the program found out before the window: the player's choices, read first, and
    // why no record may be saved this time (null when they may).
    struct Start {
        Preferences preferences;
        QString savingOff;
        QString packFolder; // a stage pack named on the command line; else the last one played
    };

    // Stage pictures and records are where `location` says; the choices are read now.
    explicit MainWindow(const DataLocation &location, QWidget *parent = nullptr);
    MainWindow(const DataLocation &location, Start start, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Defaults, the best-lap file read and checked, the clock stopped; then the window shows,
    // once the player has closed what the game had to say about the file. Call once.
    void start();

    // Where "ステージセットを開く…" asks for a pack folder; a file dialog unless set (tests).
    using PackChooser = std::function<QString(QWidget *parent)>;
    void setPackChooser(PackChooser chooser) { choosePack_ = std::move(chooser); }
    // Where "履歴をCSVに書き出す…" writes, offered `suggested` first; a file dialog unless set (tests).
    using CsvFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    void setCsvFileChooser(CsvFileChooser chooser) { chooseCsvFile_ = std::move(chooser); }
    // Where the 成績 chart's module is looked for; the game's own folders unless set (tests).
    // Heeded until the 成績 window is first opened.
    void setChartFolders(QStringList folders) { chartFolders_ = std::move(folders); }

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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void buildStatsMenu();

    // Runs `step` at once, or once the player has closed the windows the game has open.
    void afterGameWindows(std::function<void()> step);
    void openRanking(const RecordTable &records);
    void askToQuit();

    Game &game() { return play_->game(); }
    // The stages played from now on: a pack's, or the built-in ones when `pack` is empty.
    void play(std::optional<StagePack> pack);
    // Opens the pack in `folder` and plays it; a folder that is no pack is told and changes nothing.
    bool openPack(const QString &folder);
    void tellPackRefusal(const StagePackRefusal &refusal);
    void showCaption();
    void showRecentPacks();
    // The menu items the guard holds: greyed out while it holds.
    void enableGuardedItems(bool enabled);
    void clearLabels();

    // One handler per event.
    void stagemapMouseDown(QPoint p);
    void stagemapMouseMove(QPoint p);
    void stagemapMouseLeave();
    void form1MouseMove();
    void timerTick();
    void triangleRClick();
    void triangleLClick();
    void modeselectbuttonClick();
    void nameOkClick();
    void helpClick();
    void verClick();
    void endClick();
    void rankingClick();
    void menughostshowClick(bool checked);
    void menulapdifferenceClick(bool checked);
    void menureplayClick();
    void openPackClick();
    void recentPackClick(const QString &folder);
    void packSavedInto(const QString &folder);
    void builtInStagesClick();
    void packListClick();
    void packStageChosen(int stage, Mode mode);
    void courseEditorClick();
    void menustatswindowClick();
    void menuexportcsvClick();
    void openStats(int stage, Mode mode);
    void tellExport(const QString &path, const QString &failure);
    void runEndWindowClosed();
    void messageWindowClosed();
    void gameWindowClosed();
    void questionClosed();

    // Where the built-in stages' records live; every pack keeps its own under it.
    DataLocation builtIn_;
    Preferences preferences_;
    QString savingOff_;
    QString startPack_;
    // The stages in play and the game on them, replaced when another pack is opened.
    std::unique_ptr<StagePlay> play_;
    PackChooser choosePack_;
    CsvFileChooser chooseCsvFile_;
    QStringList chartFolders_;

    WindowSurface *surface_ = nullptr;
    StageMap *stagemap = nullptr;
    QLabel *statusBanner = nullptr;
    QLabel *namePrompt = nullptr;
    QLineEdit *nameBox = nullptr;
    QPushButton *nameOkButton = nullptr;
    QLabel *timetitle = nullptr;
    QLabel *time = nullptr;
    QLabel *bestlaptitile = nullptr;
    QLabel *bestlapnametitle = nullptr;
    QLabel *besttime = nullptr;
    QFrame *line1 = nullptr;
    QPushButton *triangleL = nullptr;
    QLabel *stageselecttitle = nullptr;
    QPushButton *triangleR = nullptr;
    QFrame *Line2 = nullptr;
    QPushButton *rankingbutton = nullptr;
    QLabel *modeCaption = nullptr;
    QLabel *stagenotitile = nullptr;
    QPushButton *modeselectbutton = nullptr;
    QLabel *modestatus = nullptr;
    QLabel *stageno = nullptr;
    QLabel *modeno = nullptr;
    QPushButton *helpbutton = nullptr;
    QPushButton *verbutton = nullptr;
    QPushButton *endbutton = nullptr;
    TickClock *Timer = nullptr;
    // Built at the first run end that needs one and shown again at every one after: a window
    // built anew has a palette of its own, and the style caches a new set of button pictures
    // for every palette (about 200 KB a run, up to its 10 MB limit).
    StageClearWindow *stageClear_ = nullptr;
    GameOverWindow *gameOver_ = nullptr;
    // The same goes for the windows the player opens: each opening of a new one added memory.
    RankingWindow *ranking_ = nullptr;
    HelpWindow *help_ = nullptr;
    VersionWindow *version_ = nullptr;
    StatsWindow *stats_ = nullptr;
    // One at a time: the game opens a message only once the one before is closed.
    std::unique_ptr<QMessageBox> message_;
    std::unique_ptr<QMessageBox> question_;
    std::unique_ptr<QMessageBox> packMessage_;
    std::unique_ptr<QMessageBox> exportMessage_;
    std::function<void()> afterGameWindows_;

    QMenu *menufile = nullptr;
    QAction *menuend = nullptr;
    QAction *menuranking = nullptr;
    QAction *menuhelp = nullptr;
    QAction *menuver = nullptr;
    QMenu *menughost = nullptr;
    QAction *menughostshow = nullptr;
    QAction *menulapdifference = nullptr;
    QAction *menureplay = nullptr;
    QMenu *menustage = nullptr;
    QAction *menuopenpack = nullptr;
    QAction *menubuiltinstages = nullptr;
    QAction *menupacklist = nullptr;
    QAction *menucourseeditor = nullptr;
    QMenu *menustats = nullptr;
    QAction *menustatswindow = nullptr;
    QAction *menuexportcsv = nullptr;
    QPointer<CourseEditorWindow> courseEditor_;
    PackWindow *packWindow_ = nullptr;
    QAction *recentPacksEnd_ = nullptr; // the recent packs are listed just before it
    QList<QAction *> recentPackActions_; // their section's heading first
};

} // namespace zam
