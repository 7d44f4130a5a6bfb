// SPDX-License-Identifier: GPL-3.0-or-later
// Stage packs in the main window: opened from the ステージ menu or named at start, played with
// records of their own, remembered for the next start.
#include "logic/bestlapfile.h"
#include "logic/laptext.h"
#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "tests/windows/claimedsizebmp.h"
#include "tests/windows/mainwindow_fixture.h"
#include "courseeditor/courseeditorwindow.h"
#include "windows/packwindow.h"
#include "process/preferences.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Every test starts with no remembered pack and a pack folder holding two stage pictures, so the
// pack has stages 1 and 2 only.
class StagePackWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QFile::remove(zam::Preferences::filePath()); // no pack remembered from another test
        ASSERT_TRUE(QDir().mkpath(packFolder()));
        // The same course picture is used for both stages, saved as BMP where packPicturePath puts
        // them.
        for (int stage = 1; stage <= 2; ++stage)
            ASSERT_TRUE(coursePicture().save(zam::packPicturePath(packFolder(), stage), "BMP"));
    }
    void TearDown() override
    {
        // The window goes first, so any preferences file it writes while closing is also removed
        // by the next line.
        window.reset();
        QFile::remove(zam::Preferences::filePath());
    }

    QString packFolder() const { return dir.filePath(QStringLiteral("my-pack")); }
    // Looks up an action by object name; a missing one comes back null.
    QAction *action(const char *name) const { return window->findChild<QAction *>(QString::fromLatin1(name)); }

    void openPackFromTheMenu(const QString &folder)
    {
        // The chooser replaces the folder dialog with a lambda that returns the given folder, so
        // triggering the menu action opens it without a dialog.
        window->setPackChooser([folder](QWidget *) { return folder; });
        action("menuopenpack")->trigger();
    }

    // Where the pack's records go: a folder of its own under zam-data/packs.
    QString packRecordFile() const
    {
        // Opens the pack afresh from disk; std::get throws if it did not open as a StagePack.
        // recordsName follows the pack's current contents, so the path changes when a picture
        // does, as later tests check.
        const auto opened = zam::openStagePack(packFolder());
        const auto &pack = std::get<zam::StagePack>(opened);
        return data().recordFolder() + QStringLiteral("/packs/") + pack.recordsName + QStringLiteral("/besttimedata.dat");
    }

    static QByteArray readAllOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(StagePackWindow, APackOpenedFromTheMenuPlaysItsStagesWithRecordsOfItsOwn)
{
    openWindow();
    const QString caption = window->windowTitle();
    openPackFromTheMenu(packFolder());
    // Saved on leaving them, as before the ranking.
    const QByteArray builtInBefore = readAllOf(data().recordFilePath());
    // The built-in records were written on leaving them, so this is a real file to compare against
    // at the end.
    ASSERT_FALSE(builtInBefore.isEmpty());
    // Without a title, the folder's name follows the caption after a full-width space.
    EXPECT_EQ(window->windowTitle(), caption + QStringLiteral("　my-pack")) << "after the game's caption";

    // Two stages: the buttons wrap over them.
    click(QStringLiteral("△L"));
    // △L from the pack's start goes to its last stage, 2, and △R from 2 wraps to 1.
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    click(QStringLiteral("△R"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    // A three-lap run on stage 1, recorded under PAK.
    runToGoal(3);
    enterName(QStringLiteral("PAK"));
    const QString laps = text(QStringLiteral("besttime"));

    // The pack's record file is read only after the built-in stages are chosen again.
    action("menubuiltinstages")->trigger();
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(text(QStringLiteral("stageno")).isEmpty()) << "the title again, the labels blank";
    const zam::BestLapRead packRecords = zam::readBestLapFile(packRecordFile());
    EXPECT_EQ(packRecords.state, zam::BestLapRead::State::Readable);
    // The run just made lands in slot 1, with the lap shown as its best time.
    EXPECT_EQ(QString::number(packRecords.table.besttimes[1]), laps);
    EXPECT_EQ(packRecords.table.bestnames[1], QStringLiteral("PAK"));
    // Slots for stages the pack does not have stay at noRecord.
    for (int slot : {3, 10, 13, 20})
        EXPECT_EQ(packRecords.table.besttimes[slot], zam::noRecord) << "stage the pack lacks, slot " << slot;
    EXPECT_EQ(readAllOf(data().recordFilePath()), builtInBefore) << "the built-in records are untouched";

    // Back on the built-in ten, stage 1 shows its own best lap, not the pack's.
    click(QStringLiteral("△R"));
    // △R from the title lands on built-in stage 1, whose holder must not be the pack's PAK.
    EXPECT_NE(text(QStringLiteral("bestlapnametitle")), QStringLiteral("PAK"));
}

TEST_F(StagePackWindow, ThePackPlayedLastIsPlayedAtTheNextStartUnderItsTitle)
{
    zam::PackInfo info;
    info.title = QStringLiteral("はじめてのパック");
    // writePackInfo returns a null value on success.
    ASSERT_TRUE(zam::writePackInfo(packFolder(), info).isNull());
    openWindow();
    openPackFromTheMenu(packFolder());
    const QString caption = window->windowTitle();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("　はじめてのパック"))) << caption.toStdString();
    // Destroying the window ends this start; the next openWindow must bring the pack back from
    // preferences.
    window.reset();

    openWindow();
    EXPECT_EQ(window->windowTitle(), caption);
    click(QStringLiteral("△L"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2")) << "the pack's last stage";
    const auto *stageMenu = window->findChild<QMenu *>(QStringLiteral("menustage"));
    ASSERT_NE(stageMenu, nullptr);
    QStringList recent;
    // Collects each recent-pack entry as text|tooltip. Exactly one is expected: the title, with
    // the cleaned, native-separator folder as its tooltip.
    for (const QAction *a : stageMenu->actions())
        if (a->objectName() == QStringLiteral("menurecentpack"))
            recent << a->text() + u'|' + a->toolTip();
    EXPECT_EQ(recent, QStringList{QStringLiteral("はじめてのパック|") + QDir::toNativeSeparators(QDir::cleanPath(packFolder()))})
        << "by its title, the folder beside it";
}

// A title from someone else's pack.ini is shown on one line, in its own direction, and short.
TEST_F(StagePackWindow, AHostileTitleIsShownPlainAndShort)
{
    zam::PackInfo info;
    // A character that changes the text's direction and a line break, followed by 10000 あ.
    info.title = QStringLiteral("悪い") + QChar(0x202E) + QStringLiteral("題名\n二行目") + QString(10000, u'あ');
    ASSERT_TRUE(zam::writePackInfo(packFolder(), info).isNull());
    openWindow();
    const QString caption = window->windowTitle();
    openPackFromTheMenu(packFolder());
    // Expected: that character dropped, the line break turned into a space, and the title cut
    // after 59 characters (8 before the あ, then 51), followed by an ellipsis.
    const QString shown = QStringLiteral("悪い題名 二行目") + QString(51, u'あ') + u'…';
    EXPECT_EQ(window->windowTitle(), caption + QStringLiteral("　") + shown);

    QString listed;
    // withNextModal runs the first lambda to open the pack list and the second on the modal it
    // shows. OK is clicked so the list closes and the trigger returns.
    EXPECT_TRUE(withNextModal([&] { action("menupacklist")->trigger(); }, [&](QWidget *list) {
        listed = list->findChild<QLabel *>(QStringLiteral("packtitle"))->text();
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("packokbutton")), Qt::LeftButton);
    }));
    EXPECT_EQ(listed, shown);
}

