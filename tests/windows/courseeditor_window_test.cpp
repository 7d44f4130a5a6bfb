// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor driven as a player drives it: points clicked and dragged on the picture,
// undone and redone, a trial run to the goal with the pointer, and the stage saved into a pack.
#include "logic/laptext.h"
#include "logic/messagedetails.h"
#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "stages/course/bmpfile.h"
#include "stages/course/courseparser.h"
#include "stages/course/courserender.h"
#include "tests/logic/testfiles.h"
#include "tests/windows/modal.h"
#include "courseeditor/builtincourses.h"
#include "courseeditor/courseeditorwindow.h"
#include "courseeditor/coursepictureview.h"
#include "courseeditor/trialwindow.h"
#include "widgets/stagemap.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <sys/stat.h>

// Texts in failure messages as the player reads them.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace zam;

namespace {

QImage imageOf(const StagePicture &picture)
{
    return QImage(reinterpret_cast<const uchar *>(picture.qtRgb32()), picture.width(), picture.height(),
                  picture.width() * 4, QImage::Format_RGB32)
        .copy();
}

// The ticks of a lap the trial shows in seconds: "1.02" is 102.
LapTime ticksShown(const QLabel *label)
{
    return QString(label->text()).remove(u'.').toInt();
}

// A file dialog's stand-in: the player picks `path` at once.
CourseEditorWindow::PathChooser picks(const QString &path)
{
    return [path](QWidget *, const CourseEditorWindow::PathChosen &chosen) { chosen(path); };
}

// Reads the next message box's text (and what it unfolds) and closes it with its OK, as a
// player would.
void closeNextMessage(QString *text, QString *details = nullptr)
{
    onNextModal([text, details](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        EXPECT_NE(message, nullptr) << box->objectName().toStdString();
        if (!message) {
            box->close();
            return;
        }
        *text = message->text();
        if (details)
            *details = message->detailedText();
        QTest::mouseClick(message->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    });
}

class CourseEditorTest : public testing::Test {
protected:
    // The straight course the tests click: from a blue start on the left to a red goal on the
    // right, 40 wide, the first and last 40 px its start and goal.
    static constexpr CoursePoint left{60, 200};
    static constexpr CoursePoint right{540, 200};

    static Course straightCourse()
    {
        Course course;
        course.road = {{left, right, CourseDraft::firstWidth, 0}};
        course.startLength = 40;
        course.goalLength = 40;
        return course;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        editor = std::make_unique<CourseEditorWindow>();
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }

    template<typename W = QWidget>
    W *child(const QString &name) const
    {
        W *w = editor->findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QAction *action(const char *name) const { return child<QAction>(QString::fromLatin1(name)); }
    CoursePictureView *picture() const { return child<CoursePictureView>(QStringLiteral("coursepicture")); }
    QString status() const { return child<QLabel>(QStringLiteral("courseStatus"))->text(); }
    QString authorTimes() const { return child<QLabel>(QStringLiteral("authorTimes"))->text(); }

    void clickPicture(CoursePoint p)
    {
        QTest::mouseClick(picture(), Qt::LeftButton, {}, CoursePictureView::widgetPosition(p).toPoint());
    }
    void dragOnPicture(CoursePoint from, CoursePoint to)
    {
        QTest::mousePress(picture(), Qt::LeftButton, {}, CoursePictureView::widgetPosition(from).toPoint());
        QTest::mouseMove(picture(), CoursePictureView::widgetPosition({(from.x + to.x) / 2, (from.y + to.y) / 2}).toPoint());
        QTest::mouseMove(picture(), CoursePictureView::widgetPosition(to).toPoint());
        QTest::mouseRelease(picture(), Qt::LeftButton, {}, CoursePictureView::widgetPosition(to).toPoint());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(editor.get(), k, modifiers);
    }

    QRgb pixel(CoursePoint p) const { return picture()->picture().pixel(p.x, p.y) & 0xFFFFFF; }

    // Draws the straight course by two clicks.
    void clickStraightCourse()
    {
        clickPicture(left);
        clickPicture(right);
        ASSERT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse())));
    }

