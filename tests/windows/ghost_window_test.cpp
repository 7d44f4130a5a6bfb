// SPDX-License-Identifier: GPL-3.0-or-later
// The best lap's ghost in the main window: a ring over the map during a run, never in the
// picture; the replay from the ゴースト menu; and its guard.
#include "tests/windows/fifowatch.h"
#include "tests/windows/mainwindow_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <optional>

using namespace zam;

namespace {

class GhostWindow : public MainWindowTest {
protected:
    // Where the record run was judged to reach the goal: its first red pixel.
    static constexpr QPoint goalEdge{530, 120};

    // Still the start area, but far enough from the last press on `start` that Qt cannot take
    // the two for a double click.
    static constexpr QPoint otherStart{52, 104};

    QAction *action(const char *name) const
    {
        auto *a = window->findChild<QAction *>(QString::fromUtf8(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // A record on stage 1 with its name: its ghost stands on the road until the record lap,
    // then at the goal.
    void makeRecord()
    {
        openWindow();
        click(QStringLiteral("△R"));
        runToGoal(3);
        enterName(QStringLiteral("GST"));
        ASSERT_FALSE(child(QStringLiteral("入力欄"))->isVisible());
    }

    // How many strongly magenta pixels the map shows on screen around p: the ring's, as no
    // stage picture holds that colour.
    int ringPixelsAround(QPoint p) const
    {
        const QImage shown = map()->grab(StageMap::ghostArea(p)).toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                count += c.red() > 150 && c.blue() > 150 && c.green() < 120 ? 1 : 0;
            }
        return count;
    }
};

TEST_F(GhostWindow, RacesARunOverTheMapAndLeavesThePictureAlone)
{
    makeRecord();
    const QImage before = map()->picture().copy();
    EXPECT_EQ(map()->ghost(), std::nullopt) << "no ghost before a run";

    pressMap(otherStart);
    ASSERT_EQ(map()->ghost(), start) << "where the record run was pressed, at tick 0";
    EXPECT_GT(ringPixelsAround(start), 10) << "drawn on the screen";
    EXPECT_EQ(map()->picture(), before) << "and not into the picture";

    ASSERT_TRUE(QTest::qWaitFor([this] { return map()->ghost() == goalEdge; }, 10'000))
        << "it moves on with the clock";
    EXPECT_GT(ringPixelsAround(goalEdge), 10);
    EXPECT_EQ(ringPixelsAround(start), 0) << "its old place is drawn again";
    EXPECT_EQ(map()->picture(), before);

    std::optional<QPoint> ghostUnderGameOver = start;
    EXPECT_TRUE(withNextModal([this] { moveMap(wall); }, [&](QWidget *over) {
        ghostUnderGameOver = map()->ghost();
        over->close();
    }));
    EXPECT_EQ(ghostUnderGameOver, std::nullopt) << "gone with the run";
    EXPECT_EQ(map()->ghost(), std::nullopt);
}

TEST_F(GhostWindow, TheReplayPlaysFromTheMenuAndStops)
{
    makeRecord();
    const int lap = text(QStringLiteral("besttime")).toInt();
    action("menureplay")->trigger();
    EXPECT_EQ(map()->ghost(), start);
    EXPECT_EQ(text(QStringLiteral("time")), QStringLiteral("0"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("time")).toInt() >= 1; }, 10'000))
        << "the time label counts with it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("time")).toInt() == lap; }, 10'000))
        << "up to the record lap";
    EXPECT_EQ(map()->ghost(), goalEdge) << "where it is left at its end";
    action("menureplay")->trigger();
    EXPECT_EQ(map()->ghost(), start) << "chosen after its end, it plays again";
    EXPECT_EQ(text(QStringLiteral("time")), QStringLiteral("0"));

    action("menureplay")->trigger();
    EXPECT_EQ(map()->ghost(), std::nullopt) << "choosing it again stops it";

    action("menureplay")->trigger();
    ASSERT_TRUE(map()->ghost().has_value());
    pressMap(otherStart);
    EXPECT_EQ(map()->ghost(), std::nullopt) << "a press on the map stops it";
    EXPECT_NE(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ")) << "and starts no run";
}

// A replay ends by itself: the press after it is the player's, and starts a run.
TEST_F(GhostWindow, AfterAReplayHasEndedThePressOnTheStartStartsARun)
{
    makeRecord();
    const int lap = text(QStringLiteral("besttime")).toInt();
    action("menureplay")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text(QStringLiteral("time")).toInt() == lap; }, 10'000));
    ASSERT_EQ(map()->ghost(), goalEdge);

    pressMap(otherStart);
    EXPECT_EQ(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ"));
    EXPECT_TRUE(map()->ghost().has_value()) << "the ghost races the run";
    EXPECT_TRUE(waitForTime(1)) << "the run's clock counts";
}

TEST_F(GhostWindow, WithoutARecordTheReplaySaysThereIsNone)
{
    openWindow();
    click(QStringLiteral("△R"));
    QString message;
    ASSERT_TRUE(clickOnModal([this] { action("menureplay")->trigger(); }, QStringLiteral("OK"), &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("このベストラップのゴーストはありません。"))) << message.toStdString();
}

TEST_F(GhostWindow, TheChoiceToShowItIsKeptAndBothItemsWaitForAPendingName)
{
    openWindow();
    QAction *show = action("menughostshow");
    ASSERT_TRUE(show->isCheckable());
    EXPECT_TRUE(show->isChecked()) << "shown unless the player said otherwise";
    EXPECT_EQ(show->text(), QStringLiteral("ゴースト表示"));
    EXPECT_EQ(action("menureplay")->text(), QStringLiteral("ベストラップ再生"));
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menughost"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("ゴースト"));
    const QList<QAction *> bar = window->menuBar()->actions();
    const auto *version = window->findChild<QAction *>(QStringLiteral("menuver"));
    EXPECT_GT(bar.indexOf(menu->menuAction()), bar.indexOf(version)) << "after the game's own menus";

    // While a name is pending both items do nothing.
    click(QStringLiteral("△R"));
    runToGoal(2);
    ASSERT_TRUE(child(QStringLiteral("入力欄"))->isVisible());
    show->trigger();
    EXPECT_TRUE(show->isChecked());
    ModalWatch watch;
    action("menureplay")->trigger();
    EXPECT_EQ(map()->ghost(), std::nullopt);
    EXPECT_EQ(watch.opened, 0);
    enterName(QStringLiteral("ABC"));

    show->trigger();
    EXPECT_FALSE(show->isChecked());
    pressMap(start);
    EXPECT_EQ(map()->ghost(), std::nullopt) << "not raced when the player does not want it";

    // Remembered at the next start.
    window.reset();
    openWindow();
    EXPECT_FALSE(action("menughostshow")->isChecked());
    action("menughostshow")->trigger();
}

// A settings file the game cannot trust: the window opens with the defaults and the file is
// never read whole, never opened if it is a FIFO, and never written over.
class UntrustedSettings : public GhostWindow {
protected:
    // The tests' own config folder (see windowtest_main.cpp), the one the game reads all along;
    // whatever other tests left there is put back afterwards.
    void SetUp() override
    {
        GhostWindow::SetUp();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath()).absolutePath()));
        if (QFileInfo(settingsPath()).isFile()) {
            QFile f(settingsPath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            kept_ = f.readAll();
        }
        QFile::remove(settingsPath());
    }
    void TearDown() override
    {
        QFile::remove(settingsPath());
        if (kept_) {
            QFile f(settingsPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*kept_);
        }
    }

    static QString settingsPath()
    {
        return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/zamroku/zamroku.conf");
    }

    // The ghost item shows the default and its change is kept for this run only.
    void expectDefaultsKeptInMemory()
    {
        openWindow();
        EXPECT_TRUE(action("menughostshow")->isChecked()) << "the default, not what the file says";
        action("menughostshow")->trigger();
        EXPECT_FALSE(action("menughostshow")->isChecked());
        window.reset();
    }

private:
    std::optional<QByteArray> kept_;
};

TEST_F(UntrustedSettings, AHugeFileGivesTheDefaultsAndIsLeftAlone)
{
    // A choice at its top, and far more than any settings file of the game needs after it.
    QByteArray huge = "[ghost]\nshown=false\n";
    huge += QByteArray(80 * 1024, ';');
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(huge), huge.size());
    }
    expectDefaultsKeptInMemory();
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == huge) << "left as it was";
}

TEST_F(UntrustedSettings, AFifoIsNeitherOpenedNorReplaced)
{
    FifoWatch fifo(settingsPath());
    ASSERT_TRUE(fifo.made());
    expectDefaultsKeptInMemory();
    EXPECT_FALSE(fifo.openedForReading());
    EXPECT_TRUE(fifo.stillAFifo());
}

// The choice goes to the home's config folder when XDG_CONFIG_HOME is relative, never under the
// folder the game was started from.
TEST_F(GhostWindow, TheChoiceIsNotKeptUnderTheStartFolderForARelativeConfigHome)
{
    QTemporaryDir place;
    ASSERT_TRUE(QDir().mkpath(place.filePath(QStringLiteral("startedhere"))));
    const QString cwd = QDir::currentPath();
    const QByteArray home = qgetenv("HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(place.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", "config");
    ASSERT_TRUE(QDir::setCurrent(place.filePath(QStringLiteral("startedhere"))));

    openWindow();
    action("menughostshow")->trigger();
    const bool keptInHome = QFileInfo::exists(place.filePath(QStringLiteral("home/.config/zamroku/zamroku.conf")));
    const QStringList underStart = QDir(place.filePath(QStringLiteral("startedhere"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    action("menughostshow")->trigger();

    QDir::setCurrent(cwd);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", configHome);
    EXPECT_TRUE(keptInHome);
    EXPECT_EQ(underStart, QStringList{});
}

} // namespace
