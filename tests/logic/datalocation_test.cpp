// SPDX-License-Identifier: GPL-3.0-or-later
// Where an installed and a portable game find their stage pictures and records, on folders
// made for each case: a program folder, an install prefix, the player's and the system's data
// folders (XDG_DATA_HOME, XDG_DATA_DIRS).
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/playerfolders.h"
#include "logic/stageset.h"
#include "tests/logic/fakeview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include <pwd.h>
#include <unistd.h>

using namespace zam;

namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    // Remembers whether the variable was set at all, so the destructor can unset it instead of
    // leaving it set to an empty value.
    ScopedEnv(const char *name, const std::optional<QString> &value)
        : name_(name)
        , old_(qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    // A copy would restore the old value twice, so copying is refused.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    // nullopt unsets the variable. A value is stored in the local 8-bit encoding.
    void set(const std::optional<QString> &value)
    {
        if (value)
            qputenv(name_, value->toLocal8Bit());
        else
            qunsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the object. Every caller here passes a
    // string literal.
    const char *name_;
    std::optional<QString> old_;
};

QString stageFile(int stage) { return QStringLiteral("zam-st%1.bmp").arg(stage); }

// A folder tree under one temporary folder, with XDG_DATA_HOME and XDG_DATA_DIRS pointing into it.
class Folders : public ::testing::Test {
protected:
    // Results are cleaned paths, so they compare equal to the cleaned paths that DataLocation
    // returns.
    QString path(const QString &relative) const { return QDir::cleanPath(root.filePath(relative)); }

    // Makes any missing parent folders and writes the content. A failed assertion ends only this
    // helper, not the test that called it.
    void put(const QString &relative, const QByteArray &content = "picture")
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }

    // A prefix as `cmake --install` leaves it: the program in bin, the game's pictures and the
    // first record file in share/zamroku.
    QString install(const QString &prefix)
    {
        // The returned bin folder is what forProgram receives. The pictures are found from there
        // in the prefix's share/zamroku.
        for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage)
            put(prefix + QStringLiteral("/share/zamroku/") + stageFile(stage));
        // This record file is installed with the pictures, and the tests check that it is never
        // written.
        put(prefix + QStringLiteral("/share/zamroku/besttimedata.dat"), "first");
        put(prefix + QStringLiteral("/bin/zamroku"), "program");
        return path(prefix + QStringLiteral("/bin"));
    }

    // Members are built in declaration order, so the temporary folder exists before the variables
    // below point into it. They are destroyed in reverse, so the variables are restored before the
    // folder goes.
    QTemporaryDir root;
    ScopedEnv home{"HOME", root.filePath(QStringLiteral("home"))};
    ScopedEnv dataHome{"XDG_DATA_HOME", root.filePath(QStringLiteral("home/data"))};
    // Two system folders joined with a colon; system1 comes first.
    ScopedEnv dataDirs{"XDG_DATA_DIRS", root.filePath(QStringLiteral("system1")) + QLatin1Char(':')
                                            + root.filePath(QStringLiteral("system2"))};
};

TEST_F(Folders, AZamDataFolderBesideTheProgramMakesItPortable)
{
    put(QStringLiteral("game/zam-data/zam-st1.bmp"));
    // Pictures elsewhere are not looked at: a portable copy plays what it carries.
    put(QStringLiteral("home/data/zamroku/zam-st2.bmp"));
    // A share/zamroku beside the program is ignored once zam-data exists.
    put(QStringLiteral("game/share/zamroku/zam-st2.bmp"));

    const DataLocation location = DataLocation::forProgram(path(QStringLiteral("game")));
    EXPECT_TRUE(location.isPortable());
    EXPECT_EQ(location.recordFolder(), path(QStringLiteral("game/zam-data")));
    EXPECT_EQ(location.recordFilePath(), path(QStringLiteral("game/zam-data/besttimedata.dat")));
    EXPECT_EQ(location.stagePicturePath(1), path(QStringLiteral("game/zam-data/zam-st1.bmp")));
    EXPECT_EQ(location.stagePicturePath(2), path(QStringLiteral("game/zam-data/zam-st2.bmp")))
        << "a missing picture is named where the portable game looks for it";
    EXPECT_EQ(location.stagePicturePath(10), path(QStringLiteral("game/zam-data/zam-st10.bmp")));
}