    // Runs the open trial from one end of the straight course to the other, in the trial's mode,
    // and gives the lap the trial window showed.
    LapTime runTrial(QWidget *trial, bool reverse)
    {
        auto *map = trial->findChild<StageMap *>(QStringLiteral("stagemap"));
        auto *time = trial->findChild<QLabel *>(QStringLiteral("time"));
        auto *result = trial->findChild<QLabel *>(QStringLiteral("trialresult"));
        const auto at = [](QPoint p) { return p + QPoint(StageMap::border, StageMap::border); };
        const QPoint from = reverse ? QPoint(536, 200) : QPoint(64, 200);
        const QPoint to = reverse ? QPoint(64, 200) : QPoint(536, 200);

        // The label shows the last lap until the new run's first tick: counting on from there
        // by two makes sure of two ticks, and a lap of none is no time a pack keeps.
        const int ticks = ticksShown(time) + 2;
        QTest::mousePress(map, Qt::LeftButton, {}, at(from));
        QTest::mouseRelease(map, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(map, at({reverse ? 400 : 200, 200}));
        EXPECT_TRUE(QTest::qWaitFor([time, ticks] { return ticksShown(time) >= ticks; }, 10'000)) << "the clock runs";
        QTest::mouseMove(map, at({300, 200}));
        QTest::mouseMove(map, at(to));
        EXPECT_TRUE(QTest::qWaitFor([result] { return result->text().startsWith(QStringLiteral("ゴール！")); }, 10'000))
            << result->text().toStdString();
        return ticksShown(time);
    }

    QWidget *openTrial()
    {
        action("trialRun")->trigger();
        auto *trial = editor->findChild<QWidget *>(QStringLiteral("trialrun"));
        EXPECT_NE(trial, nullptr);
        if (trial) {
            // The offscreen platform gives the pointer to the first window under it, not the
            // top one: the trial goes beside the editor, as a desktop would show it over it.
            trial->move(editor->frameGeometry().right() + 20, 0);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(trial));
        }
        return trial;
    }

    void switchTrialMode(QWidget *trial, const QString &expected)
    {
        auto *button = trial->findChild<QPushButton *>(QStringLiteral("modeselectbutton"));
        auto *mode = trial->findChild<QLabel *>(QStringLiteral("modestatus"));
        // The trial names the author's record before it takes commands again: until then a
        // click does nothing, as in the game.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (mode->text() != expected)
                QTest::mouseClick(button, Qt::LeftButton);
            return mode->text() == expected;
        }, 10'000));
    }

    // Saves through the menu into `folder`: the stage dialog answered with `stage` (its offer
    // when 0), a question after it answered with `answer` when one comes, and the message that
    // follows closed; gives the message's text, empty when there was none.
    QString saveTo(const QString &folder, int *offeredStage = nullptr, int stage = 0,
                   const QString &answer = {}, QString *asked = nullptr)
    {
        editor->setPackFolderChooser(picks(folder));
        QString told;
        bool answered = false;
        const bool done = withNextModal([this] { action("saveToPack")->trigger(); }, [&](QWidget *dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("packstage"));
            auto *number = dialog->findChild<QSpinBox *>(QStringLiteral("stageNumber"));
            if (offeredStage)
                *offeredStage = number->value();
            if (stage != 0)
                number->setValue(stage);
            if (answer.isEmpty()) {
                closeNextMessage(&told);
            } else {
                onNextModal([&, answer](QWidget *question) {
                    auto *box = qobject_cast<QMessageBox *>(question);
                    if (asked && box)
                        *asked = box->text();
                    auto *button = question->findChild<QPushButton *>(answer);
                    EXPECT_NE(button, nullptr) << "no question but: " << (box ? box->text().toStdString() : "?");
                    answered = true;
                    if (!button) {
                        question->close();
                        return;
                    }
                    if (answer == QStringLiteral("はい"))
                        closeNextMessage(&told);
                    QTest::mouseClick(button, Qt::LeftButton);
                });
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("save")), Qt::LeftButton);
        });
        EXPECT_TRUE(done) << "no stage dialog";
        // The stage dialog's save returns at once: the question comes after it.
        if (!answer.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10'000)) << "no question";
        }
        if (answer != QStringLiteral("いいえ")) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000)) << "no message";
        }
        return told;
    }

    // A course finished in normal mode, ready to save.
    void finishCourse()
    {
        clickStraightCourse();
        QWidget *trial = openTrial();
        ASSERT_NE(trial, nullptr);
        runTrial(trial, false);
        trial->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return action("saveToPack")->isEnabled(); }, 10'000));
    }

    // Every file under the test's folder and what it holds.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all[path] = readAll(path);
        }
        return all;
    }

    QTemporaryDir dir;
    std::unique_ptr<CourseEditorWindow> editor;
};


TEST_F(CourseEditorTest, ClicksDrawTheStageLiveAndUndoTakesThemBack)
{
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("ステージを作る"));
    EXPECT_EQ(editor->objectName(), QStringLiteral("courseeditor"));
    const QImage walls = imageOf(StagePicture(stageWidth, stageHeight, colours::black));
    EXPECT_EQ(picture()->picture(), walls);
    EXPECT_EQ(status(), QStringLiteral("絵をクリックして、スタートから順に道の点を置いてください。"));

    clickPicture(left);
    EXPECT_EQ(picture()->picture(), walls) << "one point is no road yet";
    EXPECT_EQ(status(), QStringLiteral("もう一つ点を置くと道ができます。"));
    clickPicture(right);
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse())));
    EXPECT_EQ(pixel({62, 200}), 0x0000FFu) << "blue start";
    EXPECT_EQ(pixel({300, 200}), 0xC0C0C0u) << "grey road";
    EXPECT_EQ(pixel({538, 200}), 0xFF0000u) << "red goal";
    EXPECT_EQ(status(), QStringLiteral("「試走」でノーマルのゴールまで走ると、パックに保存できます。"));

    key(Qt::Key_Z);
    EXPECT_EQ(picture()->picture(), walls) << "Ctrl+Z takes the second point back";
    EXPECT_EQ(status(), QStringLiteral("もう一つ点を置くと道ができます。"));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse()))) << "Ctrl+Shift+Z puts it back";

    EXPECT_EQ(action("undo")->text(), QStringLiteral("元に戻す"));
    EXPECT_EQ(action("redo")->text(), QStringLiteral("やり直す"));
    action("undo")->trigger();
    action("undo")->trigger();
    EXPECT_FALSE(action("undo")->isEnabled()) << "nothing left to undo";
    action("redo")->trigger();
    action("redo")->trigger();
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse())));
}

