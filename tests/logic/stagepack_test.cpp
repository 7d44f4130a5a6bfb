// SPDX-License-Identifier: GPL-3.0-or-later
// Stage packs: which pictures a folder holds, what its pack.ini says, the medals, and where each
// pack keeps its records.
#include "logic/game.h"
#include "logic/packs/medal.h"
#include "logic/packs/packinfo.h"
#include "logic/packs/packtable.h"
#include "logic/packs/stagepack.h"
#include "logic/stageset.h"
#include "tests/logic/fakeview.h"
#include "tests/logic/testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zam;

namespace {

// Each test gets its own temporary folder. picture() writes one stage's bytes at the path a pack
// uses for that stage, opened() fails the test on a refusal, and refusalOf() returns the reason,
// or a null string when the folder opens.
class PackFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString folder(const QString &name) const { return dir.filePath(name); }
    void picture(const QString &pack, int stage, const QByteArray &bytes = "picture")
    {
        ASSERT_TRUE(writeAll(packPicturePath(folder(pack), stage), bytes));
    }
    StagePack opened(const QString &pack)
    {
        auto result = openStagePack(folder(pack));
        if (const auto *refusal = std::get_if<StagePackRefusal>(&result)) {
            ADD_FAILURE() << refusal->reason.toStdString();
            // On a refusal, a default StagePack is returned so the caller can carry on after the
            // failure is recorded.
            return {};
        }
        return std::get<StagePack>(result);
    }
    QString refusalOf(const QString &pack)
    {
        const auto result = openStagePack(folder(pack));
        const auto *refusal = std::get_if<StagePackRefusal>(&result);
        return refusal ? refusal->reason : QString();
    }

    QTemporaryDir dir;
};

// Stages are counted from 1 up to the first missing number, so a folder holding 1, 2 and 4 counts
// 2. The count is capped at 10: a folder with eleven pictures counts ten.
TEST_F(PackFolder, HoldsTheStagesNumberedFromOneWithoutAGap)
{
    for (int stage : {1, 2, 4})
        picture(QStringLiteral("mine"), stage);
    const StagePack pack = opened(QStringLiteral("mine"));
    EXPECT_EQ(pack.stageCount, 2) << "stage 4 lies beyond the gap";
    EXPECT_EQ(pack.folder, QDir::cleanPath(folder(QStringLiteral("mine"))));

    for (int stage = 1; stage <= 11; ++stage)
        picture(QStringLiteral("many"), stage);
    EXPECT_EQ(opened(QStringLiteral("many")).stageCount, 10) << "the record file has room for ten";
}

