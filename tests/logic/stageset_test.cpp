// SPDX-License-Identifier: GPL-3.0-or-later
// Sets of fewer stages than the record file has room for: their slots, and a file that every
// set reads and writes by the same rules.
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/ghost.h"
#include "tests/logic/gamefixture.h"
#include "tests/logic/testfiles.h"

#include <QFile>

using namespace zam;

namespace {

struct SetSlots {
    const char *name;
    int stages;
    QList<int> slots;    // its stages in normal mode, then in reverse
    QList<int> notHeld;  // slots of the file that are none of its stages'
};

void PrintTo(const SetSlots &c, std::ostream *os) { *os << c.name; }

class StageSetSlots : public ::testing::TestWithParam<SetSlots> {};

TEST_P(StageSetSlots, AreItsStagesInBothModesAndNothingElse)
{
    const DataLocation somewhere = DataLocation::portable(QStringLiteral("/nowhere"));
    const auto set = StageSet::of(GetParam().stages, somewhere);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->stageCount(), GetParam().stages);
    EXPECT_EQ(set->recordCount(), GetParam().slots.size());
    EXPECT_EQ(set->slots(), GetParam().slots);
    for (const int slot : GetParam().slots)
        EXPECT_TRUE(set->holdsSlot(slot)) << slot;
    for (const int slot : GetParam().notHeld)
        EXPECT_FALSE(set->holdsSlot(slot)) << slot;
}

INSTANTIATE_TEST_SUITE_P(, StageSetSlots, ::testing::Values(
    SetSlots{"One", 1, {1, 11}, {0, 2, 10, 12, 20, 21}},
    SetSlots{"Two", 2, {1, 2, 11, 12}, {0, 3, 10, 13, 20, 21}},
    SetSlots{"Ten", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {0, 21}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(StageSet, HasOneToTenStages)
{
    const DataLocation somewhere = DataLocation::portable(QStringLiteral("/nowhere"));
    for (const int count : {-1, 0, 11, 20})
        EXPECT_FALSE(StageSet::of(count, somewhere).has_value()) << count;
    for (const int count : {1, 10})
        EXPECT_TRUE(StageSet::of(count, somewhere).has_value()) << count;
}

const QByteArray noRecordLine = "9999999,\"\"\r";

// A game on a set of two stages, its pictures and records where the fixture keeps them.
class TwoStageGame : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        view.game = &played; // the run-end windows close as the player would
        // Only the set's own pictures: showing any other stage would tell the player so.
        for (int stage = 3; stage <= StageSet::mostStages; ++stage)
            pictures.pictures.erase(stage);
    }

    // A record on the stage on screen in reverse mode: from the red end to the blue.
    void clearReverseRun(int ticks)
    {
        played.pressOnMap(goal);
        for (int i = 0; i < ticks; ++i)
            played.tick();
        played.moveOnMap(start);
    }

    void enterName(const QString &name) { ASSERT_FALSE(played.submitName(name).has_value()); }

    Game played{view, pictures, *StageSet::of(2, location)};
};

TEST_F(TwoStageGame, ItsFileKeepsTwentyOneLinesWithNoRecordInTheUnusedSlots)
{
    played.load();
    played.previousStage(); // from the title: its last stage, 2
    played.toggleMode();
    clearReverseRun(7);
    enterName(QStringLiteral("REV"));
    played.nextStage(); // past its last stage: 1
    played.toggleMode();
    clearRun(played, 5);
    enterName(QStringLiteral("NOR"));
    ASSERT_TRUE(played.saveForCommand().has_value());
    EXPECT_TRUE(view.messages.isEmpty()) << view.messages.join(u'\n').toStdString();

    const QByteArray bytes = readAll(data().recordFilePath());
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 22) << "21 lines ended by CR LF";
    EXPECT_EQ(lines[0], "5,\"NOR\"\r");
    EXPECT_EQ(lines[11], "7,\"REV\"\r");
    for (const int slot : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(lines[slot - 1], noRecordLine) << "slot " << slot;
    const BestLapRead read = parseBestLapFile(bytes);
    EXPECT_EQ(read.state, BestLapRead::State::Readable);
    EXPECT_EQ(read.table.besttimes[checkValueSlot], checkValue(read.table)) << "the check covers all twenty";

    // The ten built-in stages read it by the same rules, without a word.
    FakeView again;
    Game ten(again, pictures, location);
    ten.load();
    EXPECT_TRUE(again.messages.isEmpty());
    EXPECT_EQ(ten.state().records.besttimes, read.table.besttimes);
}

TEST_F(TwoStageGame, NeverTouchesTheRecordsOrGhostsOfOtherSlots)
{
    // A file written by the ten: records beyond the two stages, each with its ghost, and a ghost
    // file that belongs to no record at all.
    RecordTable table = RecordTable::fresh();
    const QList<int> others{3, 10, 13, 20};
    for (const int slot : others) {
        table.besttimes[slot] = 100 + slot;
        table.bestnames[slot] = QStringLiteral("T%1").arg(slot);
    }
    table.besttimes[checkValueSlot] = checkValue(table);
    ASSERT_TRUE(saveBestLapFile(data().recordFilePath(), table));
    std::map<int, QByteArray> ghostFiles;
    for (const int slot : others)
        ghostFiles[slot] = formatGhostFile(slot, Ghost{table.besttimes[slot], table.bestnames[slot], {{0, start}}});
    ghostFiles[5] = formatGhostFile(5, Ghost{42, QStringLiteral("OLD"), {{0, start}}});
    for (const auto &[slot, bytes] : ghostFiles)
        ASSERT_TRUE(writeAll(data().ghostFilePath(slot), bytes));

    played.load();
    EXPECT_TRUE(view.messages.isEmpty());
    for (const int slot : others)
        EXPECT_EQ(played.ghostOf(slot), nullptr) << "slot " << slot << " is no stage of the set";
    played.nextStage();
    clearRun(played, 9);
    enterName(QStringLiteral("NEW"));
    ASSERT_TRUE(played.saveForCommand().has_value());

    const RecordTable saved = readBestLapFile(data().recordFilePath()).table;
    EXPECT_EQ(saved.besttimes[1], 9);
    EXPECT_EQ(saved.besttimes[checkValueSlot], checkValue(saved));
    for (const int slot : others) {
        EXPECT_EQ(saved.besttimes[slot], table.besttimes[slot]) << slot;
        EXPECT_EQ(saved.bestnames[slot], table.bestnames[slot]) << slot;
    }
    for (const auto &[slot, bytes] : ghostFiles)
        EXPECT_EQ(readAll(data().ghostFilePath(slot)), bytes) << "the ghost of slot " << slot;
    EXPECT_TRUE(QFile::exists(data().ghostFilePath(1))) << "its own record's ghost is written";
}

} // namespace
