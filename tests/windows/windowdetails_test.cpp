// SPDX-License-Identifier: GPL-3.0-or-later
// What a player of the first game notices: the hand pointers in every window, the banner's
// plain text colour, Return pressing the button that has the focus, Escape closing nothing, the
// labels' single border and the icon on every message box.
#include "tests/windows/mainwindow_fixture.h"

#include "assets/gameassets.h"
#include "windows/gameoverwindow.h"
#include "windows/helpwindow.h"
#include "windows/rankingwindow.h"
#include "windows/stageclearwindow.h"
#include "windows/versionwindow.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace zam;

namespace {

bool samePointer(const QCursor &shown, const QCursor &expected)
{
    return shown.shape() == expected.shape() && shown.hotSpot() == expected.hotSpot()
           && shown.pixmap().toImage() == expected.pixmap().toImage();
}

struct GameWindow {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    bool mouseIconSurface = false; // the version window shows the game's mouse icon instead
};

void PrintTo(const GameWindow &c, std::ostream *os) { *os << c.name; }

class EveryWindow : public ::testing::TestWithParam<GameWindow> {};

TEST_P(EveryWindow, ShowsTheHandsOverItsSurfaceAndItsButtons)
{
    const std::unique_ptr<QWidget> window = GetParam().make();
    const QCursor surface = GetParam().mouseIconSurface ? assets::mouseIconPointer() : assets::surfacePointer();
    EXPECT_TRUE(samePointer(window->cursor(), surface)) << "over the window surface";
    const auto buttons = window->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QPushButton *button : buttons)
        EXPECT_TRUE(samePointer(button->cursor(), assets::buttonPointer())) << button->objectName().toStdString();
    for (const QWidget *label : window->findChildren<QLabel *>())
        EXPECT_TRUE(samePointer(label->cursor(), surface)) << label->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, EveryWindow, ::testing::Values(
    GameWindow{"StageClear", [] { return std::make_unique<StageClearWindow>(); }},
    GameWindow{"GameOver", [] { return std::make_unique<GameOverWindow>(); }},
    GameWindow{"Help", [] { return std::make_unique<HelpWindow>(); }},
    GameWindow{"Ranking", [] {
                   const auto location = DataLocation::portable(QDir::tempPath());
                   return std::make_unique<RankingWindow>(RecordTable::fresh(), StageSet::builtIn(location));
               }},
    GameWindow{"Version", [] { return std::make_unique<VersionWindow>(); }, true}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

using WindowDetails = MainWindowTest;

TEST_F(WindowDetails, TheMainWindowShowsEachHandWhereItBelongs)
{
    openWindow();
    EXPECT_TRUE(samePointer(window->centralWidget()->cursor(), assets::surfacePointer()));
    EXPECT_TRUE(samePointer(child(QStringLiteral("time"))->cursor(), assets::surfacePointer()));
    for (const char *name : {"△L", "△R", "modeselectbutton", "rankingbutton", "helpbutton", "verbutton",
                             "endbutton", "入力欄okbutton", "入力欄"})
        EXPECT_TRUE(samePointer(child(QString::fromUtf8(name))->cursor(), assets::buttonPointer())) << name;
    EXPECT_TRUE(samePointer(map()->cursor(), assets::mapPointer()));
}

TEST_F(WindowDetails, TheBannerWritesInTheOrdinaryControlTextColour)
{
    openWindow();
    const QColor ordinary = QLabel().palette().color(QPalette::WindowText);
    ASSERT_EQ(ordinary, QColor(Qt::black));
    click(QStringLiteral("△R"));
    pressMap(start);
    QWidget *banner = child(QStringLiteral("状態"));
    EXPECT_EQ(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ"));
    EXPECT_EQ(banner->palette().color(QPalette::WindowText), ordinary) << "black on green";
    EXPECT_EQ(banner->palette().color(QPalette::Window), QColor(0, 0xFF, 0));
}

TEST_F(WindowDetails, ReturnPressesTheFocusedButtonOfTheMainWindow)
{
    openWindow();
    QWidget *next = child(QStringLiteral("△R"));
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    QTest::keyClick(next, Qt::Key_Enter);
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
}

TEST_F(WindowDetails, ReturnClosesTheVersionWindow)
{
    openWindow();
    click(QStringLiteral("verbutton"));
    // Where the focus is, is known only once the window is the active one.
    QWidget *version = activeModal();
    ASSERT_NE(version, nullptr) << "the version window did not open";
    ASSERT_EQ(version->objectName(), QStringLiteral("form2"));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("verok")) << "the window opens with its button in focus";
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(version->isVisible());
    if (version->isVisible())
        version->close(); // never leave the next test under it
}

} // namespace

// The quit question is a Yes/No box without Cancel and the result windows close through their OK: Escape
// leaves each of them standing, while Return still answers or closes them.
TEST_F(WindowDetails, EscapeLeavesTheQuitQuestionStanding)
{
    openWindow();
    bool stood = false;
    bool answered = false;
    ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("endbutton")); }, [&](QWidget *question) {
        ASSERT_EQ(question->objectName(), QStringLiteral("gameQuestion"));
        // At the focused button, then at the box itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (question->isVisible())
            QTest::keyClick(question, Qt::Key_Escape);
        stood = question->isVisible();
        if (!stood)
            return;
        // いいえ by its button, so the game goes on for the test to look at.
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("いいえ")), Qt::LeftButton);
        answered = !question->isVisible();
    }));
    EXPECT_TRUE(stood) << "Escape closed the quit question";
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->isVisible() && !QApplication::activeModalWidget(); }));
}

