// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/ghost.h"
#include "tests/e2e/routeplan.h"
#include "tests/e2e/xtools.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zam::e2e {

class GameProcess;

// One game played the way a player would: stage 1, a record run, a name, the list, the end; or,
// once there is a record, a race against its ghost that ends on a wall.
// Every step waits for the game to show that it happened and throws Failure when it does not.
class Playthrough {
public:
    // stageOnePicture: the picture the game must show for stage 1, and whose course is run.
    Playthrough(XTools &x, GameProcess &game, QString stageOnePicture);

    void findTitle();
    void chooseStageOne();
    void runToGoal();
    // Presses on the start and holds still: the ring must show on the record run's path, then
    // further along it. The racer then follows the course for a while, the ghost still drawn;
    // a screenshot of that is kept as `pictureFile` when one is asked for. Ends on a wall.
    void raceGhost(const Ghost &ghost, const QString &pictureFile);
    void closeStageClear();
    void enterName(const QString &name);
    void openAndCloseRanking();
    // A run from the start straight into the nearest wall, its game-over window closed; where it
    // ended, in picture coordinates.
    QPoint loseOnWall();
    void quit();
    // Closes the main window by its title bar's close button, as a window manager asks it to.
    void closeByTitleBar();

private:
    struct Sighting {
        QPoint ring;           // picture coordinates
        std::size_t pathIndex; // the point of the record run's path the ring is drawn on
        QImage shot;
    };
    QPoint onScreen(QPoint client) const { return clientOrigin_ + client; }
    QPoint centreOf(QRect client) const { return onScreen(client.center()); }
    const Route &route();
    std::vector<QPoint> pointerMoves();
    QImage startRunAt(QPoint screenPoint);
    // The ring in `shot` when it is one ring on a point of the ghost's path; otherwise what the
    // map showed instead, in words.
    std::optional<Sighting> ghostSeen(const QImage &shot, const Ghost &ghost, QString &seenInstead) const;
    Sighting waitForGhost(const Ghost &ghost, const QString &label, const QString &what,
                          const std::function<bool(const Sighting &)> &wanted);
    QString describe(const Sighting &seen, const Ghost &ghost) const;
    // The nearest wall pixel, moved onto from `from` (on the screen); in picture coordinates. Not
    // the last run's: that one shows trail now.
    QPoint runIntoWall(QPoint from);
    void closeGameOver(QPoint lostAt);
    std::optional<XWindow> gameWindowSized(QSize size);
    void waitUntilGone(const XWindow &window, const QString &what);
    bool nameBoxShown(const QImage &shot) const;
    void log(const QString &what) const;

    XTools &x_;
    GameProcess &game_;
    QString stageOnePath_;
    QImage stageOne_;
    std::optional<Route> route_;
    QPoint clientOrigin_;
    QString mainWindowId_;
    QElapsedTimer clock_;
    // Where the last run was lost: the game paints that wall pixel as trail afterwards.
    std::optional<QPoint> lastLoss_;
};

} // namespace zam::e2e
