// What a player of the first game notices: the hand pointers in every window, the banner's
// plain text colour, and Return pressing the button that has the focus.
#include "tests/windows/mainwindow_fixture.h"

#include "assets/gameassets.h"
#include "windows/gameoverwindow.h"
#include "windows/helpwindow.h"
#include "windows/rankingwindow.h"
#include "windows/stageclearwindow.h"
#include "windows/versionwindow.h"

#include <QCursor>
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
                   return std::make_unique<RankingWindow>(RecordTable::fresh(), StageSet::original(location));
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