TEST_F(WindowDetails, EscapeLeavesTheResultWindowsOpenAndReturnClosesThem)
{
    openWindow();
    click(QStringLiteral("△R"));
    const auto escapeThenReturn = [](QWidget *result, bool &stood, bool &closed) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (result->isVisible())
            QTest::keyClick(result, Qt::Key_Escape);
        stood = result->isVisible();
        if (!stood)
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closed = !result->isVisible();
    };
    bool stood = false, closed = false;
    pressMap(start);
    moveMap(road);
    ASSERT_TRUE(withNextModal([this] { moveMap(wall); }, [&](QWidget *gameOver) {
        ASSERT_EQ(gameOver->objectName(), QStringLiteral("Form6"));
        escapeThenReturn(gameOver, stood, closed);
    }));
    EXPECT_TRUE(stood) << "Escape closed the game-over window";
    EXPECT_TRUE(closed) << "Return did not close it";

    stood = closed = false;
    pressMap(start);
    moveMap(road);
    moveMap(afterRest);
    ASSERT_TRUE(withNextModal([this] { moveMap(goal); }, [&](QWidget *clear) {
        ASSERT_EQ(clear->objectName(), QStringLiteral("Form5"));
        escapeThenReturn(clear, stood, closed);
    }));
    EXPECT_TRUE(stood) << "Escape closed the stage-clear window";
    EXPECT_TRUE(closed) << "Return did not close it";
}

// A single border in the system's frame colour, whatever colour the label writes in.
TEST_F(WindowDetails, LabelBordersTakeTheSystemFrameColour)
{
    openWindow();
    click(QStringLiteral("△R"));
    const QColor frame = QApplication::palette().color(QPalette::WindowText);
    for (const char *name : {"timetitle", "time", "stageno"}) {
        SCOPED_TRACE(name);
        auto *label = child<QLabel>(QString::fromUtf8(name));
        const QImage shown = label->grab().toImage();
        ASSERT_NE(label->palette().color(QPalette::WindowText), frame) << "a label that writes in another colour";
        for (const QPoint edge : {QPoint(0, shown.height() / 2), QPoint(shown.width() - 1, shown.height() / 2),
                                  QPoint(shown.width() / 2, 0), QPoint(shown.width() / 2, shown.height() - 1)})
            EXPECT_EQ(shown.pixelColor(edge), frame) << edge.x() << "," << edge.y();
        EXPECT_NE(shown.pixelColor(1, shown.height() / 2), frame) << "one pixel wide";
    }
}

// The game's own windows show the game's icon in their title bars, in the small sizes a title
// bar takes; the big ones stay with the main window.
TEST_F(WindowDetails, TheResultWindowsCarryTheGameIconInTitleBarSizes)
{
    openWindow();
    const QIcon full = window->windowIcon();
    ASSERT_TRUE(full.availableSizes().contains(QSize(256, 256)));
    std::vector<QIcon> icons;
    click(QStringLiteral("△R"));
    runToGoal(1, [&] { icons.push_back(child<QDialog>(QStringLiteral("Form5"))->windowIcon()); });
    pressMap(start);
    moveMap(road);
    EXPECT_TRUE(withNextModal([this] { moveMap(wall); }, [&](QWidget *gameOver) {
        icons.push_back(gameOver->windowIcon());
        QTest::mouseClick(gameOver->findChild<QPushButton *>(QStringLiteral("gameoverokbutton")), Qt::LeftButton);
    })) << "no game-over window";

    ASSERT_EQ(icons.size(), 2u);
    for (const QIcon &icon : icons) {
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        for (int size : {16, 32, 48})
            EXPECT_EQ(icon.pixmap(QSize(size, size), 1.0).toImage(), full.pixmap(QSize(size, size), 1.0).toImage()) << size;
    }
}

// Every message box carries the game's icon in its title bar, those shown before the main
// window as well as those shown over it.
TEST_F(WindowDetails, MessageBoxesShowTheGameIcon)
{
    const QImage icon = assets::gameIcon().pixmap(32).toImage();
    const auto iconOf = [](const QWidget &w) { return w.windowIcon().pixmap(32).toImage(); };
    EXPECT_EQ(iconOf(*makeGameMessage(nullptr, QStringLiteral("x"))), icon) << "a message of its own";
    EXPECT_EQ(iconOf(*makeYesNoQuestion(nullptr, QStringLiteral("x"))), icon) << "a question of its own";
    openWindow();
    EXPECT_EQ(iconOf(*makeGameMessage(window.get(), QStringLiteral("x"))), icon) << "over the main window";
}
