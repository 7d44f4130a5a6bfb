// SPDX-License-Identifier: GPL-3.0-or-later
// A finished stage going into a pack, and a course file coming into the editor: what is kept,
// what is refused, and that a failed save leaves the pack as it was.
#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "tests/logic/testfiles.h"
#include "courseeditor/coursefile.h"
#include "courseeditor/stagetopack.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zam {
namespace {

// Each test gets a fresh temporary directory with an empty folder named "pack" inside it, and
// `pack` holds that folder's path. Every save, read and listing in the tests below is aimed at
// that path.
class StageToPack : public testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before its body runs, so no test writes anywhere if the
        // temporary directory could not be made.
        ASSERT_TRUE(dir.isValid());
        pack = dir.filePath(QStringLiteral("pack"));
        // The folder starts empty, so contents() gives an empty map until a test writes something.
        ASSERT_TRUE(QDir().mkpath(pack));
    }

    // Builds a PackStage from a picture, the same straight course every time, and optional author
    // times. Reverse defaults to none, so stage(x, 700) stands for a stage run in normal mode
    // only. Tests use stage({}, {}).course to get the course text alone.
    static PackStage stage(const QByteArray &picture, std::optional<LapTime> normal, std::optional<LapTime> reverse = {})
    {
        return {picture, "road\n  from 50 50 width 20\n  to 300 50\nstart 20\ngoal 20\n", normal, reverse};
    }

    // Every file in the pack folder and what it holds.
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> files;
        // System is in the filter so that special entries such as a FIFO are listed and take part
        // in before-and-after comparisons.
        for (const QString &name : QDir(pack).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            files[name] = readAll(QDir(pack).filePath(name));
        return files;
    }

    // QTemporaryDir removes itself and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString pack;
};

TEST_F(StageToPack, WritesThePictureTheCourseAndTheAuthorsTimes)
{
    // saveStageToPack gives std::nullopt on success and a failure otherwise; ASSERT stops here so
    // nothing below reads a pack that was not written.
    ASSERT_EQ(saveStageToPack(pack, 1, stage("picture one", 1234, 2345)), std::nullopt);
    EXPECT_EQ(readAll(packPicturePath(pack, 1)), "picture one");
    // The course file name carries the stage number in two digits, so stage 1 is stage01.course.
    EXPECT_EQ(readAll(QDir(pack).filePath(QStringLiteral("stage01.course"))), stage({}, {}).course);

    // The result is a variant that holds a StagePack only when opening worked; holds_alternative
    // is checked first so a failed open is reported rather than throwing bad_variant_access from
    // std::get.
    const auto opened = openStagePack(pack);
    ASSERT_TRUE(std::holds_alternative<StagePack>(opened));
    const StagePack &saved = std::get<StagePack>(opened);
    EXPECT_EQ(saved.stageCount, 1);
    EXPECT_EQ(saved.info.authorTime(1, Mode::Normal), 1234);
    EXPECT_EQ(saved.info.authorTime(1, Mode::Reverse), 2345);
}

TEST_F(StageToPack, KeepsThePacksTitleAuthorAndOtherStagesTimes)
{
    // Sets up a pack as an earlier save would have left it: a title, an author, one time for stage
    // 1 and both times for stage 2.
    PackInfo before;
    before.title = QStringLiteral("山と谷");
    before.author = QStringLiteral("山田");
    before.setAuthorTime(1, Mode::Normal, 800);
    before.setAuthorTime(2, Mode::Normal, 900);
    before.setAuthorTime(2, Mode::Reverse, 950);
    // writePackInfo gives a null value when it succeeds.
    ASSERT_TRUE(writePackInfo(pack, before).isNull());
    ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "one"));
    ASSERT_TRUE(writeAll(packPicturePath(pack, 2), "old two"));

    // Stage 2 run in normal mode only this time: its old reverse time was set on another course.
    ASSERT_EQ(saveStageToPack(pack, 2, stage("new two", 700)), std::nullopt);
    // The expected info is the old one with three changes for stage 2: the normal time becomes
    // 700, the reverse slot is emptied because the new stage carries no reverse time, and the
    // digest now names the new picture. Stage 1, the title and the author stay as they were.
    PackInfo expected = before;
    expected.setAuthorTime(2, Mode::Normal, 700);
    // recordSlot turns a stage and mode into an index into authorTimes; reset() empties that one
    // slot.
    expected.authorTimes[recordSlot(2, Mode::Reverse)].reset();
    expected.pictureDigests[2] = packPictureDigest("new two");
    const PackInfoRead after = readPackInfo(pack);
    EXPECT_TRUE(after.failure.isNull());
    EXPECT_EQ(after.info, expected);
    // A save to stage 2 must leave stage 1's picture byte for byte as it was.
    EXPECT_EQ(readAll(packPicturePath(pack, 1)), "one");
    EXPECT_EQ(readAll(packPicturePath(pack, 2)), "new two");
}