TEST_F(CourseEditorTest, APointDraggedIntoTheFrameIsMarkedAndOneUndoTakesTheDragBack)
{
    clickStraightCourse();
    ASSERT_TRUE(action("trialRun")->isEnabled());

    dragOnPicture(right, {590, 200});
    EXPECT_EQ(status(), QStringLiteral("道が絵の外枠にかかっています。点を内側に動かすか、道幅を狭くしてください。"));
    ASSERT_TRUE(picture()->problem().has_value());
    EXPECT_EQ(picture()->problem()->piece, (PieceRef{LineRef{}, 0}));
    EXPECT_FALSE(action("trialRun")->isEnabled()) << "no trial of a course that is no stage";
    // The mark is drawn over the piece, on the screen.
    const QColor marked = picture()->grab().toImage().pixelColor(CoursePictureView::widgetPosition({300, 200}).toPoint());
    EXPECT_GT(marked.red(), 200);
    EXPECT_GT(marked.blue(), 200);
    EXPECT_LT(marked.green(), 100);

    key(Qt::Key_Z);
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse()))) << "the whole drag in one step";
    EXPECT_FALSE(picture()->problem().has_value());
    EXPECT_TRUE(action("trialRun")->isEnabled());
}

TEST_F(CourseEditorTest, TheSelectedPiecesWidthAndADeadEndFromASelectedPoint)
{
    clickStraightCourse();
    auto *width = child<QSpinBox>(QStringLiteral("pieceWidth"));
    auto *rest = child<QSpinBox>(QStringLiteral("restLength"));

    clickPicture({300, 201}); // on the piece's centre line
    ASSERT_TRUE(width->isEnabled());
    EXPECT_EQ(width->value(), CourseDraft::firstWidth);
    width->setValue(20);
    rest->setValue(30);
    Course expected = straightCourse();
    expected.road[0].width = 20;
    expected.road[0].restLength = 30;
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(expected)));
    action("undo")->trigger();
    action("undo")->trigger();
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse())));
    EXPECT_EQ(width->value(), CourseDraft::firstWidth) << "the boxes follow the course";
    EXPECT_EQ(rest->value(), 0);

    clickPicture({541, 199}); // near enough the last point to take it
    EXPECT_TRUE(action("addBranch")->isEnabled());
    EXPECT_TRUE(action("removePoint")->isEnabled());
    key(Qt::Key_Escape, {});
    EXPECT_FALSE(action("addBranch")->isEnabled()) << "nothing selected";
    EXPECT_FALSE(width->isEnabled());
}

TEST_F(CourseEditorTest, ADeadEndGoesFromTheSelectedPointToTheNextClick)
{
    clickPicture(left);
    clickPicture({300, 200});
    clickPicture(right);
    clickPicture({300, 200}); // takes the middle point
    action("addBranch")->trigger();
    EXPECT_EQ(status(), QStringLiteral("枝道の行き止まりにする所をクリックしてください。"));
    clickPicture({300, 330});

    Course expected = straightCourse();
    expected.road = {{left, {300, 200}, 40, 0}, {{300, 200}, right, 40, 0}};
    expected.branches = {{{{300, 200}, {300, 330}, 40, 0}}};
    ASSERT_EQ(editor->document().draft().course(), expected);
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(expected)));
    EXPECT_EQ(pixel({300, 320}), 0xC0C0C0u) << "the dead end is road";
    EXPECT_FALSE(child<QSpinBox>(QStringLiteral("restLength"))->isEnabled()) << "no rest on a dead end";

    action("undo")->trigger();
    EXPECT_TRUE(editor->document().draft().branches.empty());
}