// Five cases must each be refused with a reason: a missing folder, an empty one, a plain file, a
// folder in place of stage 1's picture, and a FIFO in its place.
TEST_F(PackFolder, RefusesWhatIsNoPackWithAReason)
{
    ASSERT_TRUE(QDir().mkpath(folder(QStringLiteral("empty"))));
    ASSERT_TRUE(writeAll(folder(QStringLiteral("afile")), "x"));
    ASSERT_TRUE(QDir().mkpath(packPicturePath(folder(QStringLiteral("foldered")), 1)));
    ASSERT_TRUE(QDir().mkpath(folder(QStringLiteral("fifo"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(packPicturePath(folder(QStringLiteral("fifo")), 1)).constData(), 0600), 0);

    for (const char *name : {"missing", "empty", "afile", "foldered", "fifo"})
        EXPECT_FALSE(refusalOf(QString::fromLatin1(name)).isEmpty()) << name;
}

TEST_F(PackFolder, ItsRecordsFolderFollowsThePicturesAndIsASafeName)
{
    picture(QStringLiteral("a"), 1, "one");
    picture(QStringLiteral("b"), 1, "one");
    picture(QStringLiteral("odd name; 日本 (1)"), 1, "one");
    const QString a = opened(QStringLiteral("a")).recordsName;
    const QString b = opened(QStringLiteral("b")).recordsName;
    // The part after the last '-' is the same for both folders, since both hold the same picture
    // bytes.
    EXPECT_EQ(a.section(u'-', -1), b.section(u'-', -1)) << "the same pictures";
    EXPECT_NE(a, b) << "the folder's name is part of it";

    // Changing a picture's bytes or adding a stage changes the records name, so the records
    // already kept for the old pictures are not reused.
    picture(QStringLiteral("a"), 1, "one, painted over");
    EXPECT_NE(opened(QStringLiteral("a")).recordsName, a) << "a changed picture starts afresh";
    picture(QStringLiteral("a"), 1, "one");
    picture(QStringLiteral("a"), 2, "two");
    EXPECT_NE(opened(QStringLiteral("a")).recordsName, a) << "so does a stage added";

    // A folder name with spaces, punctuation and non-ASCII letters still gives a records name made
    // only of ASCII letters, digits, '-' and '_'.
    const QString odd = opened(QStringLiteral("odd name; 日本 (1)")).recordsName;
    for (const QChar c : odd)
        EXPECT_TRUE((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_') << odd.toStdString();
}

TEST_F(PackFolder, ItsInfoIsWrittenAndReadBack)
{
    picture(QStringLiteral("p"), 1);
    PackInfo info;
    info.title = QStringLiteral("ぐるぐる＝コース; [1]");
    info.author = QStringLiteral("ｻﾞﾑ");
    info.setAuthorTime(1, Mode::Normal, 1234);
    info.pictureDigests[1] = packPictureDigest("picture");
    info.setAuthorTime(10, Mode::Reverse, 99);
    info.pictureDigests[10] = packPictureDigest("stage ten");
    // writePackInfo returns a null string on success.
    ASSERT_TRUE(writePackInfo(folder(QStringLiteral("p")), info).isNull());
    EXPECT_EQ(readPackInfo(folder(QStringLiteral("p"))).info, info) << "pack.ini as written";
    const StagePack pack = opened(QStringLiteral("p"));
    PackInfo played = info;
    // The pack has only one picture, so opening it drops stage 10's author time. Stage 10's
    // picture digest stays as written.
    played.authorTimes[recordSlot(10, Mode::Reverse)].reset(); // the pack has no tenth picture
    EXPECT_EQ(pack.info, played);
    EXPECT_TRUE(pack.infoFailure.isNull());
}

// ---- an author time counts only on the picture it was set on ----

struct TimeAndPicture {
    const char *what;
    QString digest; // what pack.ini names
    bool counts;
};

void PrintTo(const TimeAndPicture &c, std::ostream *os) { *os << c.what; }

class AuthorTimes : public ::testing::TestWithParam<TimeAndPicture> {};

TEST_P(AuthorTimes, CountOnlyOnThePictureTheyName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeAll(packPicturePath(dir.path(), 1), "the picture played"));
    // The pack.ini gives times for both modes of stage 1. A picture= line is added only when the
    // case gives a digest.
    ASSERT_TRUE(writeAll(packInfoPath(dir.path()),
                         "[stage1]\nnormal=1234\nreverse=2345\n" + (GetParam().digest.isNull() ? QByteArray()
                                                                     : "picture=" + GetParam().digest.toLatin1() + '\n')));
    const auto opened = openStagePack(dir.path());
    ASSERT_TRUE(std::holds_alternative<StagePack>(opened));
    const PackInfo &info = std::get<StagePack>(opened).info;
    EXPECT_EQ(info.authorTime(1, Mode::Normal), GetParam().counts ? std::optional<LapTime>(1234) : std::nullopt);
    EXPECT_EQ(info.authorTime(1, Mode::Reverse), GetParam().counts ? std::optional<LapTime>(2345) : std::nullopt);
}

// The digest is compared without regard to case. A 16-digit hex value typed by hand counts as
// well. A missing digest, a value that is not a digest, the digest of different bytes, and the
// full 64-digit SHA-256 all leave the times uncounted.
INSTANTIATE_TEST_SUITE_P(, AuthorTimes, ::testing::Values(
    TimeAndPicture{"ThePicturePlayed", packPictureDigest("the picture played"), true},
    TimeAndPicture{"InCapitals", packPictureDigest("the picture played").toUpper(), true},
    // What sha256sum says of the file, by hand.
    TimeAndPicture{"AsSha256sumSaysIt", QStringLiteral("433fdaf25e827939"), true},
    TimeAndPicture{"AnotherPicture", packPictureDigest("the picture before"), false},
    TimeAndPicture{"NoPictureNamed", QString(), false},
    TimeAndPicture{"NoDigest", QStringLiteral("yes"), false},
    TimeAndPicture{"TheWholeSha256", QString::fromLatin1(QCryptographicHash::hash("the picture played", QCryptographicHash::Sha256).toHex()), false}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// Opening the pack deletes only files named as a pack file, followed by ".zamroku-save-" and
// exactly six characters. The rest are kept: files not named as a pack file, a five-character
// suffix, and a stage number past ten.
TEST_F(PackFolder, OpeningItRemovesWhatAKilledSaveLeftAndNothingElse)
{
    picture(QStringLiteral("p"), 1);
    const QDir pack(folder(QStringLiteral("p")));
    const QStringList leftovers{"zam-st1.bmp.zamroku-save-AbC123", "zam-st10.bmp.zamroku-save-Zz9876",
                                "stage01.course.zamroku-save-q1w2e3", "pack.ini.zamroku-save-XYZ000"};
    const QStringList others{"zam-st1.bmp", "zam-st1.bmp.bak", "notes.txt.zamroku-save-AbC123",
                             "zam-st1.bmp.zamroku-save-AbC12", "stage11.course.zamroku-save-AbC123"};
    for (const QStringList &names : {leftovers, others})
        for (const QString &name : names)
            ASSERT_TRUE(writeAll(pack.filePath(name), "x"));
    opened(QStringLiteral("p"));
    QStringList expected = others;
    expected.sort();
    // The remaining files are compared as a sorted list, hidden files included, so the check would
    // also catch a leftover that was deleted only in part.
    EXPECT_EQ(pack.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

TEST_F(PackFolder, APackInfoThatCannotBeUsedLeavesThePackPlayable)
{
    picture(QStringLiteral("p"), 1);
    const QString ini = packInfoPath(folder(QStringLiteral("p")));
    // A negative time, a non-numeric time and a time too large to be a lap are each dropped,
    // leaving the info empty without any failure.
    ASSERT_TRUE(writeAll(ini, "[stage1]\nnormal=-5\nreverse=abc\n[stage2]\nnormal=99999999\n"));
    StagePack pack = opened(QStringLiteral("p"));
    EXPECT_EQ(pack.info, PackInfo{}) << "no time that is no lap";

    // A 100 KiB pack.ini filled with 'x' sets infoFailure, but the pack still opens with its one
    // stage.
    ASSERT_TRUE(writeAll(ini, QByteArray(100 * 1024, 'x')));
    pack = opened(QStringLiteral("p"));
    EXPECT_EQ(pack.stageCount, 1);
    EXPECT_FALSE(pack.infoFailure.isEmpty());
}

struct MedalCase {
    LapTime lap;
    std::optional<LapTime> author;
    Medal medal;
};

// With an author time of 100: a lap of up to 100 earns Author, up to 120 Gold, up to 150 Silver
// and up to 200 Bronze, and anything over 200 earns none. There is no medal without an author
// time, or for noRecord.
TEST(Medals, AreFixedMultiplesOfTheAuthorsTime)
{
    const MedalCase cases[] = {
        {100, 100, Medal::Author}, {99, 100, Medal::Author},  {101, 100, Medal::Gold},
        {120, 100, Medal::Gold},   {121, 100, Medal::Silver}, {150, 100, Medal::Silver},
        {151, 100, Medal::Bronze}, {200, 100, Medal::Bronze}, {201, 100, Medal::None},
        {50, std::nullopt, Medal::None}, {noRecord, 100, Medal::None},
    };
    for (const MedalCase &c : cases)
        EXPECT_EQ(medalFor(c.lap, c.author), c.medal) << c.lap << " against " << c.author.value_or(-1);
}

// Two packs played one after the other keep their records apart, and apart from the built-in
// stages' file.
TEST_F(PackFolder, EachPackKeepsItsOwnRecords)
{
    TextStagePictures pictures;
    pictures.pictures[0] = test::textPicture({"#####", "#s.##", "#####"});
    pictures.pictures[1] = test::textPicture({"######", "#s..g#", "######"});
    const DataLocation builtIn = DataLocation::portable(folder(QStringLiteral("game")));
    ASSERT_TRUE(writeAll(builtIn.recordFilePath(), "the built-in records"));

    // Plays stage 1 of a one-stage set at `where`: press start at (1,1), tick `ticks` times, move
    // to the goal at (4,1), then submit the name and save. submitName returns an empty optional on
    // success.
    const auto playAndName = [&](const DataLocation &where, int ticks, const QString &name) {
        FakeView view;
        Game game(view, pictures, *StageSet::of(1, where));
        view.game = &game;
        game.load();
        game.nextStage();
        game.pressOnMap({1, 1});
        for (int i = 0; i < ticks; ++i)
            game.tick();
        game.moveOnMap({4, 1});
        ASSERT_FALSE(game.submitName(name).has_value());
        ASSERT_TRUE(game.saveForCommand().has_value());
    };
    const QString packs = QDir(builtIn.recordFolder()).filePath(QStringLiteral("packs"));
    const DataLocation first = DataLocation::pack(folder(QStringLiteral("one")), packs + QStringLiteral("/one-1"));
    const DataLocation second = DataLocation::pack(folder(QStringLiteral("two")), packs + QStringLiteral("/two-2"));
    playAndName(first, 5, QStringLiteral("ONE"));
    playAndName(second, 7, QStringLiteral("TWO"));

    // Each record file begins with that pack's lap and quoted name, ending in CRLF. The built-in
    // file keeps its bytes.
    EXPECT_TRUE(readAll(first.recordFilePath()).startsWith("5,\"ONE\"\r\n"));
    EXPECT_TRUE(readAll(second.recordFilePath()).startsWith("7,\"TWO\"\r\n"));
    EXPECT_EQ(readAll(builtIn.recordFilePath()), "the built-in records");
}

} // namespace

namespace {

// Every stage the set holds gets a Normal row, then every stage gets a Reverse row. A Reverse best
// is read from slot stage + 10, so slot 12 is stage 2 reversed. Stage 1's lap of 110 against an
// author time of 100 is within 120, so it earns Gold. Rows without a best lap or without an author
// time earn none.
TEST(PackRows, ListTheSetsStagesInBothModesWithTheMedalEachBestLapEarns)
{
    RecordTable records = RecordTable::fresh();
    records.besttimes[1] = 110;
    records.bestnames[1] = QStringLiteral("ABC");
    records.besttimes[3] = 40; // a stage the set lacks: not listed
    records.besttimes[12] = 300;
    records.bestnames[12] = QStringLiteral("REV");
    PackInfo info;
    info.setAuthorTime(1, Mode::Normal, 100);
    info.setAuthorTime(2, Mode::Normal, 50);

    const std::vector<PackRow> rows = packRows(records, info, 2);
    const std::vector<PackRow> expected{
        {1, Mode::Normal, 110, QStringLiteral("ABC"), 100, Medal::Gold},
        {2, Mode::Normal, std::nullopt, QString(), 50, Medal::None},
        {1, Mode::Reverse, std::nullopt, QString(), std::nullopt, Medal::None},
        {2, Mode::Reverse, 300, QStringLiteral("REV"), std::nullopt, Medal::None},
    };
    EXPECT_EQ(rows, expected);
}

} // namespace
