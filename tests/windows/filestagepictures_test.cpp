// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/imagepicture.h"
#include "logic/datalocation.h"
#include "logic/packs/stagepack.h"
#include "tests/windows/claimedsizebmp.h"
#include "play/filestagepictures.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace zam;

namespace {

// Stage pictures of one colour each, a start and a goal in the corners.
QImage stageImage(QRgb road)
{
    // A 60×40 picture filled with the road colour, with a blue pixel in the top-left corner and a
    // red one in the bottom-right. The tests read the road at (5,5), away from both corners, so
    // only the fill decides what they compare.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(road);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    image.setPixel(59, 39, qRgb(255, 0, 0));
    return image;
}

// Fixture that saves three stage pictures into a portable data location inside a fresh temporary
// folder, and drives one FileStagePictures over them.
class ReadAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Stage n gets blue 0xC0 - n, so stages 1, 2 and 3 carry 0xBF, 0xBE and 0xBD. A picture
        // handed out for the wrong stage then compares unequal.
        for (int stage = 1; stage <= 3; ++stage) {
            const QString path = data.stagePicturePath(stage);
            // The stage picture path may lie in a subfolder of the data location, so that folder
            // is made before saving.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            ASSERT_TRUE(stageImage(qRgb(0xC0, 0xC0, 0xC0 - stage)).save(path, "BMP"));
        }
    }

    // Decodes the file as it is now through loadStagePicture directly, not through the cache under
    // test. A refusal yields a default-constructed StagePicture.
    StagePicture fresh(int stage) const
    {
        auto loaded = loadStagePicture(data.stagePicturePath(stage));
        return std::holds_alternative<QImage>(loaded) ? toStagePicture(std::get<QImage>(loaded)) : StagePicture();
    }

    // Shows stage 2 and waits until both stages around it are read ahead.
    void showTheMiddleStage()
    {
        // Loading stage 2 is expected to start reading stages 1 and 3. qWaitFor keeps the event
        // loop running and polls for up to 10 seconds until readAhead reports both.
        ASSERT_TRUE(std::holds_alternative<StagePicture>(pictures.load(2)));
        ASSERT_TRUE(QTest::qWaitFor([this] { return pictures.readAhead(1) && pictures.readAhead(3); }, 10'000));
    }

    // Members are built in declaration order: dir first, then data from dir.path(), then pictures
    // from data. Reordering them would hand a path from an unbuilt folder.
    QTemporaryDir dir;
    DataLocation data = DataLocation::portable(dir.path());
    FileStagePictures pictures{data};
};

} // namespace

TEST_F(ReadAhead, TheStagesAroundTheOneShownAreReadAheadAndHandedOutUnchanged)
{
    showTheMiddleStage();
    // The read-ahead copy must equal a direct decode of the same file.
    const StagePicture expected = fresh(3);
    auto next = pictures.load(3);
    ASSERT_TRUE(std::holds_alternative<StagePicture>(next));
    EXPECT_EQ(std::get<StagePicture>(next), expected);
    EXPECT_TRUE(pictures.readAhead(3)) << "the stage shown is kept, unpainted, for the picture after a run";
}

// After each run the stage shown is loaded again to wipe the trail: it comes back as its file
// holds it, not as the run left it, and a file edited meanwhile is read afresh.
TEST_F(ReadAhead, TheStageShownComesBackUnpaintedAfterARun)
{
    // Stage 2 is loaded without showTheMiddleStage first. readAhead(2) is then expected to hold
    // the stage shown.
    auto shown = pictures.load(2);
    ASSERT_TRUE(std::holds_alternative<StagePicture>(shown));
    EXPECT_TRUE(pictures.readAhead(2));
    // Paints the test's own copy at (5,5), the pixel compared below. The next load must not show
    // this paint.
    std::get<StagePicture>(shown).paint({5, 5}, colours::white);

    auto again = pictures.load(2);
    ASSERT_TRUE(std::holds_alternative<StagePicture>(again));
    EXPECT_EQ(std::get<StagePicture>(again), fresh(2));

    // The file is replaced by writing a new one and renaming it over the old path. The path now
    // names another file, with road 0x90.
    ASSERT_TRUE(stageImage(qRgb(0x90, 0x90, 0x90)).save(data.stagePicturePath(2) + QStringLiteral(".new"), "BMP"));
    ASSERT_TRUE(QFile::remove(data.stagePicturePath(2)));
    ASSERT_TRUE(QFile::rename(data.stagePicturePath(2) + QStringLiteral(".new"), data.stagePicturePath(2)));
    auto edited = pictures.load(2);
    ASSERT_TRUE(std::holds_alternative<StagePicture>(edited));
    // The mask drops the alpha byte that qRgb sets to 0xFF, so only the red, green and blue are
    // compared.
    EXPECT_EQ(std::get<StagePicture>(edited).at({5, 5}), fromQtRgb(qRgb(0x90, 0x90, 0x90) & 0xFFFFFF));
}

