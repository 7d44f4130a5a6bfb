// What the game does before its window opens: one game per data folder, and saves that fail
// rather than kill the game under a file size limit.
#include "bestlapfile.h"
#include "checkvalue.h"
#include "processsetup.h"
#include "singlegame.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zam;

namespace {

class OneGamePerFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString folder(const char *name = "zam-data") const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(OneGamePerFolder, ASecondGameOnTheSameFolderIsRefusedAndWakesTheFirst)
{
    SingleGame first;
    ASSERT_EQ(first.claim(folder()), SingleGame::Claim::Mine);
    QSignalSpy woken(&first, &SingleGame::anotherStart);

    SingleGame second;
    EXPECT_EQ(second.claim(folder()), SingleGame::Claim::AlreadyRunning);
    SingleGame::wakeRunningGame(folder());
    QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 1, 10000);

    SingleGame elsewhere;
    EXPECT_EQ(elsewhere.claim(folder("other")), SingleGame::Claim::Mine) << "another folder is another game";
}

TEST_F(OneGamePerFolder, TheFolderIsFreeAgainOnceTheGameEnds)
{
    {
        SingleGame first;
        ASSERT_EQ(first.claim(folder()), SingleGame::Claim::Mine);
    }
    SingleGame next;
    EXPECT_EQ(next.claim(folder()), SingleGame::Claim::Mine);
}

TEST_F(OneGamePerFolder, ALockLeftByACrashedGameNeverBlocksAStart)
{
    QDir().mkpath(folder());
    const pid_t crashed = ::fork();
    ASSERT_GE(crashed, 0);
    if (crashed == 0) {
        QLockFile lock(SingleGame::lockFilePath(folder()));
        const bool locked = lock.tryLock(0);
        ::_exit(locked ? 0 : 3); // gone without unlocking, as a crash would leave it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(crashed, &status, 0), crashed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(SingleGame::lockFilePath(folder())));

    SingleGame next;
    EXPECT_EQ(next.claim(folder()), SingleGame::Claim::Mine);
}

TEST_F(OneGamePerFolder, TheGameStartedTwiceSaysItIsRunning)
{
    // A portable copy of the game in a folder of its own.
    const QString game = dir.filePath(QStringLiteral("zamroku"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAM_GAME_BINARY), game));
    ASSERT_TRUE(QDir().mkpath(folder()));

    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(game, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString lock = SingleGame::lockFilePath(folder());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 30000));

    QProcess second;
    second.start(game, {});
    ASSERT_TRUE(second.waitForStarted());
    // The second shows its message box and waits for the player; what it printed is enough here.
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        said += second.readAllStandardError();
        return said.contains("already running");
    }, 30000)) << said.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "the first game plays on";

    for (QProcess *p : {&second, &first}) {
        p->kill();
        p->waitForFinished();
    }
}

TEST(FileSizeLimit, ASaveOverTheLimitFailsInsteadOfKillingTheGame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("besttimedata.dat"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{40, 40}; // a record file needs more than 200 bytes
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ignoreFileSizeSignal();
        RecordTable table = RecordTable::fresh();
        table.besttimes[checkValueSlot] = checkValue(table);
        const SaveOutcome saved = saveBestLapFile(path, table);
        ::_exit(saved ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported its failure";
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