// Each records folder holds its own history: the built-in one, and each pack's.
TEST_F(Folders, TheHistoryLivesBesideTheRecordFile)
{
    put(QStringLiteral("game/zam-data/zam-st1.bmp"));
    EXPECT_EQ(DataLocation::forProgram(path(QStringLiteral("game"))).historyFilePath(),
              path(QStringLiteral("game/zam-data/history.sqlite")));
    EXPECT_EQ(DataLocation::pack(path(QStringLiteral("pack")), path(QStringLiteral("home/data/zamroku/packs/pack-0123")))
                  .historyFilePath(),
              path(QStringLiteral("home/data/zamroku/packs/pack-0123/history.sqlite")));
    // An empty records folder gives an empty history path instead of a path relative to somewhere.
    EXPECT_EQ(DataLocation::pack(path(QStringLiteral("pack")), QString()).historyFilePath(), QString())
        << "no records folder, no history anywhere";
}

TEST_F(Folders, AFileNamedZamDataDoesNotMakeItPortable)
{
    // A plain file named zam-data beside the program, inside an otherwise normal install.
    put(QStringLiteral("prefix/bin/zam-data"), "not a folder");
    const QString program = install(QStringLiteral("prefix"));
    EXPECT_FALSE(DataLocation::forProgram(program).isPortable());
}

// Any prefix works: the pictures are found from where the program is.
struct PrefixCase {
    const char *name;
    const char *prefix; // relative to the temporary root
};

void PrintTo(const PrefixCase &c, std::ostream *os) { *os << c.name; }

class Prefix : public Folders, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(Prefix, PicturesBesideTheProgramRecordsInThePlayersDataFolder)
{
    const QString prefix = QString::fromUtf8(GetParam().prefix);
    const QString program = install(prefix);
    const DataLocation location = DataLocation::forProgram(program);
    EXPECT_FALSE(location.isPortable());
    for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage) {
        // Every picture comes from the prefix's share/zamroku, found relative to the bin folder.
        EXPECT_EQ(location.stagePicturePath(stage),
                  path(prefix + QStringLiteral("/share/zamroku/") + stageFile(stage)));
    }
    // Literally zamroku, though the application calls itself ザムロク.
    EXPECT_EQ(location.recordFolder(), path(QStringLiteral("home/data/zamroku")));
    EXPECT_EQ(location.recordFilePath(), path(QStringLiteral("home/data/zamroku/besttimedata.dat")));
}

// The cases cover a usual prefix, one whose path holds a space, and a deep one.
INSTANTIATE_TEST_SUITE_P(, Prefix, ::testing::Values(
    PrefixCase{"System", "usr"},
    PrefixCase{"FolderWithASpace", "opt/zam game"},
    PrefixCase{"Deep", "a/b/c/d"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A picture there would be played under the records and ghosts set on the shipped one.
TEST_F(Folders, APictureInThePlayersFolderNeverTakesThePlaceOfTheInstalledOne)
{
    const QString program = install(QStringLiteral("usr"));
    put(QStringLiteral("home/data/zamroku/zam-st3.bmp"), "the player's own");
    const DataLocation location = DataLocation::forProgram(program);
    EXPECT_EQ(location.stagePicturePath(3), path(QStringLiteral("usr/share/zamroku/zam-st3.bmp")));
    // The player's data folder is not among the picture folders at all, not merely ranked after
    // the installed one.
    EXPECT_FALSE(location.pictureFolders().contains(path(QStringLiteral("home/data/zamroku"))));
}

TEST_F(Folders, ThePlayersFolderDefaultsToLocalShareInTheHome)
{
    // The nested variable unsets XDG_DATA_HOME for this test. Its destructor puts back the
    // fixture's value, and the fixture then restores the original.
    ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
    const QString program = install(QStringLiteral("usr"));
    put(QStringLiteral("home/.local/share/zamroku/zam-st5.bmp"), "the player's own");
    const DataLocation location = DataLocation::forProgram(program);
    EXPECT_EQ(location.recordFilePath(), path(QStringLiteral("home/.local/share/zamroku/besttimedata.dat")));
    // The player's picture in the home folder is passed over for the installed one.
    EXPECT_EQ(location.stagePicturePath(5), path(QStringLiteral("usr/share/zamroku/zam-st5.bmp")));
}

// Relative paths in the base-directory variables are ignored, as the XDG rules say: followed,
// they would put the records under whatever folder the game was started from.
class RelativeFolders : public Folders {
protected:
    void SetUp() override
    {
        // The current folder becomes startedhere, so any relative path that was followed would
        // land under it.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("startedhere"))));
        ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("startedhere"))));
    }
    void TearDown() override { QDir::setCurrent(before); }

    // Captured when the fixture is built, before SetUp changes the current folder, so TearDown can
    // return to it.
    QString before = QDir::currentPath();
};