TEST_F(ReadAhead, TheTitleDecodedAheadIsTheTitle)
{
    // The title is stage 0. It is loaded once before readTitleAhead, so this direct decode is the
    // reference for the copy decoded ahead.
    auto direct = pictures.load(0);
    pictures.readTitleAhead();
    auto ahead = pictures.load(0);
    ASSERT_TRUE(std::holds_alternative<StagePicture>(direct));
    ASSERT_TRUE(std::holds_alternative<StagePicture>(ahead));
    EXPECT_EQ(std::get<StagePicture>(ahead), std::get<StagePicture>(direct));
    // 600×400 is also the largest size PictureHeaderSize lets through.
    EXPECT_EQ(std::get<StagePicture>(ahead).size(), QSize(600, 400));
    // A third load, after the ahead copy has been handed out, must give the same title again.
    auto again = pictures.load(0);
    ASSERT_TRUE(std::holds_alternative<StagePicture>(again)) << "the next title is decoded as before";
    EXPECT_EQ(std::get<StagePicture>(again), std::get<StagePicture>(direct));
}

struct Edit {
    const char *name;
    std::function<void(const QString &path)> apply;
    QRgb road;            // the road the next load shows, when it shows one
    const char *refusal;  // else the reason it is refused
};

// gtest calls PrintTo to show a parameter in test output; the name stands in for the lambda, which
// has no printable form.
void PrintTo(const Edit &edit, std::ostream *out)
{
    *out << edit.name;
}

// Runs IsReadAfresh once per Edit of the Edits instantiation, on ReadAhead's three stages.
class EditedAfterReadAhead : public ReadAhead, public ::testing::WithParamInterface<Edit> {};

TEST_P(EditedAfterReadAhead, IsReadAfresh)
{
    showTheMiddleStage();
    const QString path = data.stagePicturePath(3);
    // The edit lands on stage 3 only after it was read ahead. A load that handed out the held copy
    // would still show road 0xBD.
    GetParam().apply(path);
    auto next = pictures.load(3);
    // A non-null refusal means the load must fail with exactly that reason. A null one means it
    // must succeed with the edit's road.
    if (GetParam().refusal) {
        ASSERT_TRUE(std::holds_alternative<StagePictureRefusal>(next));
        EXPECT_EQ(std::get<StagePictureRefusal>(next).reason, QString::fromUtf8(GetParam().refusal));
    } else {
        ASSERT_TRUE(std::holds_alternative<StagePicture>(next));
        EXPECT_EQ(std::get<StagePicture>(next).at({5, 5}), fromQtRgb(GetParam().road & 0xFFFFFF));
    }
}

namespace {

// Overwrites the file's bytes through the open file, so the path and the size stay the same and
// only the pixels change.
void rewriteInPlace(const QString &path, QRgb road)
{
    QByteArray bmp;
    {
        QImage image = stageImage(road);
        QFile file(path);
        // An ASSERT failure returns from this void function at once, leaving the file as it was.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray old = file.readAll();
        QBuffer buffer(&bmp);
        image.save(&buffer, "BMP");
        // A 60×40 RGB32 picture saves to the same byte count as the one already there. Equal sizes
        // are what make the write a rewrite in place.
        ASSERT_EQ(bmp.size(), old.size());
        // readAll left the position at the end. Seeking back to 0 makes write overwrite from the
        // first byte, without truncating.
        file.seek(0);
        file.write(bmp);
    }
}

} // namespace

