// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "tests/logic/gamefixture.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

using namespace zam;

namespace {

// Encodes through Qt's own CP932 codec, so the expected bytes in these tests do not come from the
// formatter under test.
QByteArray cp932(const QString &s)
{
    QStringEncoder encoder("CP932");
    return encoder.encode(s);
}

// A table with records in both modes whose check value comes out negative.
RecordTable playedTable()
{
    // Starts from the fresh table and fills slots 2 and 13 with a time and a name. Slot 1 gets a
    // name here and its time from the search below, so the table holds records in both modes and
    // has names that need the code page, a comma and a quote.
    RecordTable t = RecordTable::fresh();
    t.bestnames[1] = QStringLiteral("ｱｲｳ");
    t.bestnames[2] = QStringLiteral("山田");
    t.bestnames[13] = QStringLiteral("A,\"");
    t.besttimes[2] = 1234;
    t.besttimes[13] = 98765;
    // Raises slot 1's lap from 1 until the check value turns negative, so the format test can see
    // the minus sign. If the fresh table already gives a negative value, the body never runs. The
    // loop ends only if some lap makes the value negative.
    for (LapTime lap = 1; checkValue(t) >= 0; ++lap)
        t.besttimes[1] = lap;
    // Stores the value in its own slot so the table reads as intact; checkValue leaves that slot
    // out, so storing it does not change the result.
    t.besttimes[checkValueSlot] = checkValue(t);
    // The check line's name is kept as raw bytes, not text. The save test expects these same three
    // bytes back on the rewritten check line.
    t.checkLineName = QByteArray("\x81\x40\xFF", 3); // not even valid in the code page
    return t;
}

// The one message the view receives when a loaded file fails the check.
const QString cheated = QStringLiteral("不正行為発覚！！！データを書き替えます。");
// The message the view receives each time a save cannot write the record file.
const QString notSaved = QStringLiteral("データを保存できませんでした。");

} // namespace

TEST(BestLapFile, FormatIsTwentyOneCrLfLinesOfTimeAndQuotedName)
{
    const RecordTable t = playedTable();
    const QByteArray bytes = formatBestLapFile(t);
    // Every line ends in CR LF, so splitting on LF leaves a trailing empty piece after the
    // twenty-first line.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 22); // 21 lines and nothing after the last CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 21; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    // Slot N is on line N−1. The time is written in decimal and the name is in quotes, as the code
    // page's bytes.
    EXPECT_EQ(lines[1], QByteArray("1234,\"\x8E\x52\x93\x63\"\r"));
    // Slot 3 has no record: the empty slot is written as 9999999 with an empty quoted name.
    EXPECT_EQ(lines[2], QByteArray("9999999,\"\"\r"));
    // The last line is the check slot. playedTable makes its value negative.
    EXPECT_TRUE(lines[20].startsWith('-')) << "negative check value with a minus";
    // Only the name part of slot 1's line is compared, because its time depends on where the
    // search in playedTable stopped.
    EXPECT_EQ(lines[0].mid(lines[0].indexOf(',')), ",\"" + cp932(QStringLiteral("ｱｲｳ")) + "\"\r");
    // Pins the helper itself, so the comparison above does not check one wrong encoding against
    // another.
    EXPECT_EQ(cp932(QStringLiteral("ｱｲｳ")), QByteArray("\xB1\xB2\xB3"));
}

TEST(BestLapFile, RoundTripIsByteExact)
{
    const QByteArray bytes = formatBestLapFile(playedTable());
    const BestLapRead read = parseBestLapFile(bytes);
    EXPECT_EQ(read.state, BestLapRead::State::Readable);
    EXPECT_EQ(read.table.besttimes, playedTable().besttimes);
    EXPECT_EQ(read.table.bestnames[1], QStringLiteral("ｱｲｳ"));
    // A name holding both a comma and a quote comes back whole, so the quoting does not end the
    // field early.
    EXPECT_EQ(read.table.bestnames[13], QStringLiteral("A,\""));
    // Formatting the parsed table again gives the same bytes, including the raw check-line name.
    EXPECT_EQ(formatBestLapFile(read.table), bytes);
}

struct Damage {
    const char *what;
    std::function<QByteArray(QByteArray)> apply;
    // Names are not covered by the check, so they are expected to survive. Cases that leave no
    // usable line use 0, which compares the unused slot 0 of the two tables.
    int keptNameSlot; // a name that must survive the damage
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const Damage &c, std::ostream *os) { *os << c.what; }

