// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking window reading the record file and switching between the two modes' tables.
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/datalocation.h"
#include "tests/windows/modal.h"
#include "windows/rankingwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

// Turns the project's Colour into a QColor through toQtRgb, so it can be compared with colours
// read back from a palette.
QColor qtColour(zam::Colour c)
{
    return QColor::fromRgb(zam::toQtRgb(c));
}

// One mode's table as the player sees it.
struct ShownTable {
    QString mode;
    // The mode label's text colour, read from its palette's WindowText role.
    QColor modeColour;
    // The title's background, read from its palette's Window role.
    QColor titleBackground;
    QStringList laps;
    QStringList names;
};

// Finds the labels by object name and reads mostStages rows, so the lists line up with lapsOf and
// namesOf; a missing row label becomes a placeholder text that fails the comparison and names what
// is missing.
ShownTable readTable(const QWidget *window)
{
    ShownTable shown;
    const auto *mode = window->findChild<QLabel *>(QStringLiteral("modename"));
    const auto *title = window->findChild<QLabel *>(QStringLiteral("rankingtitile"));
    // Returns an empty table so that the later checks fail instead of dereferencing a null label.
    if (!mode || !title) {
        ADD_FAILURE() << "the mode or the title is missing";
        return shown;
    }
    shown.mode = mode->text();
    shown.modeColour = mode->palette().color(QPalette::WindowText);
    shown.titleBackground = title->palette().color(QPalette::Window);
    for (int stage = 1; stage <= zam::StageSet::mostStages; ++stage) {
        const auto *lap = window->findChild<QLabel *>(QStringLiteral("rankinglap%1").arg(stage));
        const auto *name = window->findChild<QLabel *>(QStringLiteral("blname%1").arg(stage));
        shown.laps << (lap ? lap->text() : QStringLiteral("(no lap label)"));
        shown.names << (name ? name->text() : QStringLiteral("(no name label)"));
    }
    return shown;
}

