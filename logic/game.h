#pragma once

#include "datalocation.h"
#include "gamestate.h"
#include "gameview.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace zam {

// The rules of ザムロク. Each public operation is the game's answer to one event of the main
// window, its steps in the order the player sees them.
class Game {
public:
    // The record file is read from and saved to data.recordFilePath().
    Game(GameView &view, DataLocation data);

    const GameState &state() const { return s_; }

    // Defaults, the best-lap file read and checked, the clock stopped.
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

    void submitName();

    // While a record holder's name is pending, the stage, mode, list, help, version and end
    // commands do nothing.
    bool namePending() const { return s_.bestlapcount == 1; }

    // The best-lap list: saves, then tells the window whether to open the ranking.
    bool listCommand();
    // The end command: saves, then tells the window whether to ask the quit question.
    bool endCommand();

    // Writes the table with a fresh check value; tells the player when that failed.
    bool save();

    void ゲーム結果サブルーチン();
    void 画面更新サブルーチン();
    void チェックサムサブルーチン();
    void チェックサム作成サブルーチン();

private:
    void gameStart();
    void readBestLaps();
    void stopRun();
    void loseRun();
    void bannerStep();
    QPoint landingPoint(QPoint to) const;

    GameView &view_;
    DataLocation data_;
    GameState s_;
    bool fileDamaged_ = false;
    QString unreadableFile_; // why the record file could not be read at start; null when it could
    std::optional<QPoint> lastMapPoint_; // where the pointer was last read on the map
};

} // namespace zam
