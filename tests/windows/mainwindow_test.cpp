// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/mainwindow_fixture.h"

#include "assets/gameassets.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include "play/windowsurface.h"

using namespace zam;

namespace {
// White is how the map shows a trail point the run has drawn, and grey is the road as the stage
// picture holds it. The tests use these to tell a live trail from a reloaded picture.
constexpr QRgb qtWhite = 0xFFFFFF;
constexpr QRgb qtGrey = 0xC0C0C0;
} // namespace

// Right after opening, the map holds the title picture converted to RGB32, so the two compare
// equal format for format. Every status label is empty and the name box is hidden.
TEST_F(MainWindowTest, OpensOnTheTitleWithBlankValues)
{
    openWindow();
    EXPECT_EQ(map()->picture(), assets::titlePicture().convertToFormat(QImage::Format_RGB32));
    // Each name is streamed into the failure message, so a failing label can be told apart from
    // the others.
    for (const char *name : {"time", "besttime", "bestlapnametitle", "modestatus", "stageno", "modeno", "状態"})
        EXPECT_TRUE(text(QString::fromUtf8(name)).isEmpty()) << name;
    EXPECT_FALSE(child(QStringLiteral("入力欄"))->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ザムロクｖｅｒ1.18"));
    // The 604x404 widget holds a 600x400 picture, as the points below show, which leaves a 2-pixel
    // border on every side.
    EXPECT_EQ(map()->size(), QSize(604, 404));
}

TEST_F(MainWindowTest, EachPointerPositionOnTheMapIsOnePixelOfThePicture)
{
    openWindow();
    // The spy keeps every moved signal in order, so each is matched with the move that caused it.
    QSignalSpy moves(map(), &StageMap::moved);
    // These are the corners, the centre and pairs one pixel apart. No two neighbouring pointer
    // positions may land on the same picture pixel, and none may shift.
    const std::vector<QPoint> points{{0, 0}, {1, 0}, {0, 1}, {299, 199}, {300, 200}, {599, 399}, {598, 398}};
    for (QPoint p : points)
        moveMap(p);
    // This is an ASSERT and not an EXPECT, so the index loop below never reads past what the spy
    // holds.
    ASSERT_EQ(moves.count(), static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(moves.at(static_cast<int>(i)).at(0).toPoint(), points[i]);

    // The border is outside the picture on both sides.
    EXPECT_EQ(StageMap::picturePoint(QPointF(1.75, 2.0)), QPoint(-1, 0));
    // The results match subtracting the 2-pixel border and rounding down. 1.75 - 2 = -0.25 gives
    // -1, while 2.5 - 2 = 0.5 and 2.99 - 2 = 0.99 both give 0.
    EXPECT_EQ(StageMap::picturePoint(QPointF(2.5, 2.99)), QPoint(0, 0));
}

TEST_F(MainWindowTest, StageButtonsShowTheStageItsModeAndRecord)
{
    openWindow();
    // The title counts as stage 0 (see the title run test below). △L from it wraps to the last
    // stage, 10, and △R from 10 wraps to 1.
    click(QStringLiteral("△L"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("10"));
    click(QStringLiteral("△R"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("modeno")), QStringLiteral("Ｎ"));
    EXPECT_EQ(text(QStringLiteral("modestatus")), QStringLiteral("ﾉｰﾏﾙ"));
    // 9999999 is what a stage shows when no record has been set.
    EXPECT_EQ(text(QStringLiteral("besttime")), QStringLiteral("9999999"));
    EXPECT_EQ(text(QStringLiteral("time")), QStringLiteral("0"));
    EXPECT_EQ(map()->picture(), coursePicture());

    // Switching to reverse also recolours the mode label. The colour is compared without its alpha
    // byte.
    click(QStringLiteral("modeselectbutton"));
    EXPECT_EQ(text(QStringLiteral("modestatus")), QStringLiteral("ﾘﾊﾞｰｽ"));
    EXPECT_EQ(text(QStringLiteral("modeno")), QStringLiteral("Ｒ"));
    EXPECT_EQ(child(QStringLiteral("modestatus"))->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF,
              toQtRgb(0xFF0000));
}

TEST_F(MainWindowTest, AWholeRunToANewRecord)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start, Qt::RightButton); // any button starts a run
    EXPECT_EQ(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ"));
    EXPECT_EQ(text(QStringLiteral("time")), QStringLiteral("0"));

    // These are filled by the callback that runToGoal is handed. The checks further down compare
    // that snapshot with the state left once runToGoal returns.
    QString timeWhenCleared;
    QString bestWhenCleared;
    QString bannerWhenCleared;
    QRgb trailWhenCleared = 0;
    runToGoal(12, [&] {
        timeWhenCleared = text(QStringLiteral("time"));
        bestWhenCleared = text(QStringLiteral("besttime"));
        bannerWhenCleared = text(QStringLiteral("状態"));
        trailWhenCleared = mapPixel(road);
    });
    // The first argument to runToGoal is taken as the least number of ticks the clock must show at
    // the clear.
    EXPECT_GE(timeWhenCleared.toInt(), 12) << "the clock ran for at least 12 ticks";
    EXPECT_EQ(bestWhenCleared, timeWhenCleared) << "the clear window opens over the refreshed window";
    EXPECT_EQ(bannerWhenCleared, QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_EQ(trailWhenCleared, qtGrey) << "picture reloaded before the clear window";
    EXPECT_EQ(text(QStringLiteral("time")), timeWhenCleared) << "the lap is kept";
    EXPECT_EQ(mapPixel({530, 120}), qtWhite) << "one trail point after the clear, where the goal begins";

    ASSERT_TRUE(child(QStringLiteral("入力欄"))->isVisible());
    EXPECT_TRUE(child(QStringLiteral("入力欄label"))->isVisible());

    EXPECT_EQ(window->focusWidget(), child(QStringLiteral("入力欄"))) << "ready for typing";
    // The desktop gives the main window back its activation (offscreen nobody does).
    window->activateWindow();
    // Activation arrives through the event loop, so this polls for up to 10 s instead of checking
    // once.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return window->isActiveWindow() && QApplication::focusWidget() == child(QStringLiteral("入力欄"));
    }, 10'000)) << "the name box has the keyboard once the main window is active again";

    QString refusal;
    // The click on OK is armed before enterName runs, because the refusal opens a modal. The
    // refusal text comes back as every visible text joined with '|', which is why contains is used
    // and not equality.
    EXPECT_TRUE(clickOnModal([this] { enterName(QStringLiteral("sex")); }, QStringLiteral("OK"), &refusal));
    EXPECT_TRUE(refusal.contains(QStringLiteral("卑猥な言葉は慎みましょう・・・"))) << refusal.toStdString();
    // A refused name leaves the box open for another try.
    EXPECT_TRUE(child(QStringLiteral("入力欄"))->isVisible());

    enterName(QStringLiteral("ｻﾞﾑ"));
    EXPECT_FALSE(child(QStringLiteral("入力欄"))->isVisible());
    EXPECT_EQ(text(QStringLiteral("bestlapnametitle")), QStringLiteral("ｻﾞﾑ"));
    EXPECT_EQ(text(QStringLiteral("状態")), QStringLiteral("ＢＥＳＴ　ＬＡＰ"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("入力欄"))->text(), QStringLiteral("ｻﾞﾑ")) << "the box keeps its text";
}

TEST_F(MainWindowTest, TheGameOverWindowOpensWithoutHoldingTheGameAndWhatFollowsWaitsForIt)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(road);
    ASSERT_TRUE(waitForTime(2));
    const QPoint wallAbove{road.x(), 99}; // the first wall pixel above the road
    moveMap(wallAbove);                   // returns with the window open

    // activeModal waits until a modal is both visible and active, and returns null after 10 s if
    // none comes.
    QWidget *over = activeModal();
    ASSERT_NE(over, nullptr) << "no game-over window";
    EXPECT_EQ(over->objectName(), QStringLiteral("Form6"));
    EXPECT_GE(text(QStringLiteral("time")).toInt(), 2) << "the lap stays while it is open";
    EXPECT_EQ(mapPixel(road), qtWhite) << "and so does the trail";
    // The wall pixel is still unmarked while the window is up. It only turns white once the window
    // is dismissed, as checked below.
    EXPECT_EQ(mapPixel(wallAbove), 0u) << "the ending move waits for the window";
    // A press on the start point while Form6 is open must not begin a new run.
    pressMap(start);
    EXPECT_NE(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ")) << "no run under the window";

    // Dismissing Form6 is what resets the clock, reloads the picture and draws the ending move's
    // point.
    QTest::mouseClick(over->findChild<QPushButton *>(QStringLiteral("gameoverokbutton")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("time")), QStringLiteral("0"));
    EXPECT_EQ(mapPixel(road), qtGrey);
    EXPECT_EQ(mapPixel(wallAbove), qtWhite);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The box is hidden on the title, so it is shown by hand before typing. Of the five characters
// typed, three remain.
TEST_F(MainWindowTest, TheNameBoxTakesThreeCharacters)
{
    openWindow();
    auto *box = child<QLineEdit>(QStringLiteral("入力欄"));
    box->show();
    QTest::keyClicks(box, QStringLiteral("ABCDE"));
    EXPECT_EQ(box->text(), QStringLiteral("ABC"));
}

TEST_F(MainWindowTest, AWallEndsTheRunOverTheTrailAndResetsTheTime)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(road);
    ASSERT_TRUE(waitForTime(1));

    QRgb trailUnderGameOver = 0;
    QString timeUnderGameOver;
    // withNextModal does the wall move, then runs the lambda on Form6 once that window is active.
    // The snapshot is therefore taken with the window in front, before OK is clicked.
    ASSERT_TRUE(withNextModal([this] { moveMap(wall); }, [&](QWidget *over) {
        trailUnderGameOver = mapPixel(road);
        timeUnderGameOver = text(QStringLiteral("time"));
        EXPECT_EQ(over->objectName(), QStringLiteral("Form6"));
        QTest::mouseClick(over->findChild<QPushButton *>(QStringLiteral("gameoverokbutton")), Qt::LeftButton);
    }));

    EXPECT_EQ(trailUnderGameOver, qtWhite) << "game over shows over the trail";
    EXPECT_GT(timeUnderGameOver.toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("time")), QStringLiteral("0"));
    EXPECT_EQ(mapPixel(road), qtGrey) << "picture reloaded";
    EXPECT_EQ(mapPixel({150, 99}), qtWhite) << "the one point of the ending move, on the first wall pixel";
    EXPECT_EQ(text(QStringLiteral("状態")), QString()) << "the run is over";
}

TEST_F(MainWindowTest, LeavingThePictureThroughItsBorderEndsTheRun)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    // ModalWatch counts each modal shown and closes it once active, so the run's end does not hold
    // the test.
    ModalWatch watch;
    // Widget coordinates are used here, not picture ones. (1, 120) lies in the border and maps to
    // picture point (-1, 118), outside the picture.
    QTest::mouseMove(map(), QPoint(1, 120)); // on the sunken border
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(text(QStringLiteral("状態")), QString()) << "the run is over";
}