// A failed ASSERT here returns only from this helper; the click is then skipped and the checks
// that follow report the effect.
void click(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QAbstractButton *>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// What a session with the ranking window showed: every modal window that came up, in order,
// and the tables read along the way.
struct Session {
    QStringList modals;
    // Stays at -1 until exec returns.
    int result = -1;
    ShownTable first, afterR, afterL;
};

// Opens the ranking window as the main window does, looks at the normal table, switches to
// reverse and back, and presses OK. Any other modal window (there should be none) is noted and
// closed, so a message box cannot hang the test.
// What the game hands the ranking: the file as it is, read without the check.
zam::RecordTable recordsOnFile(const QString &programFolder)
{
    // Keeps only the table from the read result, so the window gets whatever the file holds,
    // whether or not its check value matches.
    return zam::readBestLapFile(zam::DataLocation::portable(programFolder).recordFilePath()).table;
}

// The handler has to be set before exec, because exec blocks until the window closes and the
// handler runs inside that loop.
Session openRanking(const QString &programFolder, const zam::StageSet &stages)
{
    Session session;
    ModalWindowEvents events;
    QPointer<QWidget> last;
    events.activated = [&](QWidget *modal) {
        // The same window can be activated again, for example after a click; the last pointer
        // makes sure each window is noted once and the reading sequence runs once.
        if (modal == last)
            return;
        last = modal;
        session.modals << modal->objectName();
        // Any other modal is noted in modals before it is closed, so the tests that expect only
        // Form4 can see it.
        if (!modal->findChild<QAbstractButton *>(QStringLiteral("rankingokbuttomn"))) {
            modal->close();
            return;
        }
        session.first = readTable(modal);
        // Reads the table as the window opens, after the R button and after the L button, then
        // presses OK, which ends exec.
        click(modal, QStringLiteral("△R"));
        session.afterR = readTable(modal);
        click(modal, QStringLiteral("△L"));
        session.afterL = readTable(modal);
        click(modal, QStringLiteral("rankingokbuttomn"));
    };
    zam::RankingWindow window(recordsOnFile(programFolder), stages);
    session.result = window.exec();
    return session;
}

// Uses the built-in stage set for the same program folder.
Session openRanking(const QString &programFolder)
{
    const auto location = zam::DataLocation::portable(programFolder);
    return openRanking(programFolder, zam::StageSet::builtIn(location));
}

// Builds the texts the ranking must show: each stage's best time from its slot for the mode,
// written with QString::number, one entry for each of the mostStages rows.
QStringList lapsOf(const zam::RecordTable &table, zam::Mode mode)
{
    QStringList laps;
    for (int stage = 1; stage <= zam::StageSet::mostStages; ++stage)
        laps << QString::number(table.besttimes[zam::recordSlot(stage, mode)]);
    return laps;
}

QStringList namesOf(const zam::RecordTable &table, zam::Mode mode)
{
    QStringList names;
    for (int stage = 1; stage <= zam::StageSet::mostStages; ++stage)
        names << table.bestnames[zam::recordSlot(stage, mode)];
    return names;
}

// Records in most stages, each mode different; half-width katakana names as players type them.
// Two stages have no record yet, each still with a name stored beside it.
zam::RecordTable someRecords()
{
    // The name list has seven entries and slot % 7 picks from it: slot 1 gets ﾍﾟﾛ, slot 7 wraps
    // round to ｻﾞﾑ, and slot 8 gets ﾍﾟﾛ again.
    const QStringList names{QStringLiteral("ｻﾞﾑ"), QStringLiteral("ﾍﾟﾛ"), QStringLiteral("AB"), QStringLiteral("ｶﾒ"), QStringLiteral("ﾊﾟﾊﾟ"), QStringLiteral("Z"), QStringLiteral("ﾀﾛｳ")};
    zam::RecordTable table = zam::RecordTable::fresh();
    for (int slot = 1; slot <= zam::recordSlots; ++slot) {
        // Each slot gets its own time, such as 1137 for slot 1 and 1274 for slot 2, so a row taken
        // from the wrong stage or mode shows a wrong number.
        table.besttimes[slot] = 1000 + 137 * slot;
        table.bestnames[slot] = names[slot % names.size()];
    }
    // Stage 4 in normal mode has no record but keeps a name; it is index 3 of the shown lists.
    table.besttimes[zam::recordSlot(4, zam::Mode::Normal)] = zam::noRecord;
    table.bestnames[zam::recordSlot(4, zam::Mode::Normal)] = QStringLiteral("ﾅｼ");
    // Stage 9 in reverse has no record and an empty name; it is index 8 of the shown lists.
    table.besttimes[zam::recordSlot(9, zam::Mode::Reverse)] = zam::noRecord;
    table.bestnames[zam::recordSlot(9, zam::Mode::Reverse)] = QString();
    // The check value is worked out after every other slot is set, so it matches the table as
    // written; tamperedRecords changes a time only after this.
    table.besttimes[zam::checkValueSlot] = zam::checkValue(table);
    return table;
}

// Each test gets a fresh temporary folder that stands as the portable program folder holding the
// record file.
class Ranking : public ::testing::Test {
protected:
    QString folder() const { return dir.path(); }

    void writeFile(const QByteArray &content) const
    {
        // The record folder is made first, because QFile does not create missing folders when it
        // opens a file.
        ASSERT_TRUE(QDir().mkpath(zam::DataLocation::portable(folder()).recordFolder()));
        QFile file(zam::DataLocation::portable(folder()).recordFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Checks that every byte was written, so a test never runs against a file cut short by
        // accident.
        ASSERT_EQ(file.write(content), content.size());
    }

    QTemporaryDir dir;
};

TEST_F(Ranking, OpensOnTheNormalTableAndSwitchesWithTheModeButtons)
{
    const zam::RecordTable table = someRecords();
    writeFile(zam::formatBestLapFile(table));

    const Session s = openRanking(folder());

    // Exactly one modal, the ranking itself, and no message box before it.
    EXPECT_EQ(s.modals, QStringList{QStringLiteral("Form4")});
    EXPECT_EQ(s.result, QDialog::Accepted);

    EXPECT_EQ(s.first.mode, QStringLiteral("ノーマル"));
    // Normal mode shows a green mode text on a darker green title; reverse below shows red on
    // darker red.
    EXPECT_EQ(s.first.modeColour, qtColour(0x00FF00));
    EXPECT_EQ(s.first.titleBackground, qtColour(0x00C000));
    EXPECT_EQ(s.first.laps, lapsOf(table, zam::Mode::Normal));
    EXPECT_EQ(s.first.names, namesOf(table, zam::Mode::Normal));

    EXPECT_EQ(s.afterR.mode, QStringLiteral("リバース"));
    EXPECT_EQ(s.afterR.modeColour, qtColour(0xFF0000));
    EXPECT_EQ(s.afterR.titleBackground, qtColour(0xC00000));
    EXPECT_EQ(s.afterR.laps, lapsOf(table, zam::Mode::Reverse));
    EXPECT_EQ(s.afterR.names, namesOf(table, zam::Mode::Reverse));

    EXPECT_EQ(s.afterL.mode, s.first.mode);
    EXPECT_EQ(s.afterL.modeColour, s.first.modeColour);
    EXPECT_EQ(s.afterL.titleBackground, s.first.titleBackground);
    EXPECT_EQ(s.afterL.laps, s.first.laps);
    EXPECT_EQ(s.afterL.names, s.first.names);
}

TEST_F(Ranking, StagesWithoutARecordShowTheEmptyTimeAndTheStoredName)
{
    writeFile(zam::formatBestLapFile(someRecords()));

    const Session s = openRanking(folder());

    // Index 3 is stage 4: a stage without a record shows 9999999 as its lap and still shows its
    // stored name.
    EXPECT_EQ(s.first.laps[3], QStringLiteral("9999999"));
    EXPECT_EQ(s.first.names[3], QStringLiteral("ﾅｼ"));
    EXPECT_EQ(s.afterR.laps[8], QStringLiteral("9999999"));
    EXPECT_EQ(s.afterR.names[8], QString());
}

// Files the window must show as they are, without judging them and without a message.
struct FileCase {
    const char *name;
    // Produces the bytes to write, or nullopt when the record file must not exist at all.
    std::function<std::optional<QByteArray>()> content; // nullopt: no file at all
    // The table the window is expected to show for that file.
    std::function<zam::RecordTable()> shown;
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.name;
}

class RankingFiles : public Ranking, public ::testing::WithParamInterface<FileCase> {};

TEST_P(RankingFiles, ShowsWhatTheFileHoldsWithoutAMessage)
{
    // Writes nothing for the Missing case, so the ranking opens with no record file in the folder.
    if (const auto content = GetParam().content())
        writeFile(*content);
    const zam::RecordTable expected = GetParam().shown();

    const Session s = openRanking(folder());

    EXPECT_EQ(s.modals, QStringList{QStringLiteral("Form4")}) << "no message box before or over the ranking";
    EXPECT_EQ(s.result, QDialog::Accepted);
    EXPECT_EQ(s.first.laps, lapsOf(expected, zam::Mode::Normal));
    EXPECT_EQ(s.first.names, namesOf(expected, zam::Mode::Normal));
    EXPECT_EQ(s.afterR.laps, lapsOf(expected, zam::Mode::Reverse));
    EXPECT_EQ(s.afterR.names, namesOf(expected, zam::Mode::Reverse));
}

zam::RecordTable tamperedRecords()
{
    zam::RecordTable table = someRecords();
    // Stage 2's normal time is changed after the check value was worked out, so the two no longer
    // agree; the window is expected to show 5 without any message.
    table.besttimes[zam::recordSlot(2, zam::Mode::Normal)] = 5; // edited by hand, check value left as it was
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    Ranking, RankingFiles,
    ::testing::Values(
        FileCase{"AsSaved", [] { return zam::formatBestLapFile(someRecords()); }, someRecords},
        FileCase{"WrongCheckValue", [] { return zam::formatBestLapFile(tamperedRecords()); },
                 tamperedRecords},
        FileCase{"Missing", [] { return std::optional<QByteArray>(); },
                 zam::RecordTable::fresh},
        FileCase{"CutShort",
                 [] {
                     // Five good lines, then one that is not a record, then nothing.
                     const QList<QByteArray> lines =
                         zam::formatBestLapFile(someRecords()).split('\n');
                     // Keeps the first five lines of the saved file and adds one line that is not
                     // a record.
                     return lines.mid(0, 5).join('\n') + "\nthis is not a record\r\n";
                 },
                 [] {
                     // Expected: slots 1 to 5 as stored, and every slot after them as in a fresh
                     // table, as if the file stopped at the bad line.
                     zam::RecordTable table = zam::RecordTable::fresh();
                     const zam::RecordTable stored = someRecords();
                     for (int slot = 1; slot <= 5; ++slot) {
                         table.besttimes[slot] = stored.besttimes[slot];
                         table.bestnames[slot] = stored.bestnames[slot];
                     }
                     return table;
                 }}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Ranking, MissingFileShowsNoRecordAnywhere)
{
    const Session s = openRanking(folder());

    // With no file, every lap of both modes is 9999999 and every name is empty.
    for (const QStringList &laps : {s.first.laps, s.afterR.laps})
        for (const QString &lap : laps)
            EXPECT_EQ(lap, QStringLiteral("9999999"));
    for (const QStringList &names : {s.first.names, s.afterR.names})
        for (const QString &name : names)
            EXPECT_TRUE(name.isEmpty());
}

TEST_F(Ranking, FixedTextsAPlayerReads)
{
    const auto location = zam::DataLocation::portable(folder());
    // The window is built without exec; the texts and the widths of its labels can be read from it
    // without showing it.
    zam::RankingWindow window(recordsOnFile(folder()), zam::StageSet::builtIn(location));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ザムロク"));
    const struct {
        QString label;
        QString text;
    } texts[] = {
        {QStringLiteral("rankingtitile"), QStringLiteral("ＲＡＮＫＩＮＧ　ＤＡＴＡ")},
        {QStringLiteral("rankingtitlestage1"), QStringLiteral("ＳＴＡＧＥ　１")},
        {QStringLiteral("rankingtitlestage5"), QStringLiteral("ＳＴＡＧＥ　５")},
        {QStringLiteral("rankingtitlestage9"), QStringLiteral("ＳＴＡＧＥ　９")},
        {QStringLiteral("rankingtitlestage10"), QStringLiteral("ＳＴＡＧＥ１０")},
    };
    for (const auto &[label, text] : texts) {
        const auto *shown = window.findChild<QLabel *>(label);
        ASSERT_NE(shown, nullptr) << label.toStdString();
        EXPECT_EQ(shown->text(), text);
        // The text's width in the label's own font must fit inside the label's contents rectangle,
        // or it would be cut off on screen.
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(text), shown->contentsRect().width())
            << label.toStdString() << " is cut off";
    }
    const struct {
        QString button;
        QString text;
        QString toolTip;
    } buttons[] = {
        {QStringLiteral("△L"), QStringLiteral("Ｎ"), QStringLiteral("ノーマルモード表示")},
        {QStringLiteral("△R"), QStringLiteral("Ｒ"), QStringLiteral("リバースモード表示")},
        {QStringLiteral("rankingokbuttomn"), QStringLiteral("ＯＫ"), QStringLiteral("ＯＫ")},
    };
    for (const auto &[name, text, toolTip] : buttons) {
        const auto *button = window.findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        EXPECT_EQ(button->text(), text);
        EXPECT_EQ(button->toolTip(), toolTip);
    }
}

// A set of fewer stages: its rows where the ten have theirs, the others hidden, in both modes.
class RankingOfASmallSet : public Ranking, public ::testing::WithParamInterface<int> {};

TEST_P(RankingOfASmallSet, ListsItsStagesOnlyInTheTenRowsPlaces)
{
    const int count = GetParam();
    const zam::RecordTable table = someRecords(); // records in every slot of the file
    writeFile(zam::formatBestLapFile(table));
    const auto location = zam::DataLocation::portable(folder());
    // StageSet::of can return nothing; the test stops here if it does.
    const auto set = zam::StageSet::of(count, location);
    ASSERT_TRUE(set.has_value());

    const Session s = openRanking(folder(), *set);

    EXPECT_EQ(s.modals, QStringList{QStringLiteral("Form4")});
    // Only the first count rows are compared; readTable still returns mostStages entries, and the
    // hidden rows' texts are not checked.
    EXPECT_EQ(s.first.laps.mid(0, count), lapsOf(table, zam::Mode::Normal).mid(0, count));
    EXPECT_EQ(s.first.names.mid(0, count), namesOf(table, zam::Mode::Normal).mid(0, count));
    EXPECT_EQ(s.afterR.laps.mid(0, count), lapsOf(table, zam::Mode::Reverse).mid(0, count));
    EXPECT_EQ(s.afterR.names.mid(0, count), namesOf(table, zam::Mode::Reverse).mid(0, count));

    // Two windows, one for the small set and one for the built-in set, are built but never shown.
    zam::RankingWindow small(recordsOnFile(folder()), *set);
    zam::RankingWindow ten(recordsOnFile(folder()), zam::StageSet::builtIn(location));
    for (int stage = 1; stage <= zam::StageSet::mostStages; ++stage) {
        for (const QString &row : {QStringLiteral("rankingtitlestage%1"), QStringLiteral("blname%1"), QStringLiteral("rankinglap%1")}) {
            const QString name = row.arg(stage);
            const auto *label = small.findChild<QLabel *>(name);
            const auto *tenLabel = ten.findChild<QLabel *>(name);
            ASSERT_NE(label, nullptr) << name.toStdString();
            ASSERT_NE(tenLabel, nullptr) << name.toStdString();
            // isVisibleTo the window is used because neither window is shown; isVisible would be
            // false for every label.
            EXPECT_EQ(label->isVisibleTo(&small), stage <= count) << name.toStdString();
            EXPECT_TRUE(tenLabel->isVisibleTo(&ten)) << name.toStdString();
            // Each row keeps the place it has in the full ten-row window, whether or not it is
            // hidden.
            EXPECT_EQ(label->geometry(), tenLabel->geometry()) << name.toStdString();
        }
    }
    // The window for the smaller set keeps the full size rather than shrinking.
    EXPECT_EQ(small.size(), ten.size());
}

// Names the two cases OneStage and TwoStages in gtest's output.
INSTANTIATE_TEST_SUITE_P(, RankingOfASmallSet, ::testing::Values(1, 2),
                         [](const auto &test) { return test.param == 1 ? "OneStage" : "TwoStages"; });

TEST_F(Ranking, TitleBarCloseEndsItLikeOk)
{
    const auto location = zam::DataLocation::portable(folder());
    writeFile(zam::formatBestLapFile(someRecords()));
    zam::RankingWindow window(recordsOnFile(folder()), zam::StageSet::builtIn(location));
    // Set before exec, which blocks; the handler closes the window the way its title bar does.
    onNextModal([](QWidget *modal) { modal->close(); });
    // The window's own close is expected to end exec with Accepted, the same result OK gives in
    // openRanking.
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