TEST_F(CourseEditorTest, ATrialToTheGoalGivesTheAuthorsTimesAndTheStageGoesIntoAPack)
{
    clickStraightCourse();
    EXPECT_FALSE(action("saveToPack")->isEnabled()) << "not before the author has finished it";

    QWidget *trial = openTrial();
    ASSERT_NE(trial, nullptr);
    const LapTime normal = runTrial(trial, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->document().canSaveToPack(); }, 10'000));
    EXPECT_FALSE(action("saveToPack")->isEnabled()) << "saving waits for the trial to close";
    switchTrialMode(trial, QStringLiteral("ﾘﾊﾞｰｽ"));
    const LapTime reverse = runTrial(trial, true);
    EXPECT_EQ(authorTimes(), QStringLiteral("作者タイム\nﾉｰﾏﾙ：%1　ﾘﾊﾞｰｽ：%2").arg(secondsText(normal), secondsText(reverse)));
    EXPECT_EQ(child<QLabel>(QStringLiteral("authorTimes"))->toolTip(),
              QStringLiteral("作者タイム\nﾉｰﾏﾙ：%1ティック　ﾘﾊﾞｰｽ：%2ティック").arg(normal).arg(reverse));
    auto *result = trial->findChild<QLabel *>(QStringLiteral("trialresult"));
    EXPECT_EQ(result->text(), QStringLiteral("ゴール！　タイム %1").arg(secondsText(reverse)));
    EXPECT_EQ(result->toolTip(), QStringLiteral("%1ティック（1ティック＝0.01秒）").arg(reverse));
    trial->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->findChild<QWidget *>(QStringLiteral("trialrun")); }, 10'000));
    EXPECT_TRUE(action("saveToPack")->isEnabled());

    const QString pack = dir.filePath(QStringLiteral("my pack"));
    ASSERT_TRUE(QDir().mkpath(pack));
    int offered = 0;
    const QString told = saveTo(pack, &offered);
    EXPECT_EQ(offered, 1) << "the first free stage";
    EXPECT_EQ(told, QStringLiteral("ステージ1として保存しました。\n%1").arg(QDir::toNativeSeparators(pack)));

    const auto opened = openStagePack(pack);
    ASSERT_TRUE(std::holds_alternative<StagePack>(opened)) << std::get<StagePackRefusal>(opened).reason.toStdString();
    const StagePack &saved = std::get<StagePack>(opened);
    EXPECT_EQ(saved.stageCount, 1);
    EXPECT_EQ(saved.info.authorTime(1, Mode::Normal), normal);
    EXPECT_EQ(saved.info.authorTime(1, Mode::Reverse), reverse);
    const auto bmp = encodeBmp(renderCourse(straightCourse()));
    EXPECT_EQ(readAll(packPicturePath(pack, 1)), QByteArray(reinterpret_cast<const char *>(bmp.data()), static_cast<qsizetype>(bmp.size())));
    const CourseParse course = parseCourse(readAll(QDir(pack).filePath(QStringLiteral("stage01.course"))).toStdString());
    EXPECT_TRUE(course.ok()) << course.error;
    EXPECT_EQ(course.course, straightCourse());

    // An edit after the trial: the times were run on another course.
    child<QSpinBox>(QStringLiteral("goalLength"))->setValue(30);
    EXPECT_EQ(authorTimes(), QStringLiteral("作者タイム\nﾉｰﾏﾙ：－　ﾘﾊﾞｰｽ：－"));
    EXPECT_FALSE(action("saveToPack")->isEnabled());
}

using FailingSave = CourseEditorTest;

TEST_F(FailingSave, AFileWhereThePackFolderShouldBeIsToldAndNothingWritten)
{
    finishCourse();
    const QString file = dir.filePath(QStringLiteral("not a folder"));
    ASSERT_TRUE(writeAll(file, "mine"));
    const auto before = files();

    const QString told = saveTo(file);
    EXPECT_EQ(told, QStringLiteral("ステージを保存できませんでした。\n%1\n理由：フォルダーではありません。\nパックは保存する前のままです。")
                        .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(action("saveToPack")->isEnabled()) << "the author may try another folder";
}

TEST_F(FailingSave, APictureThatDoesNotFitLeavesThePackAsItWas)
{
    finishCourse();
    const QString pack = dir.filePath(QStringLiteral("pack"));
    ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "the pack's own stage 1"));
    const auto before = files();

    QString told;
    {
        // As a disk that fills: the small files fit, the picture does not.
        FileSizeLimit limit(64 * 1024);
        told = saveTo(pack);
    }
    EXPECT_TRUE(told.startsWith(QStringLiteral("ステージを保存できませんでした。\n%1\n理由：")
                                    .arg(QDir::toNativeSeparators(packPicturePath(pack, 2)))))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("パックは保存する前のままです。"))) << told.toStdString();
    EXPECT_EQ(files(), before);
}

