// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps the game's memory flat over many runs: the stage-clear, game-over, ranking, help
// and version windows built once and shown again, and one font file for all of the game's
// Japanese text.
#include "tests/windows/mainwindow_fixture.h"

#include "widgets/formkit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolTip>

using namespace zam;

namespace {

// One kind of run end: whether the run reaches the goal, the modal window's object name, its OK
// button, the label whose visible text is taken as the title, and the title expected there.
struct RunEndCase {
    const char *name;
    bool atGoal; // otherwise into a wall
    const char16_t *window;
    const char16_t *okButton;
    const char16_t *topTitle; // the bright copy of the title
    const char16_t *title;
};

// Names each instantiated case after its name field, such as StageClear, in gtest's output.
void PrintTo(const RunEndCase &c, std::ostream *os) { *os << c.name; }

class RunEndWindow : public MainWindowTest, public ::testing::WithParamInterface<RunEndCase> {
protected:
    // Presses at the start, then moves along the road; a goal run passes the point after the rest
    // before the goal, while the other run turns straight into the wall.
    void endARun()
    {
        pressMap(start);
        moveMap(road);
        if (GetParam().atGoal) {
            moveMap(afterRest);
            moveMap(goal);
        } else {
            moveMap(wall);
        }
    }
};

// Three runs end one after another, and each modal window that comes up is kept as a QPointer; a
// QPointer turns null once its widget is deleted, so a window destroyed after closing shows up as
// null.
TEST_P(RunEndWindow, ShowsAgainAtEveryRunEndAndClosesEitherWay)
{
    const RunEndCase &c = GetParam();
    openWindow();
    click(QStringLiteral("△R"));
    QList<QPointer<QWidget>> shown;
    for (int run = 0; run < 3; ++run) {
        // The middle one is closed through its title bar, the others with OK.
        const bool titleBar = run == 1;
        QString title;
        EXPECT_TRUE(withNextModal([this] { endARun(); }, [&](QWidget *w) {
            shown << w;
            // The title is read only when the label exists and is visible; otherwise title stays
            // empty and the check on the title fails for that run.
            if (const auto *label = w->findChild<QLabel *>(QString::fromUtf16(c.topTitle)); label && label->isVisible())
                title = label->text();
            if (titleBar)
                w->close();
            else
                QTest::mouseClick(w->findChild<QPushButton *>(QString::fromUtf16(c.okButton)), Qt::LeftButton);
        }));
        ASSERT_EQ(shown.size(), run + 1) << "run " << run << " showed no window";
        ASSERT_FALSE(shown.back().isNull());
        EXPECT_EQ(shown.back()->objectName(), QString::fromUtf16(c.window));
        EXPECT_EQ(title, QString::fromUtf16(c.title)) << "run " << run;
        // Either way of closing must leave the window hidden, while the pointer is still alive.
        EXPECT_FALSE(shown.back()->isVisible()) << "run " << run;
        EXPECT_NE(text(QStringLiteral("状態")), QStringLiteral("ＳＴＡＲＴ")) << "the run is over";
        // A run that set a record shows the name box; it is answered here before the next pass
        // starts a new run.
        if (child(QStringLiteral("入力欄"))->isVisible())
            enterName(QStringLiteral("ABC"));
    }
    // A window built anew each time costs a new set of cached button pictures every run.
    EXPECT_EQ(shown[0], shown[2]);
    // Together with the check above, all three runs showed one and the same window object, whether
    // it was closed with OK or through its title bar.
    EXPECT_EQ(shown[0], shown[1]);
}

INSTANTIATE_TEST_SUITE_P(, RunEndWindow, ::testing::Values(
    RunEndCase{"StageClear", true, u"Form5", u"stageclearokbutton", u"stageclear3", u"ＳＴＡＧＥ　ＣＬＥＡＲ"},
    RunEndCase{"GameOver", false, u"Form6", u"gameoverokbutton", u"gameover3", u"ＧＡＭＥ  　ＯＶＥＲ"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// One button on the main window and the object name of the modal window it opens.
struct PlayerWindowCase {
    const char *name;
    const char16_t *button;
    const char16_t *window;
};

void PrintTo(const PlayerWindowCase &c, std::ostream *os) { *os << c.name; }

class PlayerWindow : public MainWindowTest, public ::testing::WithParamInterface<PlayerWindowCase> {};

// Each window built anew added memory at every opening until about forty of them.
TEST_P(PlayerWindow, IsTheSameWindowAtEveryOpening)
{
    const PlayerWindowCase &c = GetParam();
    openWindow();
    QList<QPointer<QWidget>> shown;
    for (int opening = 0; opening < 3; ++opening) {
        EXPECT_TRUE(withNextModal([&] { click(QString::fromUtf16(c.button)); }, [&](QWidget *w) {
            shown << w;
            w->close();
        }));
        ASSERT_EQ(shown.size(), opening + 1);
        ASSERT_FALSE(shown.back().isNull());
        EXPECT_EQ(shown.back()->objectName(), QString::fromUtf16(c.window));
        EXPECT_FALSE(shown.back()->isVisible());
    }
    // Pointer equality shows that the same object came back, not just a window with an equal name.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
}

// The version window's object name, form2, is lower case, unlike Form3 and Form4.
INSTANTIATE_TEST_SUITE_P(, PlayerWindow, ::testing::Values(
    PlayerWindowCase{"Ranking", u"rankingbutton", u"Form4"},
    PlayerWindowCase{"Help", u"helpbutton", u"Form3"},
    PlayerWindowCase{"Version", u"verbutton", u"form2"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The ranking is first left showing the reverse table; the next opening must still show the normal
// table, and with the record set in between.
TEST_F(MainWindowTest, TheRankingShownAgainOpensOnTheNormalTableWithTheRecordsOfNow)
{
    openWindow();
    click(QStringLiteral("△R"));
    // Left on the reverse table.
    ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("rankingbutton")); }, [](QWidget *w) {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("△R")), Qt::LeftButton);
        w->close();
    }));

    // The lap the best-time label shows once the name is entered is what the ranking's first row
    // must then show, under the name NEW.
    runToGoal(3);
    enterName(QStringLiteral("NEW"));
    const QString lap = text(QStringLiteral("besttime"));
    QString mode, firstLap, firstName;
    ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("rankingbutton")); }, [&](QWidget *w) {
        mode = w->findChild<QLabel *>(QStringLiteral("modename"))->text();
        firstLap = w->findChild<QLabel *>(QStringLiteral("rankinglap1"))->text();
        firstName = w->findChild<QLabel *>(QStringLiteral("blname1"))->text();
        w->close();
    }));
    EXPECT_EQ(mode, QStringLiteral("ノーマル"));
    EXPECT_EQ(firstLap, lap);
    EXPECT_EQ(firstName, QStringLiteral("NEW"));
}