// The rewrite and the replacement must show their new roads; removal and cutting the file to 200
// bytes must be refused with the given reasons. The last lambda names each case after Edit::name.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditedAfterReadAhead,
    ::testing::Values(
        Edit{"RewrittenInPlace", [](const QString &path) { rewriteInPlace(path, qRgb(0xA0, 0xA0, 0xA0)); },
             qRgb(0xA0, 0xA0, 0xA0), nullptr},
        Edit{"ReplacedByAnotherFile",
             [](const QString &path) {
                 ASSERT_TRUE(stageImage(qRgb(0x90, 0x90, 0x90)).save(path + ".new", "BMP"));
                 ASSERT_TRUE(QFile::remove(path));
                 ASSERT_TRUE(QFile::rename(path + ".new", path));
             },
             qRgb(0x90, 0x90, 0x90), nullptr},
        Edit{"Removed", [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }, 0, "ファイルがありません"},
        Edit{"CutShort", [](const QString &path) { ASSERT_TRUE(QFile::resize(path, 200)); }, 0,
             "ファイルが途中で切れています"}),
    [](const auto &edit) { return std::string(edit.param.name); });

// ---- a picture larger than the map: refused from its header, never decoded ----

namespace {

struct ClaimedSize {
    QSize size;
    const char *reason; // none: the picture is played
};

// Names a case by its claimed size, for example 601x400.
void PrintTo(const ClaimedSize &c, std::ostream *out) { *out << c.size.width() << "x" << c.size.height(); }

class PictureHeaderSize : public ::testing::TestWithParam<ClaimedSize> {
protected:
    // Too little for any picture this large to be decoded: a refusal that gives the size came
    // from the header.
    void SetUp() override { QImageReader::setAllocationLimit(1); }
    void TearDown() override { QImageReader::setAllocationLimit(allocationLimit); }
    // Read when the fixture is built, before SetUp lowers the limit, so TearDown restores the
    // value the process had. The limit is in megabytes: a 600×400 picture at four bytes a pixel is
    // 960,000 bytes, under one megabyte.
    const int allocationLimit = QImageReader::allocationLimit();
};

} // namespace

TEST_P(PictureHeaderSize, LargerThanTheMapIsRefusedWithItsSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zam-st1.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // write returns the byte count, or -1 on failure; anything above zero counts as written here.
    ASSERT_GT(file.write(rleBmpClaiming(GetParam().size)), 0);
    file.close();
    const auto loaded = loadStagePicture(path);
    if (!GetParam().reason) {
        ASSERT_TRUE(std::holds_alternative<QImage>(loaded)) << std::get<StagePictureRefusal>(loaded).reason.toStdString();
        const QImage &picture = std::get<QImage>(loaded);
        EXPECT_EQ(picture.size(), GetParam().size);
        // For a played picture, the start is expected at the first pixel of the bottom row and the
        // goal beside it.
        const int bottom = picture.height() - 1;
        EXPECT_EQ(picture.pixel(0, bottom) & 0xFFFFFF, 0x0000FFu) << "a start";
        EXPECT_EQ(picture.pixel(1, bottom) & 0xFFFFFF, 0xFF0000u) << "a goal";
        return;
    }
    // On refusal, where must name the file that was refused.
    ASSERT_TRUE(std::holds_alternative<StagePictureRefusal>(loaded)) << "decoded, " << std::get<QImage>(loaded).width();
    EXPECT_EQ(std::get<StagePictureRefusal>(loaded).where, path);
    EXPECT_EQ(std::get<StagePictureRefusal>(loaded).reason, QString::fromUtf8(GetParam().reason));
}

