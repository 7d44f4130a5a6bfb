// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus: what the name guard greys out while it holds, and the recent packs
// in the ステージ menu.
#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "tests/windows/mainwindow_fixture.h"
#include "process/preferences.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace {

class MainWindowMenus : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The preferences file is removed only after MainWindowTest::SetUp has written the stage
        // pictures, so every test starts with no recent packs and no remembered language or
        // toggles.
        QFile::remove(zam::Preferences::filePath()); // no pack remembered from another test
    }
    void TearDown() override
    {
        // The window is destroyed first, so the preferences file is deleted only once the window
        // can no longer touch it.
        window.reset();
        QFile::remove(zam::Preferences::filePath());
    }

    // A pack of two stages in `name` under the test's folder, with this title unless empty.
    QString makePack(const QString &name, const QString &title = {})
    {
        // The cleaned path is what gets remembered, and the tool tip checks later compare against
        // this same string.
        const QString folder = QDir::cleanPath(dir.filePath(name));
        EXPECT_TRUE(QDir().mkpath(folder));
        for (int stage = 1; stage <= 2; ++stage)
            EXPECT_TRUE(coursePicture().save(zam::packPicturePath(folder, stage), "BMP"));
        if (!title.isEmpty()) {
            zam::PackInfo info;
            info.title = title;
            // writePackInfo gives back a null value when the file was written, so anything else is
            // a failed write.
            EXPECT_TRUE(zam::writePackInfo(folder, info).isNull());
        }
        return folder;
    }

    // Packs opened before, the first the newest; the built-in stages played last.
    static void rememberPacks(const QStringList &newestFirst)
    {
        zam::Preferences preferences = zam::Preferences::read();
        // Oldest first, so the newest folder is set last; setting an empty folder afterwards makes
        // the built-in stages the ones played, and the window opens on them.
        for (auto folder = newestFirst.crbegin(); folder != newestFirst.crend(); ++folder)
            preferences.setPackFolder(*folder);
        preferences.setPackFolder({});
    }

    QMenu *stageMenu() const { return child<QMenu>(QStringLiteral("menustage")); }

    // Every recent pack item carries the same object name, so they are collected in the order the
    // menu shows them.
    QList<QAction *> recentPacks() const
    {
        QList<QAction *> recent;
        for (QAction *a : stageMenu()->actions())
            if (a->objectName() == QStringLiteral("menurecentpack"))
                recent << a;
        return recent;
    }
};

// One menu item by object name, and whether the name guard should disable it.
struct MenuItem {
    const char *name;
    bool greyed; // while a name is pending; the items of the buttons keep their look, as the buttons do
};

// Lets gtest print the item by its object name instead of as raw bytes.
void PrintTo(const MenuItem &item, std::ostream *os) { *os << item.name; }

class GuardedMenuItem : public MainWindowMenus, public ::testing::WithParamInterface<MenuItem> {};

TEST_P(GuardedMenuItem, IsGreyedOutWhileANameIsPendingAndDoesNothing)
{
    // A remembered pack puts a menurecentpack item in the menu; without one, findChild would find
    // nothing for that parameter.
    rememberPacks({makePack(QStringLiteral("old-pack"))});
    openWindow();
    const QString name = QString::fromLatin1(GetParam().name);
    auto *item = window->findChild<QAction *>(name);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << "open before a record";

    click(QStringLiteral("△R"));
    // The first clear of stage 1 is a record, so the name entry opens and the guard takes hold.
    runToGoal(2);
    ASSERT_TRUE(child(QStringLiteral("入力欄"))->isVisible()) << "the name is pending";
    EXPECT_EQ(item->isEnabled(), !GetParam().greyed);

    // From here on, any modal window that opens is counted; a greyed item that still acted would
    // show up as a dialog, a new caption, a replay or an editor.
    ModalWatch watch;
    const bool checked = item->isChecked();
    const QString caption = window->windowTitle();
    // If menuopenpack did act, it would get a new pack from this chooser rather than from a file
    // dialog, and the caption would change.
    window->setPackChooser([this](QWidget *) { return makePack(QStringLiteral("new-pack")); });
    item->trigger();
    // Gives queued events a moment to run before the checks.
    QTest::qWait(30);
    EXPECT_EQ(watch.opened, 0);
    EXPECT_EQ(item->isChecked(), checked);
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("courseeditor")), nullptr) << "no editor opened";
    EXPECT_EQ(window->windowTitle(), caption) << "still the built-in stages";
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    EXPECT_EQ(map()->ghost(), std::nullopt) << "no replay";

    enterName(QStringLiteral("ABC"));
    EXPECT_TRUE(item->isEnabled()) << "released with the guard";
}