TEST_F(MainWindowTest, MenusAndTooltipsShowTheirJapaneseInTheGamesFace)
{
    openWindow();
    // QFontInfo gives the family actually chosen for the game font, so the comparisons below use
    // the real face, not the one that was asked for.
    const QString face = QFontInfo(gameFont(12)).family();
    QStringList tooltips;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (!w->toolTip().isEmpty())
            tooltips << w->toolTip();
    // Without this, a window with no tooltips at all would pass the tooltip check without checking
    // anything.
    ASSERT_FALSE(tooltips.isEmpty());
    auto texts = [](const QWidget *w) {
        QStringList t;
        for (const QAction *a : w->actions())
            t << a->text();
        return t;
    };
    QMenu *file = child<QMenu>(QStringLiteral("menufile"));
    const std::vector<std::tuple<const char *, QFont, QStringList>> shown{
        {"menu bar", window->menuBar()->font(), texts(window->menuBar())},
        {"file menu", file->font(), texts(file)},
        {"tooltips", QToolTip::font(), tooltips},
    };
    for (const auto &[what, font, strings] : shown) {
        EXPECT_EQ(QFontInfo(font).family(), face) << what;
        // A character missing from the face would be drawn from a second font file.
        const QFontMetrics metrics(font);
        for (const QString &s : strings)
            for (const char32_t c : s.toUcs4())
                EXPECT_TRUE(c == u'&' || metrics.inFontUcs4(c)) << what << ": " << s.toStdString();
    }
}

} // namespace
