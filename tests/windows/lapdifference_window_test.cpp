// SPDX-License-Identifier: GPL-3.0-or-later
// After a clear the map shows the lap against the best lap before it, over the picture and
// never in it, until the next press; the ゴースト menu turns it off.
#include "tests/windows/mainwindow_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace zam;

namespace {

class LapDifferenceWindow : public MainWindowTest {
protected:
    QAction *item() const
    {
        auto *a = window->findChild<QAction *>(QStringLiteral("menulapdifference"));
        EXPECT_NE(a, nullptr);
        return a;
    }

    // A record on stage 1 with its holder's name.
    void makeRecord()
    {
        openWindow();
        click(QStringLiteral("△R"));
        runToGoal(1);
        enterName(QStringLiteral("DIF"));
    }

    // A clear slower than the record; `whileClearShown` sees the screen under its window.
    void slowerRun(const std::function<void()> &whileClearShown = {})
    {
        runToGoal(text(QStringLiteral("besttime")).toInt() + 3, whileClearShown);
    }

    // Strongly coloured pixels the map shows on screen where the difference goes: the picture
    // is black wall there, so they can only be the figures.
    int colouredPixelsShown() const
    {
        const QImage shown = map()->grab(map()->lapDifferenceArea()).toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixelColor(x, y).value() > 150 ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(LapDifferenceWindow, ShownOverTheMapUntilTheNextPress)
{
    makeRecord();
    EXPECT_EQ(colouredPixelsShown(), 0) << "nothing to compare the first clear with";

    int shownUnderClear = 0;
    slowerRun([&] { shownUnderClear = colouredPixelsShown(); });
    EXPECT_GT(shownUnderClear, 50) << "on screen as the stage-clear window opens";
    const int lap = text(QStringLiteral("time")).toInt();
    const int best = text(QStringLiteral("besttime")).toInt();
    ASSERT_LT(best, lap);
    EXPECT_EQ(map()->lapDifference(), lap - best) << "the lap the player saw against the best";
    EXPECT_GT(colouredPixelsShown(), 50) << "still there once the window is closed";
    EXPECT_EQ(mapPixel(map()->lapDifferenceArea().center() - QPoint(StageMap::border, StageMap::border)), 0u)
        << "drawn over the picture, not into it";

    pressMap(wall);
    EXPECT_EQ(map()->lapDifference(), std::nullopt);
    EXPECT_EQ(colouredPixelsShown(), 0) << "gone at the next press";
}

TEST_F(LapDifferenceWindow, TurnedOffBesideTheGhostAndKept)
{
    makeRecord();
    QAction *toggle = item();
    ASSERT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked()) << "shown unless the player said otherwise";
    EXPECT_EQ(toggle->text(), QStringLiteral("タイム差表示"));
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menughost"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> items = menu->actions();
    EXPECT_EQ(items.indexOf(toggle),
              items.indexOf(window->findChild<QAction *>(QStringLiteral("menughostshow"))) + 1)
        << "next to ゴースト表示";

    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    slowerRun();
    EXPECT_EQ(map()->lapDifference(), std::nullopt);
    EXPECT_EQ(colouredPixelsShown(), 0);

    window.reset();
    openWindow();
    EXPECT_FALSE(item()->isChecked()) << "remembered at the next start";
    item()->trigger(); // the tests' settings back as they were
    EXPECT_TRUE(item()->isChecked());
}

TEST_F(LapDifferenceWindow, WaitsForAPendingName)
{
    openWindow();
    click(QStringLiteral("△R"));
    runToGoal(1);
    ASSERT_TRUE(child(QStringLiteral("入力欄"))->isVisible());
    item()->trigger();
    EXPECT_TRUE(item()->isChecked()) << "the tick goes back while the name is pending";
    enterName(QStringLiteral("ABC"));
}