TEST_F(MainWindowTest, OnlyTheBareSurfaceHearsThePointerAsSurface)
{
    openWindow();
    auto *surface = qobject_cast<WindowSurface *>(window->centralWidget());
    ASSERT_NE(surface, nullptr);
    QSignalSpy surfaceMoves(surface, &WindowSurface::moved);
    // Each control gets two moves 3,1 pixels apart, so it sees a real pointer movement. None of
    // them may reach the surface's moved signal.
    for (const char *name : {"timetitle", "time", "△R", "rankingbutton", "状態", "stagemap"}) {
        QWidget *control = child(QString::fromUtf8(name));
        QTest::mouseMove(control, control->rect().center());
        QTest::mouseMove(control, control->rect().center() + QPoint(3, 1));
    }
    EXPECT_EQ(surfaceMoves.count(), 0);
    // This point lies on the central widget itself, left of the map, so exactly one surface move
    // is expected.
    QTest::mouseMove(surface, QPoint(20, 300)); // left of the map
    EXPECT_EQ(surfaceMoves.count(), 1);
}

TEST_F(MainWindowTest, CrossingTheBareSurfaceEndsARun)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(road);
    ASSERT_TRUE(waitForTime(1));
    ModalWatch watch;
    QTest::mouseMove(window->centralWidget(), QPoint(20, 300));
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(text(QStringLiteral("状態")), QString()) << "the run is over";
    // ModalWatch closes the game-over window once it is active. The time resets only after that,
    // so the test polls for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return text(QStringLiteral("time")) == QStringLiteral("0"); }, 10'000))
        << "once the game-over window is closed";
}

