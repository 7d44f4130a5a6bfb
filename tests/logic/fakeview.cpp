// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/logic/fakeview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using zam::Colour;

// Gives a copy of the picture held for that stage; a stage with no entry in the map is refused
// with its number in the refusal, so only stages the test filled can be loaded.
std::variant<zam::StagePicture, zam::StagePictureRefusal> TextStagePictures::load(int stage)
{
    const auto found = pictures.find(stage);
    if (found == pictures.end())
        return zam::StagePictureRefusal{QStringLiteral("stage %1").arg(stage), QStringLiteral("not drawn")};
    return found->second;
}

void FakeView::showPicture(const zam::StagePicture &picture)
{
    // Keeps both the game's own picture and a copy of it; picture() reads the copy, which changes
    // only through pictureChanged, so a pixel the game paints without reporting it never shows.
    shown_ = &picture;
    seen_ = picture;
    ++picturesShown;
}

void FakeView::pictureChanged(QRect area)
{
    // On failure the ASSERT leaves this function at once, so nothing is recorded or copied.
    ASSERT_TRUE(shown_ && seen_) << "a change to no picture";
    changedAreas.push_back(area);
    // QRect's bottom() and right() are inclusive, so a 1x1 area copies exactly one pixel; points
    // outside the picture, such as x = -1, are skipped.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (seen_->contains({x, y}))
                seen_->paint({x, y}, shown_->at({x, y}));
}

void FakeView::showGhost(std::optional<QPoint> at)
{
    ghost = at;
    ghostMoves.push_back(at);
}

void FakeView::setTickInterval(int milliseconds)
{
    tickInterval = milliseconds;
}

void FakeView::setStatusBanner(const QString &text, Colour background)
{
    bannerText = text;
    bannerColour = background;
}

void FakeView::showLapTime(zam::LapTime laptime)
{
    timeLabel = QString::number(laptime);
}

void FakeView::showRunEnd(zam::RunEnd end)
{
    // The snapshot is taken first so that it records the screen before this window counts as open.
    openedWindow();
    runEnds.push_back(end);
    picturesUnderRunEnd.push_back(picture());
    EXPECT_FALSE(runEndOpen || messageOpen) << "a window opened over another";
    // Set before the callback runs, so whileRunEndShown sees the window as open and may close it
    // itself.
    runEndOpen = end;
    if (whileRunEndShown)
        whileRunEndShown();
    if (closesAtOnce)
        closeRunEnd();
}

void FakeView::closeRunEnd()
{
    ASSERT_TRUE(runEndOpen.has_value()) << "no run-end window to close";
    ASSERT_NE(game, nullptr) << "no game to tell";
    // Cleared before the game is told, so a window the game opens from runEndClosed is not seen as
    // opening over this one.
    runEndOpen.reset();
    game->runEndClosed();
}

void FakeView::closeMessage()
{
    ASSERT_TRUE(messageOpen.has_value()) << "no message to close";
    ASSERT_NE(game, nullptr) << "no game to tell";
    messageOpen.reset();
    game->messageClosed();
}

void FakeView::showScreen(const zam::ScreenContent &content)
{
    screens.push_back(content);
    bannerText.clear();
    bannerColour = zam::colours::black;
    timeLabel = QString::number(content.laptime);
}

void FakeView::showNameEntry()
{
    entryVisible = true;
}

void FakeView::hideNameEntry()
{
    entryVisible = false;
}

void FakeView::showMessage(const QString &text, const QString &details)
{
    openedWindow();
    EXPECT_FALSE(text.contains(u'\n')) << "a message is one line, where and why unfold under it: "
                                        << text.toStdString();
    messages << text;
    messageDetails << details;
    EXPECT_FALSE(runEndOpen || messageOpen) << "a window opened over another";
    messageOpen = text;
    if (closesAtOnce)
        closeMessage();
}

void FakeView::openedWindow()
{
    // trailPixels stays 0 until a picture has been shown, because whitePixels would throw without
    // one.
    underWindows.push_back({
        .banner = bannerText,
        .timeLabel = timeLabel,
        .clockRunning = tickInterval > 0,
        .entryVisible = entryVisible,
        .trailPixels = seen_ ? whitePixels() : 0,
        .screenUpdates = screens.size(),
    });
}

const zam::StagePicture &FakeView::picture() const
{
    if (!seen_)
        throw std::logic_error("the game has shown no picture yet");
    return *seen_;
}

int FakeView::whitePixels() const
{
    // The alpha byte is set to FF so the value can be compared with whole 32-bit row pixels.
    const std::uint32_t white = 0xFF000000u | zam::toQtRgb(zam::colours::white);
    std::ptrdiff_t count = 0;
    for (int y = 0; y < picture().height(); ++y)
        count += std::ranges::count(picture().qtRgb32Row(y), white);
    return static_cast<int>(count);
}
