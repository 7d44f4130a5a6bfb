// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against files and text the player did not mean to give it.
#include "tests/windows/mainwindow_fixture.h"

#include "assets/gameassets.h"
#include "play/filestagepictures.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

#include <functional>
#include <type_traits>

#include <sys/stat.h>

using namespace zam;

namespace {

// The title picture in RGB32, the format the map's picture is compared in.
QImage titleAsShown()
{
    return assets::titlePicture().convertToFormat(QImage::Format_RGB32);
}

// A case's name and what it does to the picture file at the given path.
struct PictureDamage {
    const char *what;
    std::function<void(const QString &path)> apply;
};

void PrintTo(const PictureDamage &c, std::ostream *os) { *os << c.what; }

void cutTo(const QString &path, qint64 size)
{
    ASSERT_TRUE(QFile::resize(path, size));
}

class DamagedStagePicture : public MainWindowTest, public ::testing::WithParamInterface<PictureDamage> {};

TEST_P(DamagedStagePicture, IsRefusedWithTheTitleShownAndPlayGoesOn)
{
    // Only stage 2 is damaged: the first press starts stage 1, the second moves on to stage 2 and
    // raises the message, and the third must reach stage 3 with its good picture.
    const QString path = data().stagePicturePath(2);
    GetParam().apply(path);
    openWindow();
    click(QStringLiteral("△R"));
    QString message;
    ASSERT_TRUE(clickOnModal([this] { click(QStringLiteral("△R")); }, QStringLiteral("OK"), &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("ステージの絵が読み込めません。"))) << message.toStdString();
    // The message names the file that stagePicturePath(2) points at.
    EXPECT_TRUE(message.contains(QStringLiteral("zam-st2.bmp"))) << message.toStdString();
    EXPECT_EQ(map()->picture(), titleAsShown());

    click(QStringLiteral("△R"));
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("3"));
    EXPECT_EQ(map()->picture(), coursePicture());
}

INSTANTIATE_TEST_SUITE_P(, DamagedStagePicture, ::testing::Values(
    // 600 x 400 x 3 bytes of pixels after a 54-byte header.
    PictureDamage{"CutByOneByte", [](const QString &p) { cutTo(p, 54 + 600 * 400 * 3 - 1); }},
    PictureDamage{"CutByHalf", [](const QString &p) { cutTo(p, 54 + 600 * 200 * 3); }},
    PictureDamage{"CutInTheHeader", [](const QString &p) { cutTo(p, 30); }},
    PictureDamage{"Empty", [](const QString &p) { cutTo(p, 0); }},
    PictureDamage{"NotAPicture", [](const QString &p) {
        // Text where a picture should be, the file cut to just these bytes.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a picture\n");
    }},
    PictureDamage{"Fifo", [](const QString &p) {
        QFile::remove(p);
        // A named pipe with permissions 0600 stands where the file was.
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    }},
    PictureDamage{"Folder", [](const QString &p) {
        QFile::remove(p);
        // A folder in place of the file, under the same name.
        ASSERT_TRUE(QDir().mkpath(p));
    }}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// The reasons wait under the message's details button, which unfolds them.
TEST_F(MainWindowTest, AnUnplayablePictureIsRefusedWithItsReasonsUnderDetails)
{
    QImage course = coursePicture();
    // Without red, the picture still loads but has no goal to play to.
    QPainter(&course).fillRect(530, 100, 20, 40, QColor(0xC0, 0xC0, 0xC0)); // the goal painted over as road
    ASSERT_TRUE(course.save(data().stagePicturePath(2), "BMP"));
    openWindow();
    click(QStringLiteral("△R"));

    QString firstLine;
    QString details;
    bool foldedAtFirst = false;
    QString unfolded;
    QString foldLabel;
    ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("△R")); }, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
        firstLine = box->text();
        details = box->detailedText();
        const auto *shown = box->findChild<QTextEdit *>();
        ASSERT_NE(shown, nullptr) << "no details part";
        // The details part must start folded; clicking the button labelled 詳細を表示 unfolds it, and
        // its label then reads 詳細を隠す.
        foldedAtFirst = !shown->isVisible();
        QAbstractButton *unfold = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QStringLiteral("詳細を表示"))
                unfold = button;
        ASSERT_NE(unfold, nullptr) << "no details button in the game's language";
        QTest::mouseClick(unfold, Qt::LeftButton);
        foldLabel = unfold->text();
        if (shown->isVisible())
            unfolded = shown->toPlainText();
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    }));
    EXPECT_EQ(firstLine, QStringLiteral("ステージ2：このステージの絵では遊べません。"));
    EXPECT_TRUE(details.startsWith(QStringLiteral("・ゴール（赤）がありません。\n"))) << details.toStdString();
    EXPECT_TRUE(foldedAtFirst);
    EXPECT_EQ(unfolded, details);
    EXPECT_EQ(foldLabel, QStringLiteral("詳細を隠す"));
    // A refused stage leaves the title on the map while the stage number still moves to 2.
    EXPECT_EQ(map()->picture(), titleAsShown());
    EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("2"));
}

struct OtherPicture {
    const char *what;
    const char *format;
    QSize size;
};

void PrintTo(const OtherPicture &c, std::ostream *os) { *os << c.what; }

class OtherStagePicture : public MainWindowTest, public ::testing::WithParamInterface<OtherPicture> {};