TEST_F(StagePackWindow, AFolderThatIsNoPackIsToldAndChangesNothing)
{
    openWindow();
    const QString caption = window->windowTitle();
    // A real but empty folder: with no stage pictures it is no pack.
    const QString empty = dir.filePath(QStringLiteral("nothing-here"));
    ASSERT_TRUE(QDir().mkpath(empty));
    QString seen;
    EXPECT_TRUE(clickOnModal([&] { openPackFromTheMenu(empty); }, QString(), &seen));
    EXPECT_TRUE(seen.contains(QStringLiteral("ステージセットを開けません。"))) << seen.toStdString();
    EXPECT_EQ(window->windowTitle(), caption);
    click(QStringLiteral("△L"));
    // △L from the title reaching ZAM_STAGE_COUNT shows the built-in set is still in play.
    EXPECT_EQ(text(QStringLiteral("stageno")), QString::number(ZAM_STAGE_COUNT)) << "still the built-in stages";
}

TEST_F(StagePackWindow, APackGoneSinceTheLastStartIsToldAndTheBuiltInStagesPlay)
{
    openWindow();
    openPackFromTheMenu(packFolder());
    // The window is destroyed with the pack remembered, then the pack's folder is deleted before
    // the next start.
    window.reset();
    ASSERT_TRUE(QDir(packFolder()).removeRecursively());

    QString seen;
    // Armed before the window exists, because the message comes while the window starts.
    clickOnNextModal(QString(), &seen);
    // Built and started by hand rather than through openWindow, so the armed click is in place
    // before start runs.
    window = std::make_unique<zam::MainWindow>(data());
    window->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isVisible(); }, 10'000));
    // The message may come only after the window is visible, so its text is waited for separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 10'000));
    EXPECT_TRUE(seen.contains(QStringLiteral("ステージセットを開けません。"))) << seen.toStdString();
    click(QStringLiteral("△L"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QString::number(ZAM_STAGE_COUNT));
}

} // namespace

