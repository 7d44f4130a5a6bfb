// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/game.h"
#include "process/preferences.h"
#include "play/stageplay.h"
#include "windows/packdialogs.h"
#include "windows/statsactions.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QCloseEvent;
class QMessageBox;

namespace zam {

class CourseEditorWindow;
class GameMenus;
class HelpWindow;
class PlayArea;
class RankingWindow;
class VersionWindow;

// The game's main window: the play area with the ranking, help, version and end buttons beside
// it, and the menu. It holds the stages in play and switches between stage sets.
class MainWindow : public QMainWindow {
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
    using PackChooser = PackDialogs::PackChooser;
    void setPackChooser(PackChooser chooser) { packDialogs_->setPackChooser(std::move(chooser)); }
    // Where "履歴をCSVに書き出す…" writes, offered `suggested` first; a file dialog unless set (tests).
    using CsvFileChooser = StatsActions::CsvFileChooser;
    void setCsvFileChooser(CsvFileChooser chooser) { statsActions_->setCsvFileChooser(std::move(chooser)); }
    // Where the 成績 chart's module is looked for; the game's own folders unless set (tests).
    // Heeded until the 成績 window is first opened.
    void setChartFolders(QStringList folders) { statsActions_->setChartFolders(std::move(folders)); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addButtons();
    void connectMenus();

    // Runs `step` at once, or once the player has closed the windows the game has open.
    void afterGameWindows(std::function<void()> step);
    void gameWindowClosed();
    // The help or the version window, built when first opened and shown again after.
    template<typename W>
    void openInfoWindow(W *&window);
    void openRanking(const RecordTable &records);
    void askToQuit();
    void questionClosed();

    Game &game() { return play_->game(); }
    // The stages played from now on: a pack's, or the built-in ones when `pack` is empty.
    void play(std::optional<StagePack> pack);
    // The game on a new set takes the ghost items' ticks.
    void takeMenuChoices();
    // Opens the pack in `folder` and plays it; a folder that is no pack is told and changes nothing.
    bool openPack(const QString &folder);
    void showCaption();
    void showRecentPacks();

    // One handler per command.
    void helpClick();
    void verClick();
    void endClick();
    void rankingClick();
    void ghostShownClick(bool checked);
    void lapDifferenceClick(bool checked);
    void languageClick(Language language);
    void openPackClick();
    void packSavedInto(const QString &folder);
    void builtInStagesClick();
    void packListClick();
    void courseEditorClick();
    void statsClick();
    void exportCsvClick();

    // Where the built-in stages' records live; every pack keeps its own under it.
    DataLocation builtIn_;
    Preferences preferences_;
    // The language every window of this game was made in; a choice in the menu waits for the next start.
    const Language spoken_;
    QString savingOff_;
    QString startPack_;
    // Made before the game, which shows itself there.
    PlayArea *area_;
    // The stages in play and the game on them, replaced when another pack is opened.
    std::unique_ptr<StagePlay> play_;
    GameMenus *menus_ = nullptr;
    PackDialogs *packDialogs_;
    StatsActions *statsActions_;

    // Built when first opened and shown again after: each opening of a new one added memory.
    RankingWindow *ranking_ = nullptr;
    HelpWindow *help_ = nullptr;
    VersionWindow *version_ = nullptr;
    std::unique_ptr<QMessageBox> question_;
    std::function<void()> afterGameWindows_;
    QPointer<CourseEditorWindow> courseEditor_;
};

} // namespace zam
