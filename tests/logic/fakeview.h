// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/game.h"
#include "logic/gameview.h"
#include "logic/stagepicture.h"
#include "logic/stagepicturesource.h"
#include "tests/common/textpicture.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// Stage pictures held in memory; a stage without a picture here cannot be loaded.
class TextStagePictures : public zam::StagePictureSource {
public:
    std::map<int, zam::StagePicture> pictures;

    std::variant<zam::StagePicture, zam::StagePictureRefusal> load(int stage) override;
};

// What is on screen the moment a run-end window or a message opens over the main window.
struct ScreenUnderWindow {
    QString banner;
    QString timeLabel;
    bool clockRunning = false;
    bool entryVisible = false;
    int trailPixels = 0;
    std::size_t screenUpdates = 0; // how many screen updates had shown by then
};

// The window side of the game, recording what the player would see.
//
// A run-end window or message stays open until the test closes it (closeRunEnd, closeMessage),
// which tells the game as the real window does; with closesAtOnce, the player closes each one
// as soon as it opens.
class FakeView : public zam::GameView {
public:
    zam::Game *game = nullptr;                // told when a window is closed
    bool closesAtOnce = true;
    std::optional<zam::RunEnd> runEndOpen;    // the window on screen, if any
    std::optional<QString> messageOpen;

    int tickInterval = -1;
    QString bannerText;
    zam::Colour bannerColour = 0xDEAD;
    QString timeLabel;                        // blank until first set
    std::vector<zam::ScreenContent> screens;
    std::vector<zam::RunEnd> runEnds;
    std::vector<zam::StagePicture> picturesUnderRunEnd;
    QStringList messages;
    QStringList messageDetails;               // beside each message, empty when it has none
    // A message as the player reads it with its details unfolded under it.
    QString unfolded(qsizetype i) const
    {
        return messageDetails.value(i).isEmpty() ? messages.value(i) : messages.value(i) + u'\n' + messageDetails.value(i);
    }
    bool entryVisible = false;
    std::vector<bool> guardShown;               // each time the guard took hold (true) or let go
    std::vector<ScreenUnderWindow> underWindows; // what each window opened over, in order
    std::function<void()> whileRunEndShown;   // what the player does at once when it opens
    std::optional<QPoint> ghost;              // where the ghost is drawn, if it is
    std::vector<std::optional<QPoint>> ghostMoves;
    std::optional<zam::LapTime> lapDifference; // over the map, if it is
    int picturesShown = 0;                      // whole pictures shown
    std::vector<QRect> changedAreas;            // the areas of the shown picture drawn again

    void showPicture(const zam::StagePicture &picture) override;
    void pictureChanged(QRect area) override;
    void showGhost(std::optional<QPoint> at) override;
    void showLapDifference(std::optional<zam::LapTime> ticks) override { lapDifference = ticks; }
    void setTickInterval(int milliseconds) override;
    void setStatusBanner(const QString &text, zam::Colour background) override;
    void showLapTime(zam::LapTime laptime) override;
    void showRunEnd(zam::RunEnd end) override;
    void showScreen(const zam::ScreenContent &content) override;
    void showNameEntry() override;
    void hideNameEntry() override;
    void showGuard(bool holds) override { guardShown.push_back(holds); }
    void showMessage(const QString &text, const QString &details = {}) override;

    void closeRunEnd();
    void closeMessage();

    // What the map shows now: the game's picture as the view was told of it, so a pixel the game
    // painted without saying so is not there.
    const zam::StagePicture &picture() const;
    int whitePixels() const;

private:
    void openedWindow();

    const zam::StagePicture *shown_ = nullptr;
    std::optional<zam::StagePicture> seen_;
};