class DamagedFile : public GameFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsTreatedAsAFailedCheck)
{
    // The damaged bytes go to the record path before the game loads, so load() meets them.
    ASSERT_TRUE(writeAll(data().recordFilePath(), GetParam().apply(formatBestLapFile(playedTable()))));
    loadGame();
    // Exactly one message, the failed check, and no other.
    EXPECT_EQ(view.messages, QStringList{cheated});
    // After a failed check every record time is dropped, not only the time that was damaged.
    for (int slot = 1; slot <= recordSlots; ++slot)
        EXPECT_EQ(state().records.besttimes[slot], noRecord) << slot;
    // Names are kept even though the times are wiped.
    EXPECT_EQ(state().records.bestnames[GetParam().keptNameSlot], playedTable().bestnames[GetParam().keptNameSlot]);

    // The next save writes a file that passes the check.
    ASSERT_TRUE(game.saveForCommand().has_value());
    // The count stays at the single load message, so the save added none.
    EXPECT_EQ(view.messages.size(), 1) << "saved without a word";
    // A second game with its own view reads the file that the save just wrote from the same
    // location.
    FakeView again;
    Game next(again, pictures, location);
    again.game = &next;
    next.load();
    // No message, so the rewritten file passes the check.
    EXPECT_TRUE(again.messages.isEmpty());
}

// SwappedTimes uses "X," as a placeholder to exchange two times. Short cuts the file at the first
// empty slot, keeping two lines. TimeTooLarge does not fit 32 bits. NameWithoutQuotes strips the
// quotes from slot 2's name. Binary holds a NUL, a byte above 0x7F and a bare line ending.
INSTANTIATE_TEST_SUITE_P(, DamagedFile, ::testing::Values(
    Damage{"EditedTime", [](QByteArray b) { return b.replace("1234,", "1000,"); }, 2},
    Damage{"SwappedTimes", [](QByteArray b) { return b.replace("1234,", "X,").replace("98765,", "1234,").replace("X,", "98765,"); }, 13},
    Damage{"Short", [](QByteArray b) { return b.left(b.indexOf("9999999")); }, 2},
    Damage{"Empty", [](QByteArray) { return QByteArray(); }, 0},
    Damage{"TimeNotANumber", [](QByteArray b) { return b.replace("1234,", "12a4,"); }, 1},
    Damage{"TimeTooLarge", [](QByteArray b) { return b.replace("1234,", "99999999999,"); }, 13},
    Damage{"NameWithoutQuotes", [](QByteArray b) { return b.replace("1234,\"\x8E\x52\x93\x63\"", "1234,\x8E\x52\x93\x63"); }, 1},
    Damage{"NoComma", [](QByteArray b) { return b.replace("1234,", "1234"); }, 13},
    Damage{"Binary", [](QByteArray) { return QByteArray("\x00\xFF\r\n\x01", 5); }, 0}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

using DataFile = GameFixture;

TEST_F(DataFile, AnIntactFileLoadsSilentlyAndSavesBackByteForByte)
{
    const QString path = data().recordFilePath();
    const QByteArray original = formatBestLapFile(playedTable());
    ASSERT_TRUE(writeAll(path, original));
    loadGame();
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(state().records.besttimes, playedTable().besttimes);
    EXPECT_TRUE(game.saveForCommand().has_value());
    // Saving an unchanged table writes the file back byte for byte, including the check line's raw
    // name.
    EXPECT_EQ(readAll(path), original);

    // A record on the last of the ten, reverse, changes its own line and the check line only.
    game.previousStage();
    // Going back from stage 1 reaches stage 10. In reverse mode the run starts at the goal and
    // ends on the start, and three ticks give a lap of 3.
    game.toggleMode();
    game.pressOnMap(goal);
    for (int i = 0; i < 3; ++i)
        game.tick();
    game.moveOnMap(start);
    submitName(QStringLiteral("TEN"));
    EXPECT_TRUE(game.saveForCommand().has_value());
    RecordTable expected = playedTable();
    expected.besttimes[recordSlot(10, Mode::Reverse)] = 3;
    QList<QByteArray> lines = original.split('\n');
    // Slot N's line is at index N−1, and the new name appears in the quoted field.
    lines[recordSlot(10, Mode::Reverse) - 1] = "3,\"TEN\"\r";
    // The check value is recomputed for the new table, while the check line's original name bytes
    // stay.
    lines[checkValueSlot - 1] = QByteArray::number(checkValue(expected)) + ",\"\x81\x40\xFF\"\r";
    EXPECT_EQ(readAll(path), lines.join('\n'));
    EXPECT_TRUE(view.messages.isEmpty());
}

TEST_F(DataFile, EditedNamesAreAccepted)
{
    // Only slot 2's name bytes change. The times are untouched, so the check still passes.
    ASSERT_TRUE(writeAll(data().recordFilePath(),
                         formatBestLapFile(playedTable()).replace("\x8E\x52\x93\x63", "ZZZ")));
    loadGame();
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(state().records.bestnames[2], QStringLiteral("ZZZ"));
    EXPECT_EQ(state().records.besttimes[2], 1234);
}

TEST_F(DataFile, ANameOutsideTheCodePageLeavesTheTimes)
{
    // A lone byte the code page cannot decode reads as one replacement character. It causes no
    // check failure and no loss of times.
    ASSERT_TRUE(writeAll(data().recordFilePath(),
                         formatBestLapFile(playedTable()).replace("\x8E\x52\x93\x63", QByteArray("\x81", 1))));
    loadGame();
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(state().records.bestnames[2], QString(QChar::ReplacementCharacter));
    EXPECT_EQ(state().records.besttimes, playedTable().besttimes);
}

TEST_F(DataFile, MissingFolderStartsFreshAndTheNextSaveCreatesIt)
{
    // There is no record file or folder: the table starts fresh and no message is shown.
    loadGame();
    EXPECT_TRUE(view.messages.isEmpty());
    for (int slot = 1; slot <= recordSlots; ++slot)
        EXPECT_EQ(state().records.besttimes[slot], noRecord);
    EXPECT_TRUE(game.saveForCommand().has_value());
    const BestLapRead read = readBestLapFile(data().recordFilePath());
    EXPECT_EQ(read.state, BestLapRead::State::Readable);
    // The created file carries a check value that matches its own times.
    EXPECT_EQ(read.table.besttimes[checkValueSlot], checkValue(read.table));
}

TEST_F(DataFile, RecordsReachTheFileOnlyThroughASave)
{
    const QString path = data().recordFilePath();
    toStageOne();
    clearRun(77);
    submitName(QStringLiteral("ｻﾞﾑ"));
    // A finished run and a submitted name only change the table in memory. Nothing is written
    // until saveForCommand.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(game.saveForCommand().has_value());
    const BestLapRead read = readBestLapFile(path);
    EXPECT_EQ(read.table.besttimes[1], 77);
    EXPECT_EQ(read.table.bestnames[1], QStringLiteral("ｻﾞﾑ"));
}

TEST_F(DataFile, ASaveIntoAnUnusableFolderTellsThePlayerAndPlayGoesOn)
{
    // zam-data is a plain file, so neither the folder nor the file can be made.
    ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("zam-data")), "not a folder"));
    toStageOne();
    clearRun(12);
    submitName(QStringLiteral("ABC"));

    // Each call tries the save again, and each failure brings its own message, as the count of two
    // below shows.
    EXPECT_TRUE(game.saveForCommand().has_value()) << "the ranking still opens";
    EXPECT_TRUE(game.saveForCommand().has_value()) << "the quit question is still asked";
    ASSERT_EQ(view.messages.size(), 2);
    for (qsizetype i = 0; i < view.messages.size(); ++i) {
        EXPECT_EQ(view.messages[i], notSaved);
        // The details of each message name the record file.
        EXPECT_TRUE(view.messageDetails[i].contains(QStringLiteral("besttimedata.dat"))) << "names the file";
    }
    EXPECT_EQ(state().records.besttimes[1], 12) << "the table in memory is kept";
    // The plain file that blocked the folder is left unchanged.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("zam-data"))), QByteArray("not a folder"));
}

