// SPDX-License-Identifier: GPL-3.0-or-later
// The run history in the real window: each run the player makes lands in the history beside the
// record file of the stages played, and what the history has to say comes after the run's window.
#include "logic/history/runhistory.h"
#include "logic/packs/stagepack.h"
#include "tests/windows/mainwindow_fixture.h"
#include "process/preferences.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

using zam::Mode;
using How = zam::RunEnding::How;

class HistoryWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QFile::remove(zam::Preferences::filePath()); // no pack remembered from another test
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(zam::Preferences::filePath());
    }

    // A run from the start into the wall above the road; the game-over window closed.
    void runIntoTheWall()
    {
        pressMap(start);
        moveMap(road);
        EXPECT_TRUE(waitForTime(2));
        EXPECT_TRUE(clickOnModal([this] { moveMap(wall); }, QStringLiteral("gameoverokbutton")))
            << "no game-over window";
    }

    // The game's message in front once the run's window is closed: its text, and closed with OK.
    QString shownMessage()
    {
        auto *box = qobject_cast<QMessageBox *>(activeModal());
        EXPECT_NE(box, nullptr) << "no message after the run's window";
        if (!box)
            return {};
        EXPECT_EQ(box->objectName(), QStringLiteral("gameMessage"));
        EXPECT_FALSE(box->text().contains(u'\n')) << "one line, where and why unfold under it";
        const QString said = box->detailedText().isEmpty() ? box->text() : box->text() + u'\n' + box->detailedText();
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
        return said;
    }

    // The game opens a message while the run's window is closed, before the click returns.
    int openMessages() const
    {
        int open = 0;
        for (const QMessageBox *box : window->findChildren<QMessageBox *>())
            open += box->isVisible() ? 1 : 0;
        return open;
    }

    // The runs as another program reading the file finds them.
    static std::vector<zam::HistoryRun> runsIn(const QString &path, int stage, Mode mode)
    {
        zam::RunHistory reader(path);
        const auto read = reader.runsFor(stage, mode);
        EXPECT_TRUE(read) << read.failure.toStdString();
        return read.value;
    }
};

TEST_F(HistoryWindow, EveryRunIsKeptBesideTheRecordFile)
{
    openWindow();
    EXPECT_FALSE(QFileInfo::exists(data().historyFilePath())) << "no file before the first run";
    click(QStringLiteral("△R"));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    runToGoal(3);
    enterName(QStringLiteral("ABC"));
    const QString clearLap = text(QStringLiteral("time"));
    runIntoTheWall();
    click(QStringLiteral("modeselectbutton"));
    pressMap(goal);
    moveMap(afterRest);
    ASSERT_TRUE(waitForTime(1));
    EXPECT_TRUE(clickOnModal([this] { QTest::mouseMove(window->centralWidget(), QPoint(20, 300)); },
                             QStringLiteral("gameoverokbutton")));

    const auto normal = runsIn(data().historyFilePath(), 1, Mode::Normal);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].run.how, How::Clear);
    EXPECT_EQ(QString::number(normal[0].run.lap), clearLap);
    EXPECT_GE(normal[0].run.started.addMSecs(1), before);
    ASSERT_FALSE(normal[0].run.path.empty());
    EXPECT_EQ(normal[0].run.path.front().at, start);
    EXPECT_EQ(normal[0].run.path.back().at, normal[0].run.at);
    EXPECT_EQ(normal[1].run.how, How::Wall);
    EXPECT_TRUE(normal[1].run.path.empty());
    const auto reverse = runsIn(data().historyFilePath(), 1, Mode::Reverse);
    ASSERT_EQ(reverse.size(), 1u);
    EXPECT_EQ(reverse[0].run.how, How::Outside);
    EXPECT_EQ(reverse[0].run.at, afterRest) << "where it was last seen on the picture";
}

TEST_F(HistoryWindow, APacksRunsGoToThePacksOwnHistory)
{
    const QString pack = dir.filePath(QStringLiteral("my-pack"));
    ASSERT_TRUE(QDir().mkpath(pack));
    ASSERT_TRUE(coursePicture().save(zam::packPicturePath(pack, 1), "BMP"));
    openWindow();
    window->setPackChooser([pack](QWidget *) { return pack; });
    window->findChild<QAction *>(QStringLiteral("menuopenpack"))->trigger();
    click(QStringLiteral("△R"));
    runIntoTheWall();

    const auto opened = zam::openStagePack(pack);
    ASSERT_TRUE(std::holds_alternative<zam::StagePack>(opened));
    const QString packHistory = data().recordFolder() + QStringLiteral("/packs/")
        + std::get<zam::StagePack>(opened).recordsName + QStringLiteral("/history.sqlite");
    EXPECT_EQ(runsIn(packHistory, 1, Mode::Normal).size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(data().historyFilePath())) << "the built-in stages were not played";
}

// Another game may be using the folder: nothing is written there, the history no more than the
// records.
TEST_F(HistoryWindow, NothingIsKeptWhenTheFolderIsNotOurs)
{
    window = std::make_unique<zam::MainWindow>(
        data(), zam::MainWindow::Start{zam::Preferences::read(), QStringLiteral("ほかのゲームが使っています"), {}});
    // Said before the window shows, like every message of the start, and waited for.
    QString seen;
    clickOnNextModal(QStringLiteral("OK"), &seen);
    window->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isVisible(); }, 10'000));
    EXPECT_TRUE(seen.contains(QStringLiteral("記録フォルダーを使えません。"))) << seen.toStdString();
    click(QStringLiteral("△R"));
    runToGoal(2);
    runIntoTheWall();
    EXPECT_FALSE(QFileInfo::exists(data().historyFilePath()));
}

TEST_F(HistoryWindow, AFailedWriteIsToldOnceAfterTheRunsWindow)
{
    ASSERT_TRUE(QDir().mkpath(data().historyFilePath())); // a folder where the file should be
    openWindow();
    click(QStringLiteral("△R"));
    runIntoTheWall();
    EXPECT_EQ(shownMessage(), QStringLiteral("履歴を保存できませんでした。\n%1\n理由：ファイルではなくフォルダーです")
                                  .arg(QDir::toNativeSeparators(data().historyFilePath())));

    runIntoTheWall();
    EXPECT_EQ(openMessages(), 0) << "told once";
    runToGoal(2);
    EXPECT_EQ(openMessages(), 0);
}

TEST_F(HistoryWindow, ADamagedFileIsToldAndTheRunKeptInANewOne)
{
    QFile garbage(data().historyFilePath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(5000, '\x7F'));
    garbage.close();
    openWindow();
    click(QStringLiteral("△R"));
    runIntoTheWall();
    const QString message = shownMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("履歴ファイルが壊れていたので、別の名前で残して新しく始めます。\n")))
        << message.toStdString();
    EXPECT_EQ(runsIn(data().historyFilePath(), 1, Mode::Normal).size(), 1u);
}

} // namespace