TEST_F(StageToPack, GivesAPackWithoutATitleOrAuthorTheOnesTypedAndKeepsThoseItHas)
{
    // The typed title and author travel with the stage, but they only fill in what the pack lacks.
    PackStage named = stage("one", 500);
    named.title = QStringLiteral("山と谷");
    named.author = QStringLiteral("山田");
    ASSERT_EQ(saveStageToPack(pack, 1, named), std::nullopt);
    PackInfo info = readPackInfo(pack).info;
    EXPECT_EQ(info.title, QStringLiteral("山と谷"));
    EXPECT_EQ(info.author, QStringLiteral("山田"));

    // The second save brings different names; the pack already has both, so both must stay.
    named.title = QStringLiteral("別の題名");
    named.author = QStringLiteral("別の人");
    ASSERT_EQ(saveStageToPack(pack, 2, named), std::nullopt);
    info = readPackInfo(pack).info;
    EXPECT_EQ(info.title, QStringLiteral("山と谷")) << "the pack's own title stays";
    EXPECT_EQ(info.author, QStringLiteral("山田"));
}

TEST_F(StageToPack, TheTimesNameThePictureTheyWereSetOn)
{
    ASSERT_EQ(saveStageToPack(pack, 1, stage("picture one", 1234)), std::nullopt);
    EXPECT_EQ(readPackInfo(pack).info.pictureDigests[1], packPictureDigest("picture one"));
    // The digest is written as text on a line starting with picture=, so the file is searched for
    // those bytes in Latin-1.
    EXPECT_TRUE(readAll(packInfoPath(pack)).contains("picture=" + packPictureDigest("picture one").toLatin1()));

    // The picture changed by hand afterwards: the time was not set on it.
    ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "painted over"));
    // Once the picture no longer matches the stored digest, opening the pack drops the stage's
    // normal time.
    const auto opened = openStagePack(pack);
    ASSERT_TRUE(std::holds_alternative<StagePack>(opened));
    EXPECT_EQ(std::get<StagePack>(opened).info.authorTime(1, Mode::Normal), std::nullopt);
}

TEST_F(StageToPack, WritesNothingOverAFileItCannotRead)
{
    ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "one"));
    // A folder named like stage 2's course file stands where the course would go, so that write
    // must fail.
    ASSERT_TRUE(QDir(pack).mkdir(QStringLiteral("stage02.course")));
    // This snapshot is compared after the failed save, to show that nothing was added, changed or
    // removed.
    const auto before = contents();
    const auto failure = saveStageToPack(pack, 2, stage("two", 700));
    ASSERT_TRUE(failure.has_value());
    // The failure names the path that could not be written and gives a reason that is not empty.
    EXPECT_EQ(failure->path, packCoursePath(pack, 2));
    EXPECT_FALSE(failure->reason.isEmpty());
    EXPECT_EQ(contents(), before);

    ASSERT_TRUE(QDir(pack).rmdir(QStringLiteral("stage02.course")));
    // Second case: the folder is gone, and a FIFO stands where pack.ini goes. The save must report
    // that path and must not leave stage 2's picture behind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(packInfoPath(pack)).constData(), 0600), 0);
    const auto fifo = saveStageToPack(pack, 2, stage("two", 700));
    ASSERT_TRUE(fifo.has_value()) << "a FIFO for pack.ini";
    EXPECT_EQ(fifo->path, packInfoPath(pack));
    EXPECT_FALSE(QFileInfo::exists(packPicturePath(pack, 2)));
}

TEST_F(StageToPack, APictureThatFailsPutsBackWhatWasWrittenBeforeIt)
{
    PackInfo before;
    before.title = QStringLiteral("山と谷");
    before.setAuthorTime(1, Mode::Normal, 800);
    ASSERT_TRUE(writePackInfo(pack, before).isNull());
    // Stage 1 already has a picture, a course and a time, so a failed save has something to
    // restore.
    ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "old one"));
    ASSERT_TRUE(writeAll(packCoursePath(pack, 1), "old course"));
    const auto was = contents();

    std::optional<PackSaveFailure> failure;
    {
        // As a disk that fills on the largest file: the course and pack.ini fit, the picture not.
        FileSizeLimit limit(4096);
        failure = saveStageToPack(pack, 1, stage(QByteArray(8192, 'p'), 500));
    }
    ASSERT_TRUE(failure.has_value());
    // The picture fails after the other files were written. packAsBefore says those writes were
    // undone, and contents() equal to `was` confirms it byte for byte.
    EXPECT_EQ(failure->path, packPicturePath(pack, 1));
    EXPECT_TRUE(failure->packAsBefore);
    EXPECT_EQ(contents(), was);
}