TEST_F(CourseEditorTest, AStageThatIsThereAlreadyIsOverwrittenOnlyWhenThePlayerSaysSo)
{
    finishCourse();
    const QString pack = dir.filePath(QStringLiteral("pack"));
    ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "the pack's own stage 1"));
    const auto before = files();

    int offered = 0;
    QString asked;
    EXPECT_EQ(saveTo(pack, &offered, 1, QStringLiteral("いいえ"), &asked), QString());
    EXPECT_EQ(offered, 2) << "the first free stage";
    EXPECT_EQ(asked, QStringLiteral("このパックにはステージ1がもうあります。上書きしますか？"));
    EXPECT_EQ(files(), before) << "kept";

    EXPECT_EQ(saveTo(pack, nullptr, 1, QStringLiteral("はい")),
              QStringLiteral("ステージ1として保存しました。\n%1").arg(QDir::toNativeSeparators(pack)));
    const auto bmp = encodeBmp(renderCourse(straightCourse()));
    EXPECT_EQ(readAll(packPicturePath(pack, 1)), QByteArray(reinterpret_cast<const char *>(bmp.data()), static_cast<qsizetype>(bmp.size())));
}

TEST_F(CourseEditorTest, AStageBeyondAGapIsSavedOnlyWhenThePlayerSaysSo)
{
    finishCourse();
    const QString pack = dir.filePath(QStringLiteral("pack"));
    ASSERT_TRUE(QDir().mkpath(pack));

    QString asked;
    EXPECT_EQ(saveTo(pack, nullptr, 3, QStringLiteral("いいえ"), &asked), QString());
    EXPECT_EQ(asked, QStringLiteral("このパックにはステージ1がないので、ステージ3はまだ遊べません。保存しますか？"));
    EXPECT_TRUE(QDir(pack).isEmpty());

    saveTo(pack, nullptr, 3, QStringLiteral("はい"));
    EXPECT_TRUE(QFileInfo::exists(packPicturePath(pack, 3)));
}

TEST_F(CourseEditorTest, APackWithoutATitleAndAuthorIsGivenThemWithItsFirstStage)
{
    finishCourse();
    const QString pack = dir.filePath(QStringLiteral("pack"));
    ASSERT_TRUE(QDir().mkpath(pack));
    editor->setPackFolderChooser(picks(pack));
    QString told;
    EXPECT_TRUE(withNextModal([this] { action("saveToPack")->trigger(); }, [&](QWidget *dialog) {
        auto *title = dialog->findChild<QLineEdit *>(QStringLiteral("packTitle"));
        auto *author = dialog->findChild<QLineEdit *>(QStringLiteral("packAuthor"));
        if (!title || !author) {
            ADD_FAILURE() << "not asked for the pack's title and author";
            dialog->close();
            return;
        }
        title->setText(QStringLiteral("山と谷"));
        QTest::keyClicks(author, QStringLiteral("Yamada"));
        closeNextMessage(&told);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("save")), Qt::LeftButton);
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000));
    EXPECT_EQ(told, QStringLiteral("ステージ1として保存しました。\n%1").arg(QDir::toNativeSeparators(pack)));
    const PackInfo info = readPackInfo(pack).info;
    EXPECT_EQ(info.title, QStringLiteral("山と谷"));
    EXPECT_EQ(info.author, QStringLiteral("Yamada"));

    // The pack has both now: the next save asks for the stage only.
    bool asked = true;
    EXPECT_TRUE(withNextModal([this] { action("saveToPack")->trigger(); }, [&](QWidget *dialog) {
        asked = dialog->findChild<QLineEdit *>(QStringLiteral("packTitle")) || dialog->findChild<QLineEdit *>(QStringLiteral("packAuthor"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
    }));
    EXPECT_FALSE(asked);
}

// The place a check of the picture itself marks what it finds: over the picture, never in it.
TEST_F(CourseEditorTest, FindingsAreMarkedOverThePicture)
{
    clickStraightCourse();
    const QImage drawn = picture()->picture();
    picture()->showFindings({QPoint(300, 100)});
    const QColor marked = picture()->grab().toImage().pixelColor(QPoint(300, 100) + QPoint(CoursePictureView::border, CoursePictureView::border));
    EXPECT_GT(marked.red(), 200);
    EXPECT_GT(marked.green(), 100);
    EXPECT_LT(marked.blue(), 80);
    EXPECT_EQ(picture()->picture(), drawn);
}

// The game's own check of the drawn picture: a start that touches the goal is marked on the
// picture and said in the status line, then gone once the road is long enough.
TEST_F(CourseEditorTest, WhatTheGameWouldSayOfThePictureIsShownWhereItIs)
{
    clickPicture({60, 200});
    clickPicture({100, 200});
    clickPicture({140, 200}); // start and goal, 40 px each, meet half way
    const QString said = child<QLabel>(QStringLiteral("courseStatus"))->text();
    EXPECT_EQ(said, QStringLiteral("スタートとゴールが接しています。"));
    const QColor marked = picture()->grab().toImage().pixelColor(
        QPoint(100, 200) + QPoint(CoursePictureView::border, CoursePictureView::border));
    EXPECT_GT(marked.red(), 200) << "marked in orange over the picture";
    EXPECT_LT(marked.blue(), 80);

    key(Qt::Key_Z); // back to two points
    dragOnPicture({100, 200}, {300, 200});
    EXPECT_NE(child<QLabel>(QStringLiteral("courseStatus"))->text(), said);
}

TEST_F(CourseEditorTest, TheGamesStagesAreThereToStartFromAndEditsAreNotLostUnasked)
{
    action("builtInCourse3")->trigger();
    const auto third = builtInCourse(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(*third)));
    EXPECT_FALSE(action("undo")->isEnabled()) << "a fresh start";

    clickPicture({300, 380}); // no point or piece there: a point at the road's end
    QString asked;
    ASSERT_TRUE(clickOnModal([this] { action("builtInCourse1")->trigger(); }, QStringLiteral("いいえ"), &asked));
    EXPECT_TRUE(asked.contains(QStringLiteral("保存していない変更は消えます。よろしいですか？"))) << asked.toStdString();
    EXPECT_NE(picture()->picture(), imageOf(renderCourse(*builtInCourse(1)))) << "kept";
    ASSERT_TRUE(clickOnModal([this] { action("builtInCourse1")->trigger(); }, QStringLiteral("はい")));
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(*builtInCourse(1))));
}

