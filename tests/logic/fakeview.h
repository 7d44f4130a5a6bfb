#pragma once

#include "gameview.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

// A picture held in memory, drawn from rows of characters:
// '#' wall, 'S' blue, 'E' red, 'g' green rest, '.' grey road, 'w' white.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<zam::Colour> pixels;

    static TestPicture fromRows(const std::vector<const char *> &rows);
    zam::Colour at(QPoint p) const;
    bool contains(QPoint p) const;
    bool operator==(const TestPicture &) const = default;
};

// The window side of the game, recording what the player would see.
class FakeView : public zam::GameView {
public:
    std::map<int, TestPicture> stagePictures; // what showScreen loads, by stage
    TestPicture picture;                      // what the map shows now

    int tickInterval = -1;
    QString bannerText;
    zam::Colour bannerColour = 0xDEAD;
    QString timeLabel;                        // blank until first set
    std::vector<zam::ScreenContent> screens;
    std::vector<zam::RunEnd> runEnds;
    std::vector<TestPicture> picturesUnderRunEnd;
    QStringList messages;
    bool entryVisible = false;
    QString entryText;
    QStringList log;                          // every call, in order
    std::function<void()> whileRunEndShown;   // what the player does before closing it

    zam::Colour pixelAt(QPoint p) const override;
    void paintPixel(QPoint p, zam::Colour colour) override;
    void setTickInterval(int milliseconds) override;
    void setStatusBanner(const QString &text, zam::Colour background) override;
    void showLapTime(zam::LapTime laptime) override;
    void showRunEnd(zam::RunEnd end) override;
    void showScreen(const zam::ScreenContent &content) override;
    void showNameEntry() override;
    void hideNameEntry() override;
    QString nameEntryText() const override { return entryText; }
    void showMessage(const QString &text) override;

    int whitePixels() const;
};