TEST_F(StageToPack, ANewStageThatFailsLeavesNoCourseBehind)
{
    std::optional<PackSaveFailure> failure;
    {
        FileSizeLimit limit(4096);
        // The same oversized picture, but into an empty pack: the course and pack.ini written
        // before it did not exist before, so they must be removed rather than restored.
        failure = saveStageToPack(pack, 1, stage(QByteArray(8192, 'p'), 500));
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->packAsBefore);
    EXPECT_EQ(contents(), (QMap<QString, QByteArray>{})) << "no course, no pack.ini";
}

TEST_F(StageToPack, AFileWhereTheFolderShouldBeIsNoPack)
{
    const QString file = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(writeAll(file, "not a folder"));
    // A plain file at the pack path is refused with the exact reason shown below, and its content
    // is left untouched.
    const auto failure = saveStageToPack(file, 1, stage("one", 500));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, QStringLiteral("フォルダーではありません。"));
    EXPECT_EQ(readAll(file), "not a folder");
}

TEST_F(StageToPack, TheFirstFreeStageIsTheFirstGap)
{
    // An empty pack has stage 1 free.
    EXPECT_EQ(firstFreeStage(pack), 1);
    for (const int taken : {1, 2, 4})
        ASSERT_TRUE(writeAll(packPicturePath(pack, taken), "x"));
    // Stages 1, 2 and 4 are taken, so the first gap is 3 even though 5 and above are free too.
    EXPECT_EQ(firstFreeStage(pack), 3);
    EXPECT_TRUE(packHasStage(pack, 4));
    EXPECT_FALSE(packHasStage(pack, 3));
    for (int stage = 1; stage <= 10; ++stage)
        ASSERT_TRUE(writeAll(packPicturePath(pack, stage), "x"));
    // With stages 1 to 10 all taken, firstFreeStage gives 0.
    EXPECT_EQ(firstFreeStage(pack), 0);
}

// ---- a course file the author opens ----

struct CourseFileCase {
    const char *what;
    // Creates whatever the case needs at the path; the "no file" case creates nothing.
    std::function<void(const QString &path)> make;
    // Whether readCourseFile must give a course for this case.
    bool opens;
    const char *reason; // what the refusal says, when it is refused
};

// gtest prints the case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const CourseFileCase &c, std::ostream *os)
{
    *os << c.what;
}

class CourseFiles : public testing::TestWithParam<CourseFileCase> {};

TEST_P(CourseFiles, OpenOrSayWhyNot)
{
    // Each case has its own temporary directory, so a folder or FIFO made by one case never meets
    // another.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my.course"));
    GetParam().make(path);
    const CourseFileRead read = readCourseFile(path);
    EXPECT_EQ(read.course.has_value(), GetParam().opens) << read.failure.toStdString();
    if (!GetParam().opens) {
        // contains("") is always true, so a case with an empty reason, such as the folder, checks
        // only that the file is refused.
        EXPECT_TRUE(read.failure.contains(QString::fromUtf8(GetParam().reason))) << read.failure.toStdString();
    }
}

// The second case runs its road out to x 598 and must still open, so that the author can mend in
// the editor a course the checker refuses. The "far too large" case writes 300 KiB, and the "no
// course" case expects the unknown word to be named with its line, 3.
INSTANTIATE_TEST_SUITE_P(Cases, CourseFiles, testing::Values(
    CourseFileCase{"a good course", [](const QString &p) { writeAll(p, "road\nfrom 50 50 width 20\nto 300 50\nstart 20\ngoal 20\n"); }, true, ""},
    CourseFileCase{"one the checker refuses, to be mended", [](const QString &p) { writeAll(p, "road\nfrom 50 50 width 20\nto 598 50\nstart 20\ngoal 20\n"); }, true, ""},
    CourseFileCase{"no file", [](const QString &) {}, false, "ファイルがありません。"},
    CourseFileCase{"a folder", [](const QString &p) { QDir().mkpath(p); }, false, ""},
    CourseFileCase{"a FIFO", [](const QString &p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, false, "ふつうのファイルではありません"},
    CourseFileCase{"far too large", [](const QString &p) { writeAll(p, QByteArray(300 * 1024, '#')); }, false, "ファイルが大きすぎます。"},
    CourseFileCase{"no course", [](const QString &p) { writeAll(p, "road\nfrom 50 50 width 20\nturn 300 50\n"); }, false, "3行目：「turn」という言葉はコースにありません。"}));

} // namespace
} // namespace zam
