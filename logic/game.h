// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/gamestate.h"
#include "logic/gameview.h"
#include "logic/ghost.h"
#include "logic/ghoststore.h"
#include "logic/namerules.h"
#include "logic/runlog.h"
#include "logic/stagecheck.h"
#include "logic/stagepicture.h"
#include "logic/stagepicturesource.h"
#include "logic/stageset.h"

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QString>

#include <deque>
#include <optional>
#include <set>
#include <variant>

namespace zam {

// The rules of ザムロク. Each public operation is the game's answer to one event of the main
// window, its steps in the order the player sees them.
//
// The game never waits on a window. A message or a run's end is put on screen through the view,
// which tells the game when the player has closed it (messageClosed, runEndClosed); the steps
// that come after it wait until then, and so does every one shown after it.
class Game {
public:
    // The set's stages are played, its records read from and saved to its record file; pictures
    // come from `pictures`.
    // With `savingOff` (why, in the player's words) nothing at all is written or removed in the
    // record folder: another game may be using it.
    Game(GameView &view, StagePictureSource &pictures, StageSet stages, QString savingOff = {});
    // The built-in stages, where `data` says. The location is held by whoever holds the game,
    // and shared with its picture source.
    Game(GameView &view, StagePictureSource &pictures, const DataLocation &data, QString savingOff = {});
    Game(GameView &, StagePictureSource &, DataLocation &&, QString = {}) = delete;

    const GameState &state() const { return s_; }
    const StageSet &stages() const { return stages_; }

    // Defaults, the best-lap file read and checked, the clock stopped, the title on the map.
    void load();

    void nextStage();
    void previousStage();
    void toggleMode();
    // Straight to one stage in one mode, as the stage and mode commands would get there: the
    // stage list's choice. Nothing while they would do nothing, nor during a run.
    void goTo(int stage, Mode mode);

    void pressOnMap(QPoint p);
    void moveOnMap(QPoint p);
    void moveOnWindowSurface();
    // The pointer left the map by a way that no move on it has seen.
    void leaveMap();
    void tick();

    // The typed name becomes the holder's, unless it is refused: the refusal is shown and given
    // back. Nothing at all while the player has a window to close.
    std::optional<NameRefusal> submitName(const QString &typed);

    // The player closed the message, or the stage-clear or game-over window, that is on screen.
    void messageClosed();
    void runEndClosed();
    // A message or a run's end is on screen, or waits its turn: until the player has closed them
    // all, the map, the stage and mode commands and the name entry do nothing.
    bool waitsForPlayer() const { return onScreen_ != OnScreen::Nothing || !waiting_.empty(); }

    // The guard: while a record holder's name is pending, the stage, mode, list, help, version
    // and end commands do nothing. Every one of them asks here.
    bool acceptsCommands() const { return s_.nameGuard != NameGuard::Up; }

    // The list and end commands: save, then hand back the records as the file now holds them,
    // for the ranking to show. Nothing at all while the guard is up.
    std::optional<RecordTable> saveForCommand();

    // Whether a run races the ghost of its stage's best lap; the player's choice.
    void setGhostShown(bool shown) { ghostShown_ = shown; }
    // Whether a clear shows how far its lap was from the best lap before it; the player's choice.
    void setLapDifferenceShown(bool shown);
    // The replay command: plays the current best lap's ghost alone on the map, with the time
    // counting, or stops it when it is playing. Not during a run, nor while the guard is up.
    // A replay ends by itself at its lap, the ghost left at the goal until the next press,
    // stage change or replay, none of which it holds up.
    void replayCommand();
    bool replaying() const { return replay_ && !replay_->over; }
    // The ghost of a slot's best lap, if it has one that still belongs to it.
    const Ghost *ghostOf(int slot) const;

    // Where every run of a stage is reported once it has ended; none by default. Runs on the
    // title and replays are no runs.
    void setRunLog(RunLog *log) { runLog_ = log; }
    // A message from outside the rules (the run history's), shown in its turn like the game's own.
    void tellPlayer(const QString &message, const QString &details = {}) { tell(message, details); }

private:
    // That ghost, when the stage on screen is the very picture it was run on.
    const Ghost *ghostOnThisPicture(int slot) const;