TEST_F(MainWindowTest, LeavingTheMapOntoALabelEndsTheRun)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(road);
    ModalWatch watch;
    QWidget *label = child(QStringLiteral("状態"));
    QTest::mouseMove(label, label->rect().center());
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(text(QStringLiteral("状態")), QString()) << "the run is over";
}

TEST_F(MainWindowTest, AQuickMoveAcrossAThinWallIsALoss)
{
    // The wall runs over y = 100 to 138 at x = 200, leaving y = 139 open. The picture is saved as
    // stage 1 before opening, so the next △R loads it.
    QImage course = coursePicture();
    // A one-pixel wall across the road, bar a gap at its foot that keeps the goal in reach.
    for (int y = 100; y < 139; ++y)
        course.setPixel(200, y, 0xFF000000);
    ASSERT_TRUE(course.save(data().stagePicturePath(1), "BMP"));
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(road);

    QStringList opened;
    // A single move from the road to (250, 120) jumps over x = 200. The loss shows that the path
    // between the two points is checked, not only its end.
    EXPECT_TRUE(withNextModal([this] { moveMap({250, 120}); }, [&opened](QWidget *w) {
        opened << w->objectName();
        w->close();
    }));
    // Exactly one window, the game-over one, opens for the crossing.
    EXPECT_EQ(opened, QStringList{"Form6"});
    EXPECT_EQ(mapPixel({200, 120}), qtWhite) << "the run ended on the wall";
}