TEST_F(CourseEditorTest, ACourseFileThatCannotBeReadIsToldAndChangesNothing)
{
    clickStraightCourse();
    const QString fifo = dir.filePath(QStringLiteral("pipe.course"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    editor->setCourseFileChooser(picks(fifo));

    QString told;
    QString details;
    // The edits first: the player agrees to lose them.
    ASSERT_TRUE(withNextModal([this] { action("openCourseFile")->trigger(); }, [&](QWidget *question) {
        closeNextMessage(&told, &details);
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("はい")), Qt::LeftButton);
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000));
    // One line, as the game's other file messages; where and why under it.
    EXPECT_EQ(told, QStringLiteral("コースのファイルが読み込めません。"));
    EXPECT_EQ(details, whereAndWhy(fifo, QStringLiteral("ふつうのファイルではありません")));
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse())));

    const QString good = dir.filePath(QStringLiteral("good.course"));
    ASSERT_TRUE(writeAll(good, "road\n  from 100 100 width 30\n  to 500 300\nstart 30\ngoal 30\n"));
    editor->setCourseFileChooser(picks(good));
    ASSERT_TRUE(clickOnModal([this] { action("openCourseFile")->trigger(); }, QStringLiteral("はい")));
    Course expected;
    expected.road = {{{100, 100}, {500, 300}, 30, 0}};
    expected.startLength = 30;
    expected.goalLength = 30;
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(expected)));
}

// Why a course file is no course, in Japanese with its line; bytes that are no text as their codes.
TEST_F(CourseEditorTest, ACourseFileWithAFaultNamesItsLineInJapanese)
{
    const QString bad = dir.filePath(QStringLiteral("bad.course"));
    ASSERT_TRUE(writeAll(bad, "road\n  from 100 100 width 30\n  t\xFFo 500 300\nstart 30\ngoal 30\n"));
    editor->setCourseFileChooser(picks(bad));
    QString told;
    QString details;
    closeNextMessage(&told, &details);
    action("openCourseFile")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000));
    EXPECT_EQ(told, QStringLiteral("コースのファイルが読み込めません。"));
    EXPECT_EQ(details, whereAndWhy(bad, QStringLiteral("3行目：「t\\xFFo」という言葉はコースにありません。")));
}

// A course at the point cap opens, and the editor puts no point past it, saying why.
TEST_F(CourseEditorTest, ACourseAtThePointCapTakesNoMorePoints)
{
    std::string text = "road\nfrom 20 20 width 10\n";
    for (int i = 1; i < coursePointCap; ++i)
        text += "to " + std::to_string(20 + (i % 2) * 500) + ' ' + std::to_string(20 + (i * 7) % 350) + '\n';
    text += "start 10\ngoal 10\n";
    const QString full = dir.filePath(QStringLiteral("full.course"));
    ASSERT_TRUE(writeAll(full, QByteArray::fromStdString(text)));
    editor->setCourseFileChooser(picks(full));
    action("openCourseFile")->trigger();
    ASSERT_EQ(editor->document().draft().pointCount(), coursePointCap);
    const QImage before = picture()->picture();

    const QString refused = QStringLiteral("コースの点は%1個までです。これ以上は置けません。").arg(coursePointCap);
    QString told;
    closeNextMessage(&told);
    clickPicture({300, 385}); // nothing there: a point at the road's end
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000));
    EXPECT_EQ(told, refused);
    EXPECT_EQ(editor->document().draft().pointCount(), coursePointCap);
    EXPECT_FALSE(action("undo")->isEnabled()) << "nothing was added";

    // Nor a dead end, which is two points more.
    clickPicture({20, 20});
    action("addBranch")->trigger();
    told.clear();
    closeNextMessage(&told);
    clickPicture({60, 385});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10'000));
    EXPECT_EQ(told, refused);
    EXPECT_TRUE(editor->document().draft().branches.empty());
    EXPECT_EQ(picture()->picture(), before);

    // One point taken away makes room for one.
    action("removePoint")->trigger();
    clickPicture({300, 385});
    EXPECT_EQ(editor->document().draft().pointCount(), coursePointCap);
}

