#pragma once

#include "datalocation.h"
#include "gamestate.h"
#include "ghost.h"
#include "gameview.h"
#include "namerules.h"
#include "stagepicture.h"
#include "stagepicturesource.h"
#include "stageset.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace zam {

// The rules of ザムロク. Each public operation is the game's answer to one event of the main
// window, its steps in the order the player sees them.
class Game {
public:
    // The set's stages are played, its records read from and saved to its record file; pictures
    // come from `pictures`.
    // With `savingOff` (why, in the player's words) nothing at all is written or removed in the
    // record folder: another game may be using it.
    Game(GameView &view, StagePictureSource &pictures, StageSet stages, QString savingOff = {});
    // The original stages, where `data` says.
    Game(GameView &view, StagePictureSource &pictures, DataLocation data, QString savingOff = {});

    const GameState &state() const { return s_; }
    const StageSet &stages() const { return stages_; }

    // Defaults, the best-lap file read and checked, the clock stopped, the title on the map.
    void load();

    void nextStage();
    void previousStage();
    void toggleMode();

    void pressOnMap(QPoint p);
    void moveOnMap(QPoint p);
    void moveOnWindowSurface();
    // The pointer left the map by a way that no move on it has seen.
    void leaveMap();
    void tick();

    // The typed name becomes the holder's, unless it is refused; the refusal is for the player.
    std::optional<NameRefusal> submitName(const QString &typed);

    // The guard: while a record holder's name is pending, the stage, mode, list, help, version
    // and end commands do nothing. Every one of them asks here.
    bool acceptsCommands() const { return s_.bestlapcount != 1; }

    // The list and end commands: save, then hand back the records as the file now holds them,
    // for the ranking to show. Nothing at all while the guard is up.
    std::optional<RecordTable> saveForCommand();

    // Whether a run races the ghost of its stage's best lap; the player's choice.
    void setGhostShown(bool shown) { ghostShown_ = shown; }
    // The replay command: plays the current best lap's ghost alone on the map, with the time
    // counting, or stops it when it is playing. Not during a run, nor while the guard is up.
    void replayCommand();
    bool replaying() const { return replay_ && !replay_->over; }
    // The ghost of a slot's best lap, if it has one that still belongs to it.
    const Ghost *ghostOf(int slot) const;

private:
    void gameStart();
    void readBestLaps();
    bool save();
    void stopRun();
    void loseRun();
    void showStagePicture();
    void paintTrailPoint(QPoint p);
    QPoint landingPoint(QPoint to) const;

    void readGhosts();
    struct GhostFailure {
        int slot = 0;
        LapTime lap = 0;
        QString path;
        QString reason;
    };
    std::optional<GhostFailure> writeGhosts();
    void tellGhostFailure(const GhostFailure &failure);
    void removeStaleGhosts();
    void stopReplay();
    void hideGhost();

    void ゲーム結果サブルーチン();
    void 画面更新サブルーチン();
    void bannerStep();
    void チェックサムサブルーチン();
    void チェックサム作成サブルーチン();

    GameView &view_;
    StagePictureSource &pictures_;
    StageSet stages_;
    DataLocation data_; // the set's
    GameState s_;
    StagePicture picture_;
    bool fileDamaged_ = false;
    QString unreadableFile_; // why the record file could not be read at start; null when it could
    QString savingOff_;      // why the record folder is not to be written; null when it may be
    std::optional<QPoint> lastMapPoint_; // where the pointer was last read on the map

    RunPath path_;                                         // the line of the run under way
    std::array<std::optional<Ghost>, slotArraySize> ghosts_;
    // The lap of each slot's ghost that the player was last told could not be written.
    std::array<std::optional<LapTime>, slotArraySize> ghostFailureTold_;
    bool ghostShown_ = true;
    int racedSlot_ = 0;                                    // whose ghost the run races; 0: none
    // The record slot whose new best lap waits for its holder's name; 0: none. The entry stays
    // open across stage changes once the guard is lifted, and the name still belongs to it.
    int nameAwaitedSlot_ = 0;
    struct Replay {
        int slot = 0;
        LapTime tick = 0;
        bool over = false; // played to its lap; the ghost waits at the goal until stopped
    };
    std::optional<Replay> replay_;
};

} // namespace zam