TEST_F(MainWindowTest, TheDecorativeLinesCountAsSurface)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    ModalWatch watch;
    QTest::mouseMove(window->centralWidget(), QPoint(200, 536)); // on line1
    EXPECT_EQ(watch.opened, 1);
}

TEST_F(MainWindowTest, TheRestAreaStopsTheClock)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(rest);
    // The short wait lets a tick already due land before the time is sampled. Over the next 80 ms
    // the value must not change.
    QTest::qWait(30);
    const QString onRest = text(QStringLiteral("time"));
    QTest::qWait(80);
    EXPECT_EQ(text(QStringLiteral("time")), onRest) << "no ticks while on the rest colour";
    moveMap(afterRest);
    EXPECT_TRUE(waitForTime(onRest.toInt() + 1)) << "the clock goes on off the rest";
}

TEST_F(MainWindowTest, MovingKeepsTheClockTicking)
{
    openWindow();
    click(QStringLiteral("△R"));
    pressMap(start);
    // Moves every 2 ms set the interval each time; the clock must still count. A clock that
    // restarts its countdown on every move never ticks, however long the moves go on.
    QElapsedTimer moving;
    moving.start();
    // The loop stops at the first tick or after 10 s. The offset cycles through 20 x positions, so
    // every move is a real change of position.
    for (int i = 0; text(QStringLiteral("time")).toInt() == 0 && moving.elapsed() < 10'000; ++i) {
        moveMap(road + QPoint(i % 20, 0));
        QTest::qWait(2);
    }
    EXPECT_GT(text(QStringLiteral("time")).toInt(), 0) << "no tick in " << moving.elapsed() << " ms of moves";
}

struct Guarded {
    // This is the object name of the button or menu action. It is read with fromUtf8 because some
    // names are not ASCII.
    const char *name;
    bool menu; // a menu-bar item rather than a button
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const Guarded &c, std::ostream *os) { *os << c.name; }

// Runs the main-window fixture once for each Guarded case.
class GuardedCommands : public MainWindowTest, public ::testing::WithParamInterface<Guarded> {};

TEST_P(GuardedCommands, DoNothingWhileANameIsPending)
{
    openWindow();
    click(QStringLiteral("△R"));
    // A short run to the goal leaves the name box up, which is the state being guarded.
    runToGoal(2);
    ASSERT_TRUE(child(QStringLiteral("入力欄"))->isVisible()) << "the name is pending";

    ModalWatch watch;
    const QString name = QString::fromUtf8(GetParam().name);
    // Menu items are clicked at their place on the menu bar. menuend sits inside menufile, so that
    // menu is opened first and given up to 1 s to appear.
    if (GetParam().menu) {
        QMenuBar *bar = window->menuBar();
        auto *action = window->findChild<QAction *>(name);
        ASSERT_NE(action, nullptr);
        if (name == QStringLiteral("menuend")) {
            auto *fileMenu = window->findChild<QMenu *>(QStringLiteral("menufile"));
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([fileMenu] { return fileMenu->isVisible(); }, 1000));
            QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(action).center());
        } else {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        }
    } else {
        click(name);
    }
    // A short wait lets any queued reaction to the click happen before the checks.
    QTest::qWait(30);
    EXPECT_EQ(watch.opened, 0);
    // Stage 1 and normal mode still shown means the stage and mode buttons changed nothing.
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("modeno")), QStringLiteral("Ｎ"));
    EXPECT_FALSE(QFile::exists(data().recordFilePath())) << "nothing saved";
    // The end commands neither asked nor closed the window.
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, GuardedCommands, ::testing::Values(
    Guarded{"△R", false}, Guarded{"△L", false}, Guarded{"modeselectbutton", false},
    Guarded{"rankingbutton", false}, Guarded{"helpbutton", false}, Guarded{"verbutton", false},
    Guarded{"endbutton", false}, Guarded{"menuranking", true}, Guarded{"menuhelp", true},
    Guarded{"menuver", true}, Guarded{"menuend", true}),
    [](const auto &testInfo) {
        // Test parameter names may only hold ASCII letters, digits and underscores. The two arrow
        // names are therefore mapped to words, and the other names pass through as they are.
        std::string n = testInfo.param.name;
        if (n == "△R") return std::string("NextStage");
        if (n == "△L") return std::string("PreviousStage");
        return n;
    });