TEST_F(DataFile, AFailedWriteLeavesTheOldFileAsItWas)
{
    const QString path = data().recordFilePath();
    const QByteArray original = formatBestLapFile(playedTable());
    ASSERT_TRUE(writeAll(path, original));
    loadGame();
    game.previousStage(); // stage 10 has no record yet
    clearRun(3);
    submitName(QStringLiteral("NEW"));

    std::optional<RecordTable> shown;
    {
        // The limit is scoped to this block, so the save after the block has room again.
        FileSizeLimit limit(40); // the new file needs more than 200 bytes
        shown = game.saveForCommand();
    }
    ASSERT_TRUE(shown.has_value()) << "the ranking still opens";
    // The table handed back for the ranking is the one still on disk, without the new stage-10
    // record.
    EXPECT_EQ(shown->besttimes[10], noRecord) << "and shows the file as it stayed";
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_EQ(view.messages[0], notSaved);
    // The details begin with the file's native path and then a newline before the reason.
    EXPECT_TRUE(view.messageDetails[0].startsWith(QDir::toNativeSeparators(path) + u'\n'))
        << view.unfolded(0).toStdString();
    EXPECT_EQ(readAll(path), original);
    // The folder holds only the record file afterwards.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"besttimedata.dat"})
        << "no temporary file left behind";

    // The record that failed to save stayed in memory, so the next save writes it with no new
    // message.
    shown = game.saveForCommand();
    EXPECT_EQ(view.messages.size(), 1) << "once there is room again the save goes through";
    EXPECT_EQ(shown->besttimes[10], 3);
    EXPECT_EQ(readBestLapFile(path).table.besttimes[10], 3);
}