// Played as drawn; only a size other than a stage's is worth a word.
TEST_P(OtherStagePicture, ThatDecodesCompletelyIsStillAccepted)
{
    // Stage 1's file keeps its .bmp name whatever the format it is written in, so a PNG sits under
    // a BMP name.
    const QImage picture = coursePicture().scaled(GetParam().size);
    ASSERT_TRUE(picture.save(data().stagePicturePath(1), GetParam().format));
    openWindow();
    // Only the stage's own 600 x 400 size passes without a word; any other size brings a message,
    // yet the picture is still played.
    if (GetParam().size == QSize(600, 400)) {
        click(QStringLiteral("△R"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message";
    } else {
        QString message;
        ASSERT_TRUE(clickOnModal([this] { click(QStringLiteral("△R")); }, QStringLiteral("OK"), &message));
        EXPECT_TRUE(message.contains(QStringLiteral("ステージ1：このステージの絵には気になる所があります。")))
            << message.toStdString();
    }
    // The map holds the picture as drawn, in RGB32.
    EXPECT_EQ(map()->picture(), picture.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(, OtherStagePicture, ::testing::Values(
    OtherPicture{"PngUnderTheBmpName", "PNG", {600, 400}},
    OtherPicture{"SmallerBmp", "BMP", {300, 200}},
    // Rows of 301 pixels end in padding; tall enough to keep the road, its start and its goal.
    OtherPicture{"OddWidthBmp", "BMP", {301, 201}}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST_F(MainWindowTest, AFailedSaveIsToldBeforeTheRankingOpens)
{
    openWindow();
    // With a folder where the record file should be, saving fails when the ranking is asked for.
    ASSERT_TRUE(QDir().mkpath(data().recordFilePath())); // a folder where the records go
    QString message;
    bool rankingUnderIt = true;
    ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("rankingbutton")); }, [&](QWidget *box) {
        message = box->property("text").toString();
        // While the message is up, no ranking dialog exists yet under the window.
        rankingUnderIt = !window->findChildren<QDialog *>(QStringLiteral("Form4")).isEmpty();
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    }));
    EXPECT_TRUE(message.startsWith(QStringLiteral("データを保存できませんでした。"))) << message.toStdString();
    EXPECT_FALSE(rankingUnderIt) << "the ranking waits for the message";
    QWidget *ranking = activeModal();
    ASSERT_NE(ranking, nullptr) << "then it opens";
    EXPECT_EQ(ranking->objectName(), QStringLiteral("Form4"));
    ranking->close();
}

TEST_F(MainWindowTest, TheNameBoxNeverHoldsHalfACharacter)
{
    openWindow();
    auto *box = child<QLineEdit>(QStringLiteral("入力欄"));
    // Made visible without a record so that it takes input as the player's entry would.
    box->show();
    const QString face = QStringLiteral("😀"); // two UTF-16 units

    // These expectations fit a limit of three UTF-16 units: "ab" plus the face is four, so the
    // face is dropped; two faces are four, so one stays; "a" plus the face is three, so it is kept
    // whole.
    box->insert(QStringLiteral("ab") + face);
    EXPECT_EQ(box->text(), QStringLiteral("ab")) << "a pasted third character that does not fit whole is dropped";
    box->clear();
    box->insert(face + face);
    EXPECT_EQ(box->text(), face);
    box->clear();
    box->insert(QStringLiteral("a") + face);
    EXPECT_EQ(box->text(), QStringLiteral("a") + face) << "a pair that fits is kept";
    box->setText(QStringLiteral("xy") + face);
    EXPECT_EQ(box->text(), QStringLiteral("xy"));
}

// ---- the picture file reader's refusal: the one the game shows ----

QByteArray smallBmp()
{
    // A small grey BMP made in memory, whose bytes the CutShort case cuts.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return buffer.data();
}

struct RefusedPicture {
    const char *what;
    std::function<void(const QString &path)> put;
    QString reason;
};

void PrintTo(const RefusedPicture &c, std::ostream *os) { *os << c.what; }

class RefusedPictureFile : public ::testing::TestWithParam<RefusedPicture> {};

TEST_P(RefusedPictureFile, NamesTheFileAndWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zam-st4.bmp"));
    GetParam().put(path);
    // The result is a variant, so the refusal is only there when the file was turned down; it
    // holds the path and the reason.
    const auto loaded = loadStagePicture(path);
    const auto *refusal = std::get_if<StagePictureRefusal>(&loaded);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->where, path);
    EXPECT_EQ(refusal->reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(, RefusedPictureFile, ::testing::Values(
    RefusedPicture{"Missing", [](const QString &) {}, QStringLiteral("ファイルがありません")},
    RefusedPicture{"Folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); },
                   QStringLiteral("ファイルではなくフォルダーです")},
    RefusedPicture{"CutShort", [](const QString &p) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Losing the last seven bytes cuts the pixel data short, while the header still reads.
        f.write(smallBmp().chopped(7));
    }, QStringLiteral("ファイルが途中で切れています")},
    RefusedPicture{"NotAPicture", [](const QString &p) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture\n");
    }, QStringLiteral("絵として読めません")}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// The picture source refers to the window's one location rather than keeping a copy of its own.
TEST(OneLocation, ThePictureSourceRefersToTheLocationItIsGiven)
{
    // The location can be given as a const reference, but not as a temporary the source would
    // outlive.
    EXPECT_TRUE((std::is_constructible_v<FileStagePictures, const DataLocation &>));
    EXPECT_FALSE((std::is_constructible_v<FileStagePictures, DataLocation>));
}

} // namespace