TEST_F(RelativeFolders, ARelativeXdgDataHomeIsIgnored)
{
    ScopedEnv relative("XDG_DATA_HOME", QStringLiteral("data"));
    // The relative entry "share" is dropped and the absolute system1 entry is kept.
    ScopedEnv relativeDirs("XDG_DATA_DIRS", QStringLiteral("share:") + path(QStringLiteral("system1")));
    const DataLocation location = DataLocation::forProgram(install(QStringLiteral("usr")));
    // With the relative XDG_DATA_HOME ignored, the records fall back to .local/share under HOME.
    EXPECT_EQ(location.recordFilePath(), path(QStringLiteral("home/.local/share/zamroku/besttimedata.dat")));
    for (const QString &folder : location.pictureFolders())
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    EXPECT_TRUE(location.pictureFolders().contains(path(QStringLiteral("system1/zamroku"))));
    EXPECT_EQ(playerDataFolder(), path(QStringLiteral("home/.local/share")));
}

TEST_F(RelativeFolders, ARelativeXdgConfigHomeIsIgnored)
{
    ScopedEnv relative("XDG_CONFIG_HOME", QStringLiteral("config"));
    // A relative XDG_CONFIG_HOME falls back to .config under HOME.
    EXPECT_EQ(playerConfigFolder(), path(QStringLiteral("home/.config")));
    EXPECT_EQ(settingsFilePath(), path(QStringLiteral("home/.config/zamroku/zamroku.conf")));
    // Set after the relative value, an absolute XDG_CONFIG_HOME is honoured. The two objects
    // restore in reverse order.
    ScopedEnv absolute("XDG_CONFIG_HOME", path(QStringLiteral("elsewhere")));
    EXPECT_EQ(settingsFilePath(), path(QStringLiteral("elsewhere/zamroku/zamroku.conf")));
}

