// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"
#include "logic/laptimes.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace zam {

class StagePicture;

enum class RunEnd { StageClear, GameOver };

// What the screen update shows, in the order the window applies it.
struct ScreenContent {
    bool reverse = false;
    QString modeletter;
    std::int16_t stage = 0;
    LapTime laptime = 0;
    QString bestName;
    LapTime bestTime = noRecord;
};

// Everything the game asks of its window. The game owns the stage picture and the rules; the
// window owns the clock and the controls and does what it is told here.
class GameView {
public:
    virtual ~GameView() = default;

    // The map shows this picture from now on. It stays alive and in place until the next call;
    // the window reads its pixels where they are.
    virtual void showPicture(const StagePicture &picture) = 0;
    // Some pixels of the shown picture changed.
    virtual void pictureChanged(QRect area) = 0;

    // The ghost of the best lap at a picture position, drawn over the map and never into the
    // picture; nothing hides it.
    virtual void showGhost(std::optional<QPoint> at) = 0;

    // After a clear, how far the lap was from the stage's best lap before the run, in ticks
    // (below 0: faster), drawn over the map until the next press; nothing hides it. A view
    // without room for it may leave it out.
    virtual void showLapDifference(std::optional<LapTime> ticks) { (void)ticks; }

    // 0 stops the tick clock, 10 runs it.
    virtual void setTickInterval(int milliseconds) = 0;
    virtual void setStatusBanner(const QString &text, Colour background) = 0;
    virtual void showLapTime(LapTime laptime) = 0;

    // Opens the stage-clear or game-over window and returns at once; when the player closes it
    // the window tells the game (Game::runEndClosed).
    virtual void showRunEnd(RunEnd end) = 0;

    // Sets the mode, stage, time and best-lap labels and clears the banner. The picture follows.
    virtual void showScreen(const ScreenContent &content) = 0;

    // The name entry: text box, prompt and OK button, shown and hidden in that order.
    virtual void showNameEntry() = 0;
    virtual void hideNameEntry() = 0;

    // The guard took hold (a record holder's name is pending: the commands it holds do nothing)
    // or let go. A view may grey out what it holds meanwhile.
    virtual void showGuard(bool holds) { (void)holds; }

    // Opens a message box with an OK button, in the game's style, and returns at once; when the
    // player closes it the window tells the game (Game::messageClosed). The game opens one at a time.
    // `details`, when given, is the longer explanation the player can unfold under the text.
    virtual void showMessage(const QString &text, const QString &details = {}) = 0;
};

} // namespace zam