TEST_F(MainWindowTest, TheRankingShowsTheSavedRecordsAndAlwaysOpensOnNormal)
{
    openWindow();
    click(QStringLiteral("△R"));
    runToGoal(3);
    enterName(QStringLiteral("ABC"));
    const QString lap = text(QStringLiteral("besttime"));
    click(QStringLiteral("modeselectbutton")); // the main window is in reverse now

    QString normalName, normalLap, normalMode, reverseLap, reverseMode;
    // Both lists are read inside one ranking window. The first is read as it opens, which must be
    // normal even with the main window in reverse. The second is read after its △R, which shows
    // the reverse list with no record.
    ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("rankingbutton")); }, [&](QWidget *ranking) {
        // Reads a label of the ranking window by its object name.
        auto label = [ranking](const char *n) { return ranking->findChild<QLabel *>(QString::fromUtf8(n))->text(); };
        normalName = label("blname1");
        normalLap = label("rankinglap1");
        normalMode = label("modename");
        QTest::mouseClick(ranking->findChild<QPushButton *>(QStringLiteral("△R")), Qt::LeftButton);
        reverseLap = label("rankinglap1");
        reverseMode = label("modename");
        // Closing through its OK button lets withNextModal's wait end.
        QTest::mouseClick(ranking->findChild<QPushButton *>(QStringLiteral("rankingokbuttomn")), Qt::LeftButton);
    }));

    EXPECT_EQ(normalMode, QStringLiteral("ノーマル"));
    EXPECT_EQ(normalName, QStringLiteral("ABC"));
    EXPECT_EQ(normalLap, lap);
    EXPECT_EQ(reverseMode, QStringLiteral("リバース"));
    EXPECT_EQ(reverseLap, QStringLiteral("9999999"));
    EXPECT_TRUE(QFile::exists(data().recordFilePath())) << "the list command saves first";
}

TEST_F(MainWindowTest, TheEndCommandSavesEvenOnNo)
{
    openWindow();
    QString question;
    // いいえ is clicked first. The record file must exist afterwards, while the window stays.
    ASSERT_TRUE(clickOnModal([this] { click(QStringLiteral("endbutton")); }, QStringLiteral("いいえ"), &question));
    EXPECT_TRUE(question.contains(QStringLiteral("ゲームを終了しますか？")));
    EXPECT_TRUE(QFile::exists(data().recordFilePath()));
    EXPECT_TRUE(window->isVisible());

    // はい then closes the main window.
    ASSERT_TRUE(clickOnModal([this] { click(QStringLiteral("endbutton")); }, QStringLiteral("はい")));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, HelpAndVersionOpenFromButtonsAndMenu)
{
    openWindow();
    QStringList opened;
    const auto closeIt = [&opened](QWidget *w) {
        opened << w->objectName();
        w->close();
    };
    // Each call arms the handler before the click, and closeIt closes each window after noting its
    // name.
    for (const char *name : {"helpbutton", "verbutton"})
        EXPECT_TRUE(withNextModal([&] { click(QString::fromUtf8(name)); }, closeIt)) << name;
    QMenuBar *bar = window->menuBar();
    for (const char *name : {"menuhelp", "menuver"}) {
        EXPECT_TRUE(withNextModal([&] {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(window->findChild<QAction *>(QString::fromUtf8(name))).center());
        }, closeIt)) << name;
    }
    // Button and menu item give the same window: Form3 for help, form2 for version.
    EXPECT_EQ(opened, QStringList({"Form3", "form2", "Form3", "form2"}));
}