// A relative HOME is no home: the one the password database gives the user takes its place.
TEST_F(RelativeFolders, ARelativeHomeFallsBackToThePasswordDatabasesHome)
{
    ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnv noConfigHome("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv relative("HOME", QStringLiteral("home"));
    // The user's home is looked up the same way the game is expected to fall back, by the real
    // user id.
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const QString userHome = QDir::cleanPath(QFile::decodeName(user->pw_dir));
    // Guards the test's own footing: the expected paths below need an absolute home.
    ASSERT_TRUE(QDir::isAbsolutePath(userHome));

    const DataLocation location = DataLocation::forProgram(install(QStringLiteral("usr")));
    EXPECT_EQ(location.recordFolder(), userHome + QStringLiteral("/.local/share/zamroku"));
    EXPECT_EQ(settingsFilePath(), userHome + QStringLiteral("/.config/zamroku/zamroku.conf"));
    // Nothing lands under the folder the game was started from.
    EXPECT_FALSE(location.recordFolder().startsWith(path(QStringLiteral("startedhere"))));
}

TEST_F(Folders, InstalledInTheHomeThePicturesAndTheRecordsShareAFolder)
{
    ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
    // Installed into home/.local, the prefix's share/zamroku is the same folder as the player's
    // data folder.
    const QString program = install(QStringLiteral("home/.local"));
    const DataLocation location = DataLocation::forProgram(program);
    EXPECT_FALSE(location.isPortable());
    EXPECT_EQ(location.recordFilePath(), path(QStringLiteral("home/.local/share/zamroku/besttimedata.dat")));
    EXPECT_EQ(location.stagePicturePath(7), path(QStringLiteral("home/.local/share/zamroku/zam-st7.bmp")));
    // The shared folder appears once in the list of picture folders, not twice.
    EXPECT_EQ(location.pictureFolders().count(path(QStringLiteral("home/.local/share/zamroku"))), 1)
        << "each folder is looked at once";
}

TEST_F(Folders, TheSystemDataFoldersComeAfterTheProgramsOwn)
{
    // No install() here: the prefix holds only the program and stage 1's picture.
    put(QStringLiteral("prefix/bin/zamroku"), "program");
    put(QStringLiteral("prefix/share/zamroku/zam-st1.bmp"));
    put(QStringLiteral("system1/zamroku/zam-st1.bmp"));
    put(QStringLiteral("system2/zamroku/zam-st2.bmp"));
    put(QStringLiteral("system1/zamroku/zam-st3.bmp"));
    put(QStringLiteral("system2/zamroku/zam-st3.bmp"));
    const DataLocation location = DataLocation::forProgram(path(QStringLiteral("prefix/bin")));
    EXPECT_EQ(location.stagePicturePath(1), path(QStringLiteral("prefix/share/zamroku/zam-st1.bmp")));
    // Stage 2 exists only in system2, so the search goes past system1.
    EXPECT_EQ(location.stagePicturePath(2), path(QStringLiteral("system2/zamroku/zam-st2.bmp")));
    // Stage 3 is in both system folders, and system1 wins because it is listed first.
    EXPECT_EQ(location.stagePicturePath(3), path(QStringLiteral("system1/zamroku/zam-st3.bmp")))
        << "XDG_DATA_DIRS in its own order";
    EXPECT_EQ(location.stagePicturePath(4), path(QStringLiteral("prefix/share/zamroku/zam-st4.bmp")))
        << "a picture found nowhere is named where the program's own copy belongs";
}

TEST_F(Folders, AFolderWhereAPictureShouldBeIsNotAPicture)
{
    const QString program = install(QStringLiteral("usr"));
    // A folder, not a file, bearing a picture's name in the player's folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("home/data/zamroku/zam-st6.bmp"))));
    EXPECT_EQ(DataLocation::forProgram(program).stagePicturePath(6),
              path(QStringLiteral("usr/share/zamroku/zam-st6.bmp")));
}

// The game reads and writes its records where the location says, in both layouts.
struct Layout {
    const char *name;
    bool portable;
    const char *recordFile; // relative to the temporary root
};

void PrintTo(const Layout &l, std::ostream *os) { *os << l.name; }

class Records : public Folders, public ::testing::WithParamInterface<Layout> {
protected:
    DataLocation location()
    {
        // The portable layout needs only one picture inside zam-data to count as portable.
        if (GetParam().portable) {
            put(QStringLiteral("game/zam-data/zam-st1.bmp"));
            return DataLocation::forProgram(path(QStringLiteral("game")));
        }
        return DataLocation::forProgram(install(QStringLiteral("usr")));
    }
};

TEST_P(Records, AnExistingRecordIsReadAndTheSaveGoesBackToTheSameFile)
{
    const DataLocation where = location();
    ASSERT_EQ(where.isPortable(), GetParam().portable);
    const QString file = path(QString::fromUtf8(GetParam().recordFile));
    ASSERT_EQ(where.recordFilePath(), file);

    RecordTable table = RecordTable::fresh();
    table.besttimes[recordSlot(2, Mode::Reverse)] = 4321;
    table.bestnames[recordSlot(2, Mode::Reverse)] = QStringLiteral("ｻﾞﾑ");
    // Storing the check value makes the file pass when it is loaded.
    table.besttimes[checkValueSlot] = checkValue(table);
    ASSERT_TRUE(saveBestLapFile(file, table));

    FakeView view;
    TextStagePictures pictures;
    // The only picture given is picture 0, which is all that load() needs here.
    pictures.pictures[0] = zam::test::textPicture({"#"});
    Game game(view, pictures, where);
    view.game = &game;
    game.load();
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(game.state().records.besttimes[recordSlot(2, Mode::Reverse)], 4321);
    EXPECT_EQ(game.state().records.bestnames[recordSlot(2, Mode::Reverse)], QStringLiteral("ｻﾞﾑ"));

    // The file is removed so the save has to create it again at the same path.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(game.saveForCommand().has_value());
    EXPECT_TRUE(view.messages.isEmpty()) << "saved without a word";
    const BestLapRead read = readBestLapFile(file);
    EXPECT_EQ(read.state, BestLapRead::State::Readable);
    EXPECT_EQ(read.table.besttimes[recordSlot(2, Mode::Reverse)], 4321);
}

TEST_P(Records, TheFirstStartIsAFreshTableAndTheFirstSaveMakesTheFolder)
{
    const DataLocation where = location();
    const QString file = path(QString::fromUtf8(GetParam().recordFile));
    // Nothing exists yet. In the installed layout not even the records folder exists.
    ASSERT_FALSE(QFileInfo::exists(file));
    if (!GetParam().portable) {
        ASSERT_FALSE(QFileInfo::exists(path(QStringLiteral("home/data/zamroku"))));
    }

    FakeView view;
    TextStagePictures pictures;
    pictures.pictures[0] = zam::test::textPicture({"#"});
    Game game(view, pictures, where);
    view.game = &game;
    game.load();
    EXPECT_TRUE(view.messages.isEmpty());
    for (int slot = 1; slot <= recordSlots; ++slot)
        EXPECT_EQ(game.state().records.besttimes[slot], noRecord) << slot;
    EXPECT_TRUE(game.saveForCommand().has_value());
    EXPECT_TRUE(view.messages.isEmpty()) << "saved without a word";
    EXPECT_EQ(readBestLapFile(file).state, BestLapRead::State::Readable);
    if (!GetParam().portable) {
        // The record file shipped in the prefix still holds the "first" content that install()
        // wrote.
        QFile shipped(path(QStringLiteral("usr/share/zamroku/besttimedata.dat")));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        EXPECT_EQ(shipped.readAll(), QByteArray("first")) << "the installed file is never written";
    }
}

INSTANTIATE_TEST_SUITE_P(, Records, ::testing::Values(
    Layout{"Portable", true, "game/zam-data/besttimedata.dat"},
    Layout{"Installed", false, "home/data/zamroku/besttimedata.dat"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Where the data live is held once, by whoever holds the game; the game, its stage sets and so its
// ghost files refer to that one location and cannot be handed a copy of their own.
TEST(OneLocation, TheGameAndItsStageSetsReferToTheLocationTheyAreGiven)
{
    // An rvalue DataLocation is refused, so a temporary can never be bound as the game's location.
    EXPECT_TRUE((std::is_constructible_v<Game, GameView &, StagePictureSource &, const DataLocation &>));
    EXPECT_FALSE((std::is_constructible_v<Game, GameView &, StagePictureSource &, DataLocation>));
    const DataLocation held = DataLocation::portable(QStringLiteral("/held"));
    // The same address shows that the stage set refers to the given location and holds no copy of
    // it.
    EXPECT_EQ(&StageSet::builtIn(held).location(), &held);
    // A numbered stage set refers to that same held location.
    EXPECT_EQ(&StageSet::of(3, held)->location(), &held);
}

} // namespace