    // A step of the game's answer that waits for the windows before it to be closed.
    struct ShowMessage {
        QString text;
        QString details;
    };
    struct ShowRunEnd {
        RunEnd end;
    };
    struct BannerStep {};
    struct LapReset {};          // after a loss: the lap back to 0, the screen updated
    struct TrailPoint {
        QPoint at;               // the ending move's point, on the reloaded picture
    };
    using Step = std::variant<ShowMessage, ShowRunEnd, BannerStep, LapReset, TrailPoint>;

    // Runs the step now when nothing is on screen or waiting; otherwise after all that is.
    void then(Step step);
    void runWaitingSteps();
    void run(Step step);
    void tell(const QString &message, const QString &details = {}) { then(ShowMessage{message, details}); }

    void gameStart();
    void setMode(Mode mode);
    void readBestLaps();
    bool save();
    void stopRun();
    void loseRun(std::optional<QPoint> endingMove);
    RunEnding runEnding(RunEnding::How how, std::optional<QPoint> at) const;
    void report(const RunEnding &ending);
    void showStagePicture();
    void showTitleInstead();
    void showLoaded(StagePicture fresh);
    // Whether the player has not yet heard of this picture's warnings; remembers that now they have.
    bool firstWarningOf(const StagePicture &picture);
    void paintTrailPoint(QPoint p);
    QPoint landingPoint(QPoint to) const;

    void readGhosts();
    KeptGhosts keptGhosts() const;
    std::optional<GhostWriteFailure> writeGhosts();
    void tellGhostFailure(const GhostWriteFailure &failure);
    void removeStaleGhosts();
    void stopReplay();
    void hideGhost();
    void hideLapDifference();

    void settleLap();
    void updateScreen();
    void bannerStep();
    void verifyCheckValue();
    void makeCheckValue();

    GameView &view_;
    StagePictureSource &pictures_;
    StageSet stages_;
    const DataLocation &data_; // the set's
    GhostStore ghostStore_;
    GameState s_;
    StagePicture picture_;
    // The stage's own picture could not be had or cannot be played: the title stands in for it
    // and no run starts on it.
    bool stageRefused_ = false;
    quint64 pictureDigest_ = 0; // of the stage picture as loaded, before any trail
    // The last picture checked, by its digest: the stage shown is loaded again after every run.
    struct CheckedPicture {
        quint64 digest = 0;
        StageCheck check;
    };
    std::optional<CheckedPicture> lastChecked_;
    std::set<QByteArray> warnedPictures_; // what the player has been told of, by content
    bool fileDamaged_ = false;
    QString unreadableFile_; // why the record file could not be read at start; null when it could
    QString savingOff_;      // why the record folder is not to be written; null when it may be
    std::optional<QPoint> lastMapPoint_; // where the pointer was last read on the map
    RunLog *runLog_ = nullptr;
    QDateTime runStarted_;

    RunPath path_;                                         // the line of the run under way
    SlotGhosts ghosts_;
    // The lap of each slot's ghost that the player was last told could not be written.
    std::array<std::optional<LapTime>, slotArraySize> ghostFailureTold_;
    bool ghostShown_ = true;
    bool lapDifferenceShown_ = true;
    std::optional<LapTime> lapDifference_; // on the map since the last clear
    int racedSlot_ = 0;                                    // whose ghost the run races; 0: none
    // The record slot whose new best lap waits for its holder's name; 0: none. The entry stays
    // open across stage changes once the guard is lifted, and the name still belongs to it.
    int nameAwaitedSlot_ = 0;
    struct Replay {
        int slot = 0;
        LapTime tick = 0;
        bool over = false; // played to its lap: ended, only its ghost still shown at the goal
    };
    std::optional<Replay> replay_;

    enum class OnScreen { Nothing, Message, RunEnd };
    OnScreen onScreen_ = OnScreen::Nothing; // the window the player has to close first
    std::deque<Step> waiting_;              // in the order the player is to see them
};

} // namespace zam