// The trial closes from inside, by its button or Escape; saving waits for it and says why.
TEST_F(CourseEditorTest, TheTrialClosesByItsButtonAndSavingWaitsForIt)
{
    clickStraightCourse();
    QWidget *trial = openTrial();
    ASSERT_NE(trial, nullptr);
    const LapTime normal = runTrial(trial, false);
    EXPECT_EQ(trial->findChild<QLabel *>(QStringLiteral("besttime"))->text(), secondsText(normal));
    EXPECT_TRUE(trial->findChild<QLabel *>(QStringLiteral("besttime"))->toolTip().contains(QStringLiteral("%1ティック").arg(normal)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor->document().authorTimes().normal.has_value(); }, 10'000));
    EXPECT_FALSE(action("saveToPack")->isEnabled()) << "not while the trial is open";
    EXPECT_EQ(status(), QStringLiteral("試走中はパックに保存できません。試走を閉じてください。"));

    auto *close = trial->findChild<QPushButton *>(QStringLiteral("closeTrial"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->findChild<QWidget *>(QStringLiteral("trialrun")); }, 10'000));
    EXPECT_TRUE(action("saveToPack")->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("ゴールできました。「パックに保存…」でステージにできます。"));
    EXPECT_EQ(authorTimes(), QStringLiteral("作者タイム\nﾉｰﾏﾙ：%1　ﾘﾊﾞｰｽ：－").arg(secondsText(normal)));
}

// Escape closes the trial too, a run still going included: the run is dropped, the author's
// time from before stays.
TEST_F(CourseEditorTest, EscapeClosesTheTrialInTheMiddleOfARun)
{
    clickStraightCourse();
    QWidget *trial = openTrial();
    ASSERT_NE(trial, nullptr);
    const LapTime normal = runTrial(trial, false);
    // There and back: the trial takes commands again once the author's lap is named.
    switchTrialMode(trial, QStringLiteral("ﾘﾊﾞｰｽ"));
    switchTrialMode(trial, QStringLiteral("ﾉｰﾏﾙ"));

    auto *map = trial->findChild<StageMap *>(QStringLiteral("stagemap"));
    auto *time = trial->findChild<QLabel *>(QStringLiteral("time"));
    const int ticks = ticksShown(time) + 2;
    const QPoint start = QPoint(64, 200) + QPoint(StageMap::border, StageMap::border);
    QTest::mousePress(map, Qt::LeftButton, {}, start);
    QTest::mouseRelease(map, Qt::LeftButton, {}, start);
    QTest::mouseMove(map, QPoint(200, 200) + QPoint(StageMap::border, StageMap::border));
    ASSERT_TRUE(QTest::qWaitFor([time, ticks] { return ticksShown(time) >= ticks; }, 10'000)) << "a run going";

    QTest::keyClick(trial, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->findChild<QWidget *>(QStringLiteral("trialrun")); }, 10'000));
    EXPECT_EQ(editor->document().authorTimes().normal, normal);
    EXPECT_TRUE(action("saveToPack")->isEnabled());
    EXPECT_TRUE(action("trialRun")->isEnabled()) << "another trial may start";
}

// The author's times change the text beside the controls, never the window's size; a wider
// window widens none of its controls.
TEST_F(CourseEditorTest, TheWindowKeepsItsSizeWhileTheAuthorsTimesChange)
{
    clickStraightCourse();
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor->isVisible(); }, 10'000));
    const QSize size = editor->size();
    auto *times = child<QLabel>(QStringLiteral("authorTimes"));

    QWidget *trial = openTrial();
    ASSERT_NE(trial, nullptr);
    auto *trialWindow = qobject_cast<TrialWindow *>(trial);
    ASSERT_NE(trialWindow, nullptr);
    // The longest laps there are, as a long run would give them.
    Q_EMIT trialWindow->lapFinished(Mode::Normal, noRecord - 1);
    Q_EMIT trialWindow->lapFinished(Mode::Reverse, noRecord - 1);
    trial->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->findChild<QWidget *>(QStringLiteral("trialrun")); }, 10'000));
    ASSERT_EQ(authorTimes(), QStringLiteral("作者タイム\nﾉｰﾏﾙ：99999.98　ﾘﾊﾞｰｽ：99999.98"));
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->size(), size);
    EXPECT_GE(times->width(), times->fontMetrics().size(0, times->text()).width()) << "shown whole";

    auto *trialButton = child<QWidget>(QStringLiteral("trialRunButton"));
    auto *widthBox = child<QWidget>(QStringLiteral("pieceWidth"));
    const int buttonWidth = trialButton->width();
    const int boxWidth = widthBox->width();
    editor->resize(size + QSize(600, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->size() == size + QSize(600, 200); }, 10'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(trialButton->width(), buttonWidth);
    EXPECT_EQ(widthBox->width(), boxWidth);
}

// ---- no window of the editor waits in an event loop of its own ----

// Each question, dialog and message of the editor is still open when the call that opened it
// returns, and the player answers it from the one event loop. One that waited in a loop of its
// own (exec(), a file dialog's static function) would be answered inside that deeper loop, and
// the call that opened it would return only after.
TEST_F(CourseEditorTest, NoWindowOfTheEditorWaitsInALoopOfItsOwn)
{
    struct Case {
        const char *what;
        std::function<void(const QString &pack)> before; // brings the editor to where the window opens
        std::function<void()> open;                       // what the player does that opens it
        QString window;                                   // its object name
    };
    const auto trigger = [this](const char *name) { return [this, name] { action(name)->trigger(); }; };
    const auto edited = [this](const QString &) { clickPicture(left); };
    const auto finished = [this](const QString &pack) {
        finishCourse();
        editor->setPackFolderChooser(picks(pack));
    };
    // The stage dialog open for stage 1 of the pack, answered by its save button.
    const auto numbered = [this, finished](const QString &pack) {
        finished(pack);
        action("saveToPack")->trigger();
        QWidget *dialog = activeModal();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QSpinBox *>(QStringLiteral("stageNumber"))->setValue(1);
    };
    const auto save = [] {
        QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton *>(QStringLiteral("save")),
                          Qt::LeftButton);
    };
    const std::vector<Case> cases{
        {"the question before a new course", edited, trigger("newCourse"), QStringLiteral("gameQuestion")},
        {"the question before a course file", edited, trigger("openCourseFile"), QStringLiteral("gameQuestion")},
        {"the question before closing", edited, [this] { editor->close(); }, QStringLiteral("gameQuestion")},
        {"the course file dialog", {}, trigger("openCourseFile"), QStringLiteral("courseFileDialog")},
        {"the message of a file that cannot be read",
         [this](const QString &pack) { editor->setCourseFileChooser(picks(pack + QStringLiteral(".course"))); },
         trigger("openCourseFile"), QStringLiteral("gameMessage")},
        {"the pack folder dialog", [this](const QString &) { finishCourse(); }, trigger("saveToPack"),
         QStringLiteral("packFolderDialog")},
        {"the stage dialog", finished, trigger("saveToPack"), QStringLiteral("packstage")},
        {"the question of a stage already there",
         [numbered](const QString &pack) {
             ASSERT_TRUE(writeAll(packPicturePath(pack, 1), "the pack's own stage 1"));
             numbered(pack);
         },
         save, QStringLiteral("gameQuestion")},
        {"the message after a save",
         [numbered](const QString &pack) {
             ASSERT_TRUE(QDir().mkpath(pack));
             numbered(pack);
         },
         save, QStringLiteral("gameMessage")},
    };

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        editor = std::make_unique<CourseEditorWindow>();
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        const QString pack = dir.filePath(QStringLiteral("pack%1").arg(i));
        if (c.before)
            c.before(pack);
        ASSERT_FALSE(HasFatalFailure());

        int levelWhenAnswered = -1;
        QString answered;
        onNextModal([&](QWidget *window) {
            levelWhenAnswered = QThread::currentThread()->loopLevel();
            answered = window->objectName();
            // The answer that ends it, whatever it is: いいえ, やめる, OK, or its title bar.
            for (const QString &name : {QStringLiteral("いいえ"), QStringLiteral("cancel"), QStringLiteral("OK")}) {
                if (auto *button = window->findChild<QAbstractButton *>(name)) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            window->close();
        });
        c.open();
        const QWidget *modal = QApplication::activeModalWidget();
        const QString openOnReturn = modal && modal->isVisible() ? modal->objectName() : QString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, 10'000)) << "no window came";
        EXPECT_EQ(openOnReturn, c.window) << "still open when the call that opened it returned";
        EXPECT_EQ(answered, c.window);
        EXPECT_EQ(levelWhenAnswered, 0) << "answered in a loop of its own";
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10'000)) << "it stays open";
    }
}

// The editor's own close asks first: on no it stays with its edits, on yes it goes.
TEST_F(CourseEditorTest, ClosingWithUnsavedEditsAsksFirst)
{
    clickStraightCourse();
    QString asked;
    ASSERT_TRUE(clickOnModal([this] { editor->close(); }, QStringLiteral("いいえ"), &asked));
    EXPECT_TRUE(asked.contains(QStringLiteral("保存していない変更は消えます。よろしいですか？"))) << asked.toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(picture()->picture(), imageOf(renderCourse(straightCourse()))) << "the edits kept";

    ASSERT_TRUE(clickOnModal([this] { action("closeEditor")->trigger(); }, QStringLiteral("はい")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor->isVisible(); }, 10'000));

    // Shown again, the edits are still there to lose: the agreement was for that close only.
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    ASSERT_TRUE(clickOnModal([this] { editor->close(); }, QStringLiteral("いいえ")));
    EXPECT_TRUE(editor->isVisible());
}

} // namespace
