// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost files on the disk, apart from the rules that say which ghost belongs: read at start
// with the clean-up, written only where changed, the first failure given back, stale ones removed.
#include "logic/datalocation.h"
#include "logic/ghost.h"
#include "logic/ghoststore.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zam;

namespace {

// Builds a ghost whose lap is `lap`, held by "ABC", with a second entry keyed at lap + 1 (6 for
// lap 5), so ghosts of different laps never compare equal and each check can tell by equality
// which file a slot's ghost came from.
Ghost ghostOfLap(LapTime lap)
{
    return Ghost{lap, QStringLiteral("ABC"), {{0, {1, 1}}, {lap + 1, {8, 1}}}};
}

// Accepts every slot and ghost, so readAll's own filter drops nothing and only the file checks
// decide what is read.
const GhostStore::Belongs everyGhost = [](int, const Ghost &) { return true; };

// The file's inode: a file written anew gets another one, since a save renames a new file over it.
ino_t inodeOf(const QString &path)
{
    struct stat st {};
    // A failed stat, such as for a missing file, gives 0, so two missing files compare as the same
    // inode.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Each test gets a fresh temporary directory, a portable DataLocation rooted in it and a store
// over the built-in stage set; the members must stay in this order, since location reads dir's
// path and store is built from location.
class GhostFiles : public ::testing::Test {
protected:
    // Stops the test at once if the temporary directory could not be made, as every path below
    // lies inside it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The same path the store uses for the slot, so files are put and checked exactly where the
    // store looks.
    QString file(int slot) const { return location.ghostFilePath(slot); }
    // An ASSERT in a helper returns only from the helper: the failure is recorded but the test
    // body goes on.
    void put(int slot, const QByteArray &bytes) { ASSERT_TRUE(writeAll(file(slot), bytes)); }

    QTemporaryDir dir;
    const DataLocation location = DataLocation::portable(dir.path());
    GhostStore store{StageSet::builtIn(location)};
};

TEST_F(GhostFiles, ReadsEachSlotsGhostAndNothingThatIsNotOne)
{
    put(1, formatGhostFile(1, ghostOfLap(5)));
    // The file is well formed but formatted for slot 3, so its contents do not match the slot it
    // sits in.
    put(2, formatGhostFile(3, ghostOfLap(6)));           // another slot's file
    // Only the first 30 bytes of a valid file, so parsing it fails.
    put(4, formatGhostFile(4, ghostOfLap(7)).left(30));  // cut short
    ASSERT_TRUE(QDir().mkpath(file(6)));                 // a folder in its place
    put(20, formatGhostFile(20, ghostOfLap(9)));

    const SlotGhosts read = store.readAll(GhostStore::Folder::Ours, everyGhost);
    EXPECT_EQ(read[1], ghostOfLap(5));
    EXPECT_EQ(read[20], ghostOfLap(9));
    // Slots 0, 3, 5, 19 and 21 have no file at all; streaming the slot names the one that failed.
    for (int slot : {0, 2, 3, 4, 5, 6, 19, 21})
        EXPECT_EQ(read[slot], std::nullopt) << slot;
}

TEST_F(GhostFiles, KeepsOnlyTheGhostsTheGameSaysBelong)
{
    put(1, formatGhostFile(1, ghostOfLap(5)));
    put(2, formatGhostFile(2, ghostOfLap(6)));
    // Slot 1's file is valid but the predicate refuses it, which shows that readAll applies the
    // filter to each ghost it parses.
    const SlotGhosts read = store.readAll(GhostStore::Folder::Ours, [](int slot, const Ghost &ghost) {
        return slot == 2 && ghost.lap == 6;
    });
    EXPECT_EQ(read[1], std::nullopt);
    EXPECT_EQ(read[2], ghostOfLap(6));
}

TEST_F(GhostFiles, ClearsWhatAKilledSaveLeftOnlyInAFolderOfItsOwn)
{
    put(1, formatGhostFile(1, ghostOfLap(5)));
    // A name the store treats as a save's leftover: the ghost file's path, the save suffix and a
    // random tail; the ".backup" copy beside it must survive.
    const QString leftover = file(1) + QStringLiteral(".zamroku-save-AbC123");
    const QString copy = file(1) + QStringLiteral(".backup");
    ASSERT_TRUE(writeAll(leftover, "half"));
    ASSERT_TRUE(writeAll(copy, "mine"));

    // Reading the shared folder removes nothing; only the pass over our own folder below clears
    // the leftover.
    store.readAll(GhostStore::Folder::Shared, everyGhost);
    EXPECT_TRUE(QFileInfo::exists(leftover)) << "another game may be saving it right now";
    const SlotGhosts read = store.readAll(GhostStore::Folder::Ours, everyGhost);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(read[1], ghostOfLap(5));
}

TEST_F(GhostFiles, WritesOnlyTheGhostsThatChanged)
{
    const Ghost same = ghostOfLap(5);
    Ghost renamed = ghostOfLap(6);
    put(1, formatGhostFile(1, same));
    put(2, formatGhostFile(2, renamed));
    const ino_t sameBefore = inodeOf(file(1));
    const ino_t renamedBefore = inodeOf(file(2));
    // Changed after its file was written, so the file on disk no longer holds this ghost.
    renamed.holder = QStringLiteral("XYZ");
    const Ghost fresh = ghostOfLap(7);

    // Value-initialised, so each slot not set below holds a null pointer, which means no ghost;
    // slot 4 is one of these.
    KeptGhosts kept{};
    kept[1] = &same;
    kept[2] = &renamed;
    kept[3] = &fresh;
    EXPECT_EQ(store.writeChanged(kept), std::nullopt);
    EXPECT_EQ(inodeOf(file(1)), sameBefore) << "a file that holds its ghost is left alone";
    // A new inode shows the file was replaced by a renamed new file rather than left alone.
    EXPECT_NE(inodeOf(file(2)), renamedBefore);
    EXPECT_EQ(readAll(file(2)), formatGhostFile(2, renamed));
    EXPECT_EQ(readAll(file(3)), formatGhostFile(3, fresh));
    EXPECT_FALSE(QFileInfo::exists(file(4))) << "no ghost, no file";
}

TEST_F(GhostFiles, GivesBackTheFirstGhostThatCouldNotBeWrittenAndStillWritesTheOthers)
{
    const Ghost a = ghostOfLap(5);
    const Ghost b = ghostOfLap(6);
    const Ghost c = ghostOfLap(7);
    // A folder with something in it where a file should go cannot be renamed over.
    for (int slot : {3, 7})
        ASSERT_TRUE(QDir().mkpath(file(slot) + QStringLiteral("/in-the-way")));
    KeptGhosts kept{};
    kept[3] = &a;
    kept[5] = &b;
    kept[7] = &c;

    // Slots 3 and 7 both fail; slot 3 is reported because it comes first, and slot 5 between them
    // is still written.
    const auto failure = store.writeChanged(kept);
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->slot, 3);
    EXPECT_EQ(failure->lap, 5);
    EXPECT_EQ(failure->path, file(3));
    EXPECT_FALSE(failure->reason.isEmpty());
    EXPECT_EQ(readAll(file(5)), formatGhostFile(5, b));
}

TEST_F(GhostFiles, RemovesTheFilesOfSlotsThatKeepNoGhost)
{
    const Ghost kept1 = ghostOfLap(5);
    put(1, formatGhostFile(1, kept1));
    put(2, formatGhostFile(2, ghostOfLap(6)));
    // Contents that are not a ghost do not save a file whose slot keeps no ghost.
    put(3, "not a ghost at all");
    ASSERT_TRUE(QDir().mkpath(file(4)));
    KeptGhosts kept{};
    kept[1] = &kept1;

    // Slot 1 is kept; slots 2 and 3 hold files but a null pointer, so both are deleted, while slot
    // 4's folder stays.
    store.removeStale(kept);
    EXPECT_TRUE(QFileInfo(file(1)).isFile());
    EXPECT_FALSE(QFileInfo::exists(file(2)));
    EXPECT_FALSE(QFileInfo::exists(file(3)));
    EXPECT_TRUE(QFileInfo(file(4)).isDir()) << "only files are removed";
}

TEST_F(GhostFiles, ASetOfTwoStagesNeitherReadsWritesNorRemovesTheSlotsItLacks)
{
    // Built from a two-stage set rather than the built-in one, so its slots cover stages 1 and 2
    // only.
    const GhostStore twoStages{*StageSet::of(2, location)};
    // Slots 3 and 13 belong to stage 3, which the set lacks; 2 and 12 are its own.
    for (int slot : {2, 3, 12, 13})
        put(slot, formatGhostFile(slot, ghostOfLap(slot)));

    const SlotGhosts read = twoStages.readAll(GhostStore::Folder::Ours, everyGhost);
    EXPECT_EQ(read[2], ghostOfLap(2));
    EXPECT_EQ(read[12], ghostOfLap(12));
    EXPECT_EQ(read[3], std::nullopt);
    EXPECT_EQ(read[13], std::nullopt);

    const Ghost other = ghostOfLap(99);
    KeptGhosts kept{};
    kept[3] = &other; // not the set's: never written
    // Slot 3's ghost lies outside the set, so nothing is written and no failure is given back.
    EXPECT_EQ(twoStages.writeChanged(kept), std::nullopt);
    twoStages.removeStale(kept);
    EXPECT_FALSE(QFileInfo::exists(file(2)));
    EXPECT_FALSE(QFileInfo::exists(file(12)));
    // Still the lap-3 ghost put before, not the lap-99 one, and not removed either.
    EXPECT_EQ(readAll(file(3)), formatGhostFile(3, ghostOfLap(3)));
    EXPECT_EQ(readAll(file(13)), formatGhostFile(13, ghostOfLap(13)));
}

} // namespace