namespace {

// Null if the window has no table named packtable.
QTableWidget *tableOf(QWidget *packWindow)
{
    return packWindow->findChild<QTableWidget *>(QStringLiteral("packtable"));
}

QStringList rowOf(QWidget *packWindow, int row)
{
    // A missing table gives an empty list and a missing cell an empty string, so a comparison
    // fails with readable output instead of crashing.
    const auto *table = packWindow->findChild<QTableWidget *>(QStringLiteral("packtable"));
    QStringList cells;
    for (int c = 0; table && c < table->columnCount(); ++c)
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

TEST_F(StagePackWindow, ThePackWindowShowsEachStagesBestLapAuthorTimeAndMedal)
{
    zam::PackInfo info;
    info.title = QStringLiteral("メダルのパック");
    // An author time of 5000 ticks for stage 1 in normal mode, shown below as 50.00.
    info.setAuthorTime(1, zam::Mode::Normal, 5000);
    // The digest of stage 1's picture bytes is stored in the pack info beside it.
    info.pictureDigests[1] = zam::packPictureDigest(readAllOf(zam::packPicturePath(packFolder(), 1)));
    ASSERT_TRUE(zam::writePackInfo(packFolder(), info).isNull());
    openWindow();
    openPackFromTheMenu(packFolder());
    // △R from the title goes to stage 1.
    click(QStringLiteral("△R"));
    runToGoal(3);
    enterName(QStringLiteral("MDL"));
    const QString lap = text(QStringLiteral("besttime"));

    QStringList first, second, reverseFirst;
    QString title;
    EXPECT_TRUE(withNextModal([&] { action("menupacklist")->trigger(); }, [&](QWidget *list) {
        title = list->findChild<QLabel *>(QStringLiteral("packtitle"))->text();
        // Rows in the list: 0 is stage 1 normal, 1 is stage 2 normal, and 2 is stage 1 reverse.
        first = rowOf(list, 0);
        second = rowOf(list, 1);
        reverseFirst = rowOf(list, 2);
        QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("packokbutton")), Qt::LeftButton);
    }));
    EXPECT_EQ(title, QStringLiteral("メダルのパック"));
    // Columns: stage, mode, best lap in seconds, holder, author time, medal.
    EXPECT_EQ(first, QStringList({"1", "ノーマル", zam::secondsText(lap.toInt()), "MDL", "50.00", "作者"}));
    // A stage with no record and no author time shows － and empty cells.
    EXPECT_EQ(second, QStringList({"2", "ノーマル", "－", "", "－", ""}));
    EXPECT_EQ(reverseFirst, QStringList({"1", "リバース", "－", "", "－", ""}));
}

} // namespace

