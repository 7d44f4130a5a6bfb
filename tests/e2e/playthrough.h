#pragma once

#include "xtools.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace zam::e2e {

class GameProcess;

// One game played the way a player would: stage 1, a record run, a name, the list, the end.
// Every step waits for the game to show that it happened and throws Failure when it does not.
class Playthrough {
public:
    // stageOnePicture: the picture the game must show for stage 1, and whose course is run.
    Playthrough(XTools &x, GameProcess &game, QString stageOnePicture);

    void findTitle();
    void chooseStageOne();
    void runToGoal();
    void closeStageClear();
    void enterName(const QString &name);
    void openAndCloseRanking();
    void quit();

private:
    QPoint onScreen(QPoint client) const { return clientOrigin_ + client; }
    QPoint centreOf(QRect client) const { return onScreen(client.center()); }
    std::optional<XWindow> gameWindowSized(QSize size);
    void waitUntilGone(const XWindow &window, const QString &what);
    bool nameBoxShown(const QImage &shot) const;
    void log(const QString &what) const;

    XTools &x_;
    GameProcess &game_;
    QString stageOnePath_;
    QImage stageOne_;
    QPoint clientOrigin_;
    QString mainWindowId_;
    QElapsedTimer clock_;
};

} // namespace zam::e2e
