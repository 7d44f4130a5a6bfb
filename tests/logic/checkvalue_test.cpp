// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/checkvalue.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

using namespace zam;

namespace {

RecordTable played(LapTime offset = 0)
{
    RecordTable t = RecordTable::fresh();
    // Twenty times mixing real laps, empty slots (9999999), 0, 1 and 65536. The offset shifts
    // every real lap but leaves the empty slots as they are.
    const LapTime laps[] = {812, 1520, 0, 2210, 9999999, 4001, 5023, 777, 9999999, 12345,
                            900, 9999999, 3300, 2200, 1, 9999999, 8000, 8001, 65536, 42};
    for (int slot = 1; slot <= recordSlots; ++slot)
        t.besttimes[slot] = laps[slot - 1] == noRecord ? noRecord : laps[slot - 1] + offset;
    return t;
}

struct Edit {
    const char *what;
    std::function<void(RecordTable &)> apply;
};

// Test names in CTest's list read as the case, not as raw bytes.
void PrintTo(const Edit &c, std::ostream *os) { *os << c.what; }

} // namespace

class CheckValueCatches : public ::testing::TestWithParam<Edit> {};

TEST_P(CheckValueCatches, CommonEditsOfTheTimes)
{
    // Each edit is tried on two tables, so a catch does not depend on one particular set of
    // values.
    for (const RecordTable &original : {played(), played(3000)}) {
        RecordTable edited = original;
        GetParam().apply(edited);
        // Stops an edit that changes nothing, such as a swap of two equal times, from passing as
        // caught.
        ASSERT_NE(edited.besttimes, original.besttimes) << "the edit changed nothing";
        EXPECT_NE(checkValue(edited), checkValue(original)) << GetParam().what;
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, CheckValueCatches, ::testing::Values(
    Edit{"one time lowered", [](RecordTable &r) { r.besttimes[7] -= 1; }},
    Edit{"one time set to a small lap", [](RecordTable &r) { r.besttimes[12] = 100; }},
    Edit{"first slot", [](RecordTable &r) { r.besttimes[1] = 5; }},
    Edit{"last slot", [](RecordTable &r) { r.besttimes[20] = 5; }},
    Edit{"two neighbours swapped", [](RecordTable &r) { std::swap(r.besttimes[3], r.besttimes[4]); }},
    Edit{"normal and reverse swapped", [](RecordTable &r) { std::swap(r.besttimes[2], r.besttimes[12]); }},
    Edit{"+k on one slot, -k on another", [](RecordTable &r) { r.besttimes[5] += 1000; r.besttimes[6] -= 1000; }},
    Edit{"+1 and -1 on neighbours", [](RecordTable &r) { r.besttimes[10] += 1; r.besttimes[11] -= 1; }},
    Edit{"negative time", [](RecordTable &r) { r.besttimes[9] = -1; }}));

// Names, the check slot and the check line's name all leave the value unchanged.
TEST(CheckValue, IgnoresNamesAndTheCheckSlot)
{
    RecordTable a = played();
    RecordTable b = a;
    b.bestnames[3] = QStringLiteral("ABC");
    b.besttimes[checkValueSlot] = 12345;
    b.checkLineName = "x";
    EXPECT_EQ(checkValue(a), checkValue(b));
}

// Record files on players' disks carry these values: the combination may never change. The
// figures were worked out apart from the game's code; the extreme times need 32-bit wrapping.
TEST(CheckValue, GivesTheValuesThatFilesOnDiskCarry)
{
    // Builds a fresh table whose time in each slot comes from the given function.
    auto table = [](const std::function<LapTime(int)> &timeOf) {
        RecordTable t = RecordTable::fresh();
        for (int slot = 1; slot <= recordSlots; ++slot)
            t.besttimes[slot] = timeOf(slot);
        return t;
    };
    // The extremes case fills odd slots with INT32_MAX and even slots with INT32_MIN.
    const std::pair<const char *, RecordTable> known[] = {
        {"no records", RecordTable::fresh()},
        {"played", played()},
        {"extremes", table([](int slot) { return slot % 2 ? INT32_MAX : INT32_MIN; })},
        {"all zero", table([](int) { return 0; })},
        {"all minus one", table([](int) { return -1; })},
    };
    // These are in the same order as the tables above.
    const std::int32_t expected[] = {741383638, -1120167199, 1898905451, -754927999, 1324893185};
    for (std::size_t i = 0; i < std::size(known); ++i)
        EXPECT_EQ(checkValue(known[i].second), expected[i]) << known[i].first;
}