namespace {

TEST_F(StagePackWindow, TheStageMenuOpensOneCourseEditorBesideTheGame)
{
    openWindow();
    action("menucourseeditor")->trigger();
    QWidget *editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        editor = window->findChild<QWidget *>(QStringLiteral("courseeditor"));
        return editor && editor->isVisible();
    }, 10'000));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("ステージを作る"));
    EXPECT_TRUE(editor->isWindow()) << "a window of its own, not inside the main window";
    // Triggering again must not open a second editor.
    action("menucourseeditor")->trigger();
    EXPECT_EQ(window->findChildren<QWidget *>(QStringLiteral("courseeditor")).size(), 1);
    editor->close();
    // After closing, the editor must be gone from the window's children, not just hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChildren<QWidget *>(QStringLiteral("courseeditor")).isEmpty(); }, 10'000));
}

} // namespace

// ---- what is played is what the records are filed under ----

namespace {

// Writes the new picture beside the old one, removes the old and renames, so the stage's path ends
// up as a new file rather than one rewritten in place. ASSERT_* works here because the function
// returns void.
void replaceFile(const QString &path, const QImage &picture)
{
    const QString draft = path + QStringLiteral(".new");
    ASSERT_TRUE(picture.save(draft, "BMP"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(draft, path));
}

TEST_F(StagePackWindow, APictureReplacedWhileThePackIsPlayedWaitsForThePackToBeOpenedAgain)
{
    openWindow();
    openPackFromTheMenu(packFolder());
    // The records path as the pack was first opened, kept to compare after reopening.
    const QString recordsAsOpened = packRecordFile();
    click(QStringLiteral("△R"));
    QImage changed = coursePicture();
    QPainter(&changed).fillRect(150, 60, 20, 40, QColor(0xC0, 0xC0, 0xC0)); // a way off the road
    // Stage 2's picture changes on disk while stage 1 is on screen.
    replaceFile(zam::packPicturePath(packFolder(), 2), changed);

    click(QStringLiteral("△R"));
    ASSERT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    // Moving to stage 2 still shows the picture read when the pack opened, because the records are
    // filed under that one.
    EXPECT_EQ(map()->picture(), coursePicture()) << "the picture the pack's records are filed under";
    runToGoal(3);
    enterName(QStringLiteral("OLD"));

    // Opened again, the pack is another: the new picture, records of its own.
    openPackFromTheMenu(packFolder());
    // The changed picture gives the reopened pack a new records name.
    ASSERT_NE(packRecordFile(), recordsAsOpened);
    const zam::BestLapRead asOpened = zam::readBestLapFile(recordsAsOpened);
    // OLD went into the old pack's file, at the slot recordSlot gives for stage 2 normal.
    EXPECT_EQ(asOpened.table.bestnames[zam::recordSlot(2, zam::Mode::Normal)], QStringLiteral("OLD"));
    click(QStringLiteral("△L"));
    ASSERT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    EXPECT_EQ(map()->picture(), changed);
    EXPECT_NE(text(QStringLiteral("bestlapnametitle")), QStringLiteral("OLD")) << "a record set on the other picture";
}

TEST_F(StagePackWindow, AStageTheEditorSavesIntoThePackInPlayIsPlayedAsTheNewPack)
{
    openWindow();
    openPackFromTheMenu(packFolder());
    const QString recordsAsOpened = packRecordFile();
    action("menucourseeditor")->trigger();
    auto *editor = window->findChild<zam::CourseEditorWindow *>(QStringLiteral("courseeditor"));
    ASSERT_NE(editor, nullptr);

    QImage saved = coursePicture();
    QPainter(&saved).fillRect(150, 60, 20, 40, QColor(0xC0, 0xC0, 0xC0));
    replaceFile(zam::packPicturePath(packFolder(), 2), saved);
    // Saved into another folder: the pack in play goes on as it was opened.
    Q_EMIT editor->stageSavedToPack(dir.filePath(QStringLiteral("another-pack")));
    // From the pack's title, two presses reach stage 2.
    click(QStringLiteral("△R"));
    click(QStringLiteral("△R"));
    ASSERT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    // The replaced file on disk is not shown, because the pack in play was not reopened.
    EXPECT_EQ(map()->picture(), coursePicture());

    // Saved into the pack in play: opened again, with the new picture and records of its own.
    Q_EMIT editor->stageSavedToPack(packFolder() + QStringLiteral("/."));
    // The folder with /. appended names the same pack, so it must be reopened and back on its
    // title.
    EXPECT_TRUE(text(QStringLiteral("stageno")).isEmpty()) << "the pack starts again on its title";
    EXPECT_NE(packRecordFile(), recordsAsOpened);
    click(QStringLiteral("△R"));
    click(QStringLiteral("△R"));
    ASSERT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    EXPECT_EQ(map()->picture(), saved);
    editor->close();
}

// ---- a picture larger than the map ----

TEST_F(StagePackWindow, APictureLargerThanTheMapIsRefusedWithItsSizeAndTheControlsStayClear)
{
    QFile big(zam::packPicturePath(packFolder(), 2));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The BMP written here is small on disk, but its size is reported below as 5790×5790.
    ASSERT_GT(big.write(rleBmpClaiming({5790, 5790})), 0);
    big.close();
    openWindow();
    openPackFromTheMenu(packFolder());
    click(QStringLiteral("△R"));
    // The map's size with stage 1 on screen, kept to compare after the refusal.
    const QSize mapSize = map()->size();

    QString seen;
    // △R to stage 2 brings up the message and OK closes it. seen holds the text, which names the
    // size and the 600×400 maximum.
    ASSERT_TRUE(clickOnModal([this] { click(QStringLiteral("△R")); }, QStringLiteral("OK"), &seen));
    EXPECT_TRUE(seen.contains(QStringLiteral("絵が大きすぎます（5790×5790、最大600×400）"))) << seen.toStdString();
    // The stage number moves to 2 even though its picture is refused.
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    EXPECT_EQ(map()->size(), mapSize) << "the map keeps its size";
    const QRect mapArea(map()->mapTo(window.get(), QPoint()), map()->size());
    const auto buttons = window->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    // Only visible buttons count, and none may lie under the map's area in window coordinates.
    for (const QPushButton *button : buttons) {
        if (button->isVisible()) {
            EXPECT_FALSE(mapArea.intersects(QRect(button->mapTo(window.get(), QPoint()), button->size())))
                << button->objectName().toStdString() << " under the map";
        }
    }

    // △R from the refused stage still wraps to stage 1.
    click(QStringLiteral("△R"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    EXPECT_EQ(map()->picture(), coursePicture()) << "play goes on";
}

} // namespace

// ---- the stage list as a launcher ----

namespace {

TEST_F(StagePackWindow, ALineOfTheStageListDoubleClickedOrChosenWithReturnPlaysThatStageAndMode)
{
    openWindow();
    openPackFromTheMenu(packFolder());
    click(QStringLiteral("△R"));
    ASSERT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));

    QWidget *list = nullptr;
    // The lines: stage 1 and 2 in normal mode, then in reverse.
    ASSERT_TRUE(withNextModal([&] { action("menupacklist")->trigger(); }, [&](QWidget *shown) {
        list = shown;
        QTableWidget *table = tableOf(shown);
        // Row 3 is stage 2 in reverse: rows run stage 1 and 2 normal, then 1 and 2 reverse.
        const QPoint cell = table->visualItemRect(table->item(3, 0)).center();
        // A double click comes as a press and a release, then the second press as a double click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 10'000)) << "the list closes";
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("modeno")), QStringLiteral("Ｒ"));
    EXPECT_EQ(text(QStringLiteral("modestatus")), QStringLiteral("ﾘﾊﾞｰｽ"));

    ASSERT_TRUE(withNextModal([&] { action("menupacklist")->trigger(); }, [&](QWidget *shown) {
        QTableWidget *table = tableOf(shown);
        // Focus and a current cell make Return act on row 0, stage 1 normal.
        table->setFocus();
        table->setCurrentCell(0, 2);
        QTest::keyClick(table, Qt::Key_Return);
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 10'000));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("modeno")), QStringLiteral("Ｎ"));
    EXPECT_EQ(map()->picture(), coursePicture());
}

// Seconds as 成績 shows them, the ticks on the tooltip; each medal in its colour; the columns
// share the window's width.
TEST(PackWindowTable, ShowsSecondsTheMedalsInTheirColoursAndFillsTheWindow)
{
    using zam::Medal;
    // Stages 1 to 5 share the same best and author time and differ only by medal. A sixth row with
    // only a stage number has no record.
    std::vector<zam::PackRow> rows;
    for (const Medal medal : {Medal::Author, Medal::Gold, Medal::Silver, Medal::Bronze, Medal::None})
        rows.push_back({.stage = static_cast<int>(rows.size()) + 1, .best = 102, .holder = QStringLiteral("ABC"),
                        .authorTime = 6000, .medal = medal});
    rows.push_back({.stage = 6});
    zam::PackWindow window(QStringLiteral("色"), rows);
    QTableWidget *table = tableOf(&window);

    // 102 ticks show as 1.02 seconds, with the ticks themselves as the tooltip; 6000 ticks show as
    // 60.00.
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("1.02"));
    EXPECT_EQ(table->item(0, 2)->toolTip(), QStringLiteral("102"));
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("60.00"));
    EXPECT_EQ(table->item(0, 4)->toolTip(), QStringLiteral("6000"));
    EXPECT_EQ(table->item(5, 2)->text(), QStringLiteral("－")) << "no record";
    EXPECT_TRUE(table->item(5, 2)->toolTip().isEmpty());

    QList<QColor> medalColours;
    // Rows 0 to 3 carry a medal and must have a coloured background.
    for (int row = 0; row < 4; ++row) {
        const QBrush background = table->item(row, 5)->background();
        EXPECT_NE(background.style(), Qt::NoBrush) << "row " << row;
        medalColours << background.color();
    }
    EXPECT_EQ(medalColours[1], QColor(0xFF, 0xD7, 0x00)) << "gold";
    EXPECT_EQ(medalColours[2], QColor(0xC0, 0xC0, 0xC0)) << "silver";
    EXPECT_EQ(medalColours[3], QColor(0xCD, 0x7F, 0x32)) << "bronze";
    EXPECT_NE(medalColours[0], medalColours[1]) << "the author's medal is a colour of its own";
    EXPECT_EQ(table->item(4, 5)->background().style(), Qt::NoBrush) << "no medal, no colour";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // At both widths the header must fill the viewport exactly, and the table must come within 60
    // px of the window's width.
    for (const int width : {900, 480}) {
        window.resize(width, 480);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return table->horizontalHeader()->length() == table->viewport()->width()
                && table->geometry().width() > width - 60;
        }, 10'000)) << "at " << width << ": columns " << table->horizontalHeader()->length() << " in "
                    << table->viewport()->width();
    }
}

} // namespace