TEST_F(MainWindowTest, AMissingStagePictureIsReportedAndTheTitleShown)
{
    // Only stage 2's picture is removed. The first △R reaches stage 1 without a message, and the
    // second one reports the file.
    QFile::remove(data().stagePicturePath(2));
    openWindow();
    click(QStringLiteral("△R"));
    QString message;
    ASSERT_TRUE(clickOnModal([this] { click(QStringLiteral("△R")); }, QStringLiteral("OK"), &message));
    EXPECT_TRUE(message.contains(QStringLiteral("zam-st2.bmp"))) << message.toStdString();
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    // The stage number moves on to 2 even though the map falls back to the title picture.
    EXPECT_EQ(map()->picture(), assets::titlePicture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(MainWindowTest, ARunBegunOnTheTitleEndsOnTheTitleWithoutAMessage)
{
    openWindow();
    const QImage title = assets::titlePicture();
    QPoint blue(-1, -1), black(-1, -1);
    // Scans rows top to bottom for the first blue and first black pixel of the title. The alpha
    // byte is masked off, and the outer loop stops once both are found.
    for (int y = 0; y < title.height() && (blue.x() < 0 || black.x() < 0); ++y)
        for (int x = 0; x < title.width(); ++x) {
            const QRgb c = title.pixel(x, y) & 0xFFFFFF;
            if (c == 0x0000FF && blue.x() < 0) blue = {x, y};
            if (c == 0x000000 && black.x() < 0) black = {x, y};
        }
    // Without both colours, the presses below would land on arbitrary points.
    ASSERT_GE(blue.x(), 0);
    ASSERT_GE(black.x(), 0);

    pressMap(blue);
    ASSERT_EQ(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ")) << "a run begins on the title";
    QStringList opened;
    ASSERT_TRUE(withNextModal([&] { moveMap(black); }, [&opened](QWidget *w) {
        opened << w->objectName();
        w->close();
    }));
    // Only the game-over window opens; no missing-picture message follows.
    EXPECT_EQ(opened, QStringList{"Form6"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "and no message after it";
    // The run began and ended on the title, so the stage stays 0 and the title picture is back.
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("0"));
    EXPECT_EQ(mapPixel(blue), 0x0000FFu) << "the title picture is back";
}

TEST_F(MainWindowTest, AnEditedFileIsReportedAtLoad)
{
    RecordTable table = RecordTable::fresh();
    // The value is written without the check value the loader expects, which opening the window
    // reports.
    table.besttimes[3] = 5; // no matching check value
    table.bestnames[3] = QStringLiteral("ZZZ");
    ASSERT_TRUE(saveBestLapFile(data().recordFilePath(), table));
    QString message;
    bool windowShownUnderIt = true;
    // The handler is armed before openWindow, because the message opens while the window is being
    // opened. It notes whether the main window was visible under it.
    onNextModal([&](QWidget *box) {
        windowShownUnderIt = window->isVisible();
        message = box->property("text").toString();
        box->close();
    });
    openWindow();
    EXPECT_EQ(message, QStringLiteral("不正行為発覚！！！データを書き替えます。"));
    EXPECT_FALSE(windowShownUnderIt) << "the message comes before the window";
    // Three clicks from the title reach stage 3. There the lap is reset to 9999999, while the name
    // from the edited table is still shown.
    click(QStringLiteral("△R"));
    click(QStringLiteral("△R"));
    click(QStringLiteral("△R"));
    EXPECT_EQ(text(QStringLiteral("besttime")), QStringLiteral("9999999"));
    EXPECT_EQ(text(QStringLiteral("bestlapnametitle")), QStringLiteral("ZZZ"));
}

TEST_F(MainWindowTest, ClosingThroughTheTitleBarEndsWithoutSavingOrAsking)
{
    openWindow();
    click(QStringLiteral("△R"));
    runToGoal(2);
    enterName(QStringLiteral("ABC"));
    ModalWatch watch;
    // close() goes around the end command, so no question is asked. The record just set is not
    // written to the file.
    EXPECT_TRUE(window->close());
    QTest::qWait(20);
    EXPECT_EQ(watch.opened, 0) << "no quit question";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(data().recordFilePath())) << "the record is lost, as promised";
}