// Ten items are greyed; the last four stay enabled, as their buttons do. The name generator turns
// each object name into the test's name.
INSTANTIATE_TEST_SUITE_P(, GuardedMenuItem, ::testing::Values(
    MenuItem{"menustatswindow", true}, MenuItem{"menuexportcsv", true}, MenuItem{"menupacklist", true},
    MenuItem{"menureplay", true}, MenuItem{"menughostshow", true}, MenuItem{"menulapdifference", true},
    MenuItem{"menucourseeditor", true}, MenuItem{"menuopenpack", true}, MenuItem{"menubuiltinstages", true},
    MenuItem{"menurecentpack", true},
    MenuItem{"menuranking", false}, MenuItem{"menuhelp", false}, MenuItem{"menuver", false}, MenuItem{"menuend", false}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A record lost to a run before its name was entered lets the guard go: the items come back,
// while the entry stays open.
TEST_F(MainWindowMenus, ALostRunReleasesTheItemsWithTheGuard)
{
    openWindow();
    click(QStringLiteral("△R"));
    runToGoal(2);
    auto *list = window->findChild<QAction *>(QStringLiteral("menupacklist"));
    ASSERT_FALSE(list->isEnabled());
    // A run started at the start and driven into the wall loses; its window is closed, which ends
    // the guard while the name entry stays.
    pressMap(start);
    EXPECT_TRUE(withNextModal([this] { moveMap(wall); }, [](QWidget *over) { over->close(); }));
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->isEnabled(); }, 10'000));
    EXPECT_TRUE(child(QStringLiteral("入力欄"))->isVisible());
}

TEST_F(MainWindowMenus, RecentPacksShowTheirTitlesInASectionOfTheirOwn)
{
    // The ampersand checks that a title is shown as typed, not taken as a shortcut marker.
    const QString titled = makePack(QStringLiteral("titled-pack"), QStringLiteral("R&D のパック"));
    const QString plain = makePack(QStringLiteral("plain-pack"));
    // The titled pack is the newest, so it comes first and the plain one second.
    rememberPacks({titled, plain});
    openWindow();

    EXPECT_TRUE(stageMenu()->toolTipsVisible());
    const QList<QAction *> recent = recentPacks();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0]->iconText(), QStringLiteral("R&D のパック")) << "the title, its ampersand shown";
    EXPECT_EQ(recent[1]->iconText(), QStringLiteral("plain-pack")) << "no title: the folder's name";
    EXPECT_EQ(recent[0]->toolTip(), QDir::toNativeSeparators(titled));
    EXPECT_EQ(recent[1]->toolTip(), QDir::toNativeSeparators(plain));

    const QList<QAction *> items = stageMenu()->actions();
    // The section is a separator with text right above the first pack; the packs follow one after
    // the other, then a plain separator, then 元のステージ, so at least four items must exist from the
    // separator on.
    const qsizetype first = items.indexOf(recent[0]);
    ASSERT_GT(first, 0);
    const QAction *section = items[first - 1];
    EXPECT_TRUE(section->isSeparator());
    EXPECT_EQ(section->text(), QStringLiteral("最近開いたステージセット"));
    EXPECT_EQ(items.indexOf(recent[1]), first + 1);
    ASSERT_GT(items.size(), first + 3);
    EXPECT_TRUE(items[first + 2]->isSeparator()) << "and closed off from 元のステージ";
    EXPECT_EQ(items[first + 3]->objectName(), QStringLiteral("menubuiltinstages"));

    recent[1]->trigger();
    // The caption ends with a full-width space and the pack's folder name, since that pack has no
    // title.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("　plain-pack"))) << window->windowTitle().toStdString();
    const QList<QAction *> after = recentPacks();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0]->iconText(), QStringLiteral("plain-pack")) << "the pack played now comes first";
}

TEST_F(MainWindowMenus, WithoutRecentPacksThereIsNoSection)
{
    openWindow();
    EXPECT_TRUE(recentPacks().isEmpty());
    for (const QAction *a : stageMenu()->actions())
        EXPECT_NE(a->text(), QStringLiteral("最近開いたステージセット"));
}

} // namespace

// 表示 → 言語 keeps the choice for the next start and says so; the windows already made keep
// the language they speak, and choosing that language again says nothing.
TEST_F(MainWindowMenus, ALanguageChosenIsKeptAndTakesEffectAtTheNextStart)
{
    openWindow();
    const zam::Language spoken = zam::Preferences::read().spokenLanguage();
    // Whichever language the window speaks now, the other one is chosen, so the test works under
    // either.
    const zam::Language other = spoken == zam::Language::Japanese ? zam::Language::English : zam::Language::Japanese;
    const auto item = [this](zam::Language language) {
        return window->findChild<QAction *>(language == zam::Language::Japanese ? QStringLiteral("menulanguageja")
                                                                                : QStringLiteral("menulanguageen"));
    };
    ASSERT_NE(item(spoken), nullptr);
    ASSERT_NE(item(other), nullptr);
    EXPECT_TRUE(item(spoken)->isChecked());
    EXPECT_FALSE(item(other)->isChecked());
    const QString caption = window->windowTitle();

    QString told;
    // Triggering the other language opens a message; its text is kept and it is answered with OK.
    ASSERT_TRUE(clickOnModal([&] { item(other)->trigger(); }, QStringLiteral("OK"), &told));
    EXPECT_TRUE(told.startsWith(zam::MainWindow::tr("言語は次に起動したときから変わります。"))) << told.toStdString();
    EXPECT_EQ(zam::Preferences::read().language(), other);
    EXPECT_TRUE(item(other)->isChecked());
    EXPECT_EQ(window->windowTitle(), caption) << "the window keeps its language until the next start";

    // Choosing the spoken language again must open no modal, yet it is still what gets stored.
    ModalWatch watch;
    item(spoken)->trigger();
    QTest::qWait(30);
    EXPECT_EQ(watch.opened, 0) << "back to the language spoken: nothing to say";
    EXPECT_EQ(zam::Preferences::read().language(), spoken);
}