// Cases sit at the boundary: one pixel too wide, one too tall, exactly the maximum, and half of
// it. 5790×5790 is far past it. So 601×400 is refused while 600×400 is played.
INSTANTIATE_TEST_SUITE_P(, PictureHeaderSize, ::testing::Values(
    ClaimedSize{{5790, 5790}, "絵が大きすぎます（5790×5790、最大600×400）"},
    ClaimedSize{{601, 400}, "絵が大きすぎます（601×400、最大600×400）"},
    ClaimedSize{{600, 401}, "絵が大きすぎます（600×401、最大600×400）"},
    ClaimedSize{{600, 400}, nullptr},
    ClaimedSize{{300, 200}, nullptr}));

// ---- a pack plays its pictures as they were when it was opened ----

namespace {

// A pack's records are filed under its pictures' contents when it is opened: what it plays
// must be those pictures, whatever is done to the files meanwhile.
class PackPictures : public ::testing::TestWithParam<Edit> {
protected:
    // The pictures are saved under packPicturePath before openStagePack runs, so the pack opens
    // with these three roads.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (int stage = 1; stage <= 3; ++stage)
            ASSERT_TRUE(stageImage(qRgb(0xC0, 0xC0, 0xC0 - stage)).save(packPicturePath(dir.path(), stage), "BMP"));
        auto opened = openStagePack(dir.path());
        ASSERT_TRUE(std::holds_alternative<StagePack>(opened));
        pack = std::get<StagePack>(std::move(opened));
    }

    // The stage's picture as the pack was opened with it.
    static QRgb roadOf(int stage) { return qRgb(0xC0, 0xC0, 0xC0 - stage) & 0xFFFFFF; }

    QTemporaryDir dir;
    StagePack pack;
    DataLocation location = DataLocation::pack(dir.path(), dir.filePath(QStringLiteral("records")));
};

} // namespace

TEST_P(PackPictures, EditedOnDiskThePackStillPlaysThePicturesItWasOpenedWith)
{
    const auto stages = StageSet::of(pack.stageCount, location);
    ASSERT_TRUE(stages.has_value());
    // The set is given pack.pictures, the pictures as the pack read them when it was opened.
    FileStagePictures pictures(*stages, pack.pictures);
    GetParam().apply(packPicturePath(dir.path(), 1)); // before it was ever read
    ASSERT_TRUE(std::holds_alternative<StagePicture>(pictures.load(2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures.readAhead(1) && pictures.readAhead(3); }, 10'000));
    GetParam().apply(packPicturePath(dir.path(), 3)); // once read ahead
    GetParam().apply(packPicturePath(dir.path(), 2)); // the stage shown, back after a run

    // Every stage must show the road it was opened with, even after Removed or CutShort. This
    // fixture never reads an Edit's road or refusal.
    for (int stage : {3, 2, 1}) {
        auto loaded = pictures.load(stage);
        ASSERT_TRUE(std::holds_alternative<StagePicture>(loaded)) << "stage " << stage;
        EXPECT_EQ(toQtRgb(std::get<StagePicture>(loaded).at({5, 5})), roadOf(stage)) << "stage " << stage;
    }
}

// All four edits have road 0 and no refusal, since PackPictures compares against roadOf instead.
INSTANTIATE_TEST_SUITE_P(
    Edits, PackPictures,
    ::testing::Values(
        Edit{"RewrittenInPlace", [](const QString &path) { rewriteInPlace(path, qRgb(0xA0, 0xA0, 0xA0)); }, 0, nullptr},
        Edit{"ReplacedByAnotherFile",
             [](const QString &path) {
                 // Writes a new file beside the old one and renames it over the old path, so the
                 // path names another file.
                 ASSERT_TRUE(stageImage(qRgb(0x90, 0x90, 0x90)).save(path + ".new", "BMP"));
                 ASSERT_TRUE(QFile::remove(path));
                 ASSERT_TRUE(QFile::rename(path + ".new", path));
             },
             0, nullptr},
        Edit{"Removed", [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }, 0, nullptr},
        Edit{"CutShort", [](const QString &path) { ASSERT_TRUE(QFile::resize(path, 200)); }, 0, nullptr}),
    [](const auto &edit) { return std::string(edit.param.name); });
