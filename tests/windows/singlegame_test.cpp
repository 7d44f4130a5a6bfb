// SPDX-License-Identifier: GPL-3.0-or-later
// What the game does before its window opens: one game per data folder, and saves that fail
// rather than kill the game under a file size limit.
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "tests/windows/fifowatch.h"
#include "tests/windows/modal.h"
#include "process/lockholder.h"
#include "process/otherlockquestion.h"
#include "process/processsetup.h"
#include "process/singlegame.h"
#include "process/wakeservice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zam;

namespace {

// The game is up, holding the folder, when its event loop answers a second start's call on the
// session bus.
bool answersAsARunningGame(const QProcess &game, const QString &folder)
{
    // Polls for up to 30 s. The state check comes first, so no wake is tried once the process has
    // ended; a wake with an empty token succeeds only when something holds the folder's bus name
    // and answers it.
    return QTest::qWaitFor([&] {
        return game.state() == QProcess::Running && WakeService::wake(folder, QString());
    }, 30000);
}

// A call on the folder's bus name as any program of the player's could make it.
QDBusMessage callWake(const QString &folder, const QVariantList &arguments)
{
    // Built by hand rather than through WakeService::wake, so a test can send any number and type
    // of arguments. The blocking call waits at most 5 s and returns either the reply or the bus's
    // error message.
    QDBusMessage call = QDBusMessage::createMethodCall(WakeService::serviceName(folder), WakeService::objectPath(folder),
                                                       WakeService::interfaceName(), QStringLiteral("Wake"));
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

// A lock of this computer or a thing that is no lock: the player is never asked about it.
bool neverAsked(const LockHolder &)
{
    // Records a failure but still answers no, so a claim that asks when it should not also does
    // not take the lock.
    ADD_FAILURE() << "the player was asked";
    return false;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // A file that is missing or cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written. WriteOnly truncates what was
    // there, so an empty array leaves an empty file.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The process that holds the lock now, as QLockFile reads it.
qint64 lockOwner(const QString &path)
{
    // Stays 0 when getLockInfo cannot read the file, so a missing or unreadable lock never matches
    // a real pid.
    qint64 pid = 0;
    QLockFile(path).getLockInfo(&pid, nullptr, nullptr);
    return pid;
}

// Each test gets its own temporary directory. folder() only builds a path inside it and creates
// nothing, so tests that need the folder to exist make it themselves.
class OneGamePerFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString folder(const char *name = "zam-data") const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(OneGamePerFolder, ASecondGameOnTheSameFolderIsRefusedAndWakesTheFirst)
{
    SingleGame first;
    // The spy is attached after the claim, so it counts only the wakes sent from here on.
    ASSERT_EQ(first.claim(folder(), neverAsked), SingleGame::Claim::Mine);
    QSignalSpy woken(&first, &SingleGame::anotherStart);

    SingleGame second;
    // Both claims come from this one process on this computer, so the second sees a live lock
    // without any question to the player.
    EXPECT_EQ(second.claim(folder(), neverAsked), SingleGame::Claim::AlreadyRunning);
    EXPECT_TRUE(SingleGame::wakeRunningGame(folder()));
    // The wake returns once the call is answered, but the signal arrives through this process's
    // event loop, which qWaitFor keeps spinning.
    ASSERT_TRUE(QTest::qWaitFor([&] { return woken.count() >= 1; }, 10'000));
    ASSERT_EQ(woken.count(), 1);
    // The signal's first argument carries the token as bytes.
    EXPECT_TRUE(woken.at(0).at(0).toByteArray().isEmpty()) << "no token given, none handed on";

    SingleGame elsewhere;
    EXPECT_EQ(elsewhere.claim(folder("other"), neverAsked), SingleGame::Claim::Mine) << "another folder is another game";
}

// On Wayland only a start the desktop gave a token may raise a window: the running game gets it.
TEST_F(OneGamePerFolder, TheSecondStartHandsItsActivationTokenToTheFirst)
{
    SingleGame first;
    ASSERT_EQ(first.claim(folder(), neverAsked), SingleGame::Claim::Mine);
    QSignalSpy woken(&first, &SingleGame::anotherStart);

    // A short token and one of 300 bytes. Both must reach the running game unchanged and in the
    // order they were sent.
    const QByteArray tokens[] = {"zam-token-1", QByteArray(300, 't')};
    for (const QByteArray &token : tokens)
        EXPECT_TRUE(SingleGame::wakeRunningGame(folder(), token));
    ASSERT_TRUE(QTest::qWaitFor([&] { return woken.count() >= 2; }, 10'000));
    ASSERT_EQ(woken.count(), 2);
    EXPECT_EQ(woken.at(0).at(0).toByteArray(), tokens[0]);
    EXPECT_EQ(woken.at(1).at(0).toByteArray(), tokens[1]);

    // A token far too long wakes it with none; calls that are not the game's own are answered
    // with the bus's error and wake nothing.
    EXPECT_EQ(callWake(folder(), {QString(10000, u'x')}).type(), QDBusMessage::ReplyMessage);
    // Waiting for the third signal before the refused calls are sent keeps their effect, if any,
    // apart from this wake.
    ASSERT_TRUE(QTest::qWaitFor([&] { return woken.count() >= 3; }, 10'000));
    ASSERT_EQ(woken.count(), 3);
    EXPECT_TRUE(woken.at(2).at(0).toByteArray().isEmpty());
    EXPECT_EQ(callWake(folder(), {}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(callWake(folder(), {42}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(callWake(folder(), {QStringLiteral("a"), QStringLiteral("b")}).type(), QDBusMessage::ErrorMessage);
    // Had any refused call emitted anotherStart, the count would pass 4 here and the ASSERT_EQ
    // below would fail.
    EXPECT_TRUE(SingleGame::wakeRunningGame(folder(), "zam-token-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return woken.count() >= 4; }, 10'000));
    ASSERT_EQ(woken.count(), 4);
    EXPECT_EQ(woken.at(3).at(0).toByteArray(), QByteArray("zam-token-2"));
}

TEST_F(OneGamePerFolder, TheFolderIsFreeAgainOnceTheGameEnds)
{
    {
        // Leaving this block destroys first, which must release the lock for the claim below.
        SingleGame first;
        ASSERT_EQ(first.claim(folder(), neverAsked), SingleGame::Claim::Mine);
    }
    SingleGame next;
    EXPECT_EQ(next.claim(folder(), neverAsked), SingleGame::Claim::Mine);
}

TEST_F(OneGamePerFolder, ALockLeftByACrashedGameNeverBlocksAStart)
{
    // The folder is made first so the child can write its lock file at once.
    QDir().mkpath(folder());
    // A forked child takes the lock under its own pid and then ends, leaving a lock file that
    // names a process that no longer runs.
    const pid_t crashed = ::fork();
    ASSERT_GE(crashed, 0);
    if (crashed == 0) {
        QLockFile lock(SingleGame::lockFilePath(folder()));
        // tryLock(0) does not wait. Exit code 3 tells the parent the lock was never taken, so the
        // test stops instead of passing on an empty folder.
        const bool locked = lock.tryLock(0);
        ::_exit(locked ? 0 : 3); // gone without unlocking, as a crash would leave it
    }
    int status = 0;
    // Reaping the child guarantees its pid is gone before the claim runs.
    ASSERT_EQ(::waitpid(crashed, &status, 0), crashed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The file itself must still be there, or the claim below would prove nothing about a stale
    // lock.
    ASSERT_TRUE(QFile::exists(SingleGame::lockFilePath(folder())));

    SingleGame next;
    EXPECT_EQ(next.claim(folder(), neverAsked), SingleGame::Claim::Mine);
}

TEST_F(OneGamePerFolder, TheGameStartedTwiceSaysItIsRunning)
{
    // A portable copy of the game in a folder of its own.
    const QString game = dir.filePath(QStringLiteral("zamroku"));
    // The copy and folder() share the temporary directory, so the started game works on the folder
    // whose lock path SingleGame::lockFilePath gives.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAM_GAME_BINARY), game));
    ASSERT_TRUE(QDir().mkpath(folder()));

    QProcess first;
    // The first game's output goes straight to this test's own. The second's stays in its QProcess
    // so it can be read below.
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(game, {});
    ASSERT_TRUE(first.waitForStarted());
    const QString lock = SingleGame::lockFilePath(folder());
    // The lock appearing marks the first game's claim. Starting the second any earlier could let
    // it win the race for the folder.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 30000));

    QProcess second;
    second.start(game, {});
    ASSERT_TRUE(second.waitForStarted());
    // The second shows its message box and waits for the player; what it printed is enough here.
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Standard error is gathered across polls, because the message may arrive in several
        // pieces.
        said += second.readAllStandardError();
        return said.contains("already running");
    }, 30000)) << said.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "the first game plays on";

    // Both are killed, the second first. The second is waiting on its message box, and neither
    // would end on its own.
    for (QProcess *p : {&second, &first}) {
        p->kill();
        p->waitForFinished();
    }
}

// Things at the lock's place that no game wrote, as a crash, a full disk or a player leaves them.
struct NoLock {
    // Names the case in test names and in failure output.
    const char *what;
    // Puts the thing at the given lock path; the folder it sits in already exists.
    std::function<void(const QString &path)> put;
};

// gtest calls this to print the parameter in failure messages instead of dumping its bytes.
void PrintTo(const NoLock &c, std::ostream *os) { *os << c.what; }

// Each entry is run by both NotALock tests below.
const NoLock noLocks[] = {
    {"Empty", [](const QString &p) { writeFile(p, {}); }},
    {"Garbage", [](const QString &p) { writeFile(p, "\x89PNG\r\n\x1a\nnot a lock at all\n"); }},
    {"Folder", [](const QString &p) { QDir().mkpath(p); }},
    {"DanglingLink", [](const QString &p) { QFile::link(p + QStringLiteral(".gone"), p); }},
};

class NotALock : public OneGamePerFolder, public ::testing::WithParamInterface<NoLock> {};

TEST_P(NotALock, IsTakenOverWithoutAQuestion)
{
    const QString lock = SingleGame::lockFilePath(folder());
    ASSERT_TRUE(QDir().mkpath(folder()));
    GetParam().put(lock);
    // exists() follows links and is false for the dangling link, hence the extra symlink check.
    ASSERT_TRUE(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());

    SingleGame game;
    EXPECT_EQ(game.claim(folder(), neverAsked), SingleGame::Claim::Mine);
    // The claim must replace whatever was there with a regular file, not write through the link.
    EXPECT_TRUE(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
    // applicationPid is this test process, because claim runs here.
    EXPECT_EQ(lockOwner(lock), QCoreApplication::applicationPid());
    EXPECT_FALSE(QFileInfo::exists(lock + QStringLiteral(".gone"))) << "a link's target is never made";
}

TEST_P(NotALock, IsTakenOverByTheRealGame)
{
    const QString game = dir.filePath(QStringLiteral("zamroku"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAM_GAME_BINARY), game));
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString lock = SingleGame::lockFilePath(folder());
    GetParam().put(lock);

    QProcess started;
    started.start(game, {});
    ASSERT_TRUE(started.waitForStarted());
    // Once the game answers on the bus its claim has gone through. Only then is its standard error
    // read, so it holds what the game printed while starting.
    const bool answered = answersAsARunningGame(started, folder());
    const QByteArray said = started.readAllStandardError();
    EXPECT_TRUE(answered) << said.toStdString();
    EXPECT_FALSE(said.contains("already running")) << said.toStdString();
    // The started game, not this test, must now own the lock file.
    EXPECT_EQ(lockOwner(lock), started.processId());
    started.kill();
    started.waitForFinished();
}

// The empty prefix and the name generator make each case's test name end in its what field, for
// example Empty or DanglingLink.
INSTANTIATE_TEST_SUITE_P(, NotALock, ::testing::ValuesIn(noLocks),
                         [](const auto &testInfo) { return std::string(testInfo.param.what); });

// A lock as QLockFile writes it on a computer that is not this one, written `age` ago.
void putOtherComputersLock(const QString &path, qint64 ageSeconds, const QByteArray &host = "usb-pc")
{
    // Five lines as the lock is read: pid 4242, the name zamroku, the host, then two further
    // lines. A host other than this computer's is what makes it another computer's lock.
    ASSERT_TRUE(writeFile(path, "4242\nzamroku\n" + host + "\n0123456789abcdef0123456789abcdef\n"
                                "01234567-89ab-cdef-0123-456789abcdef\n"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The modification time is set back by ageSeconds, and the age in the question follows it, as
    // the 3時間 and 5日 checks below show. Setting the time needs an open file, hence ReadWrite.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// One case: its test name, what the question returns, and the claim that answer must give.
struct Answer {
    const char *name;
    bool playAnyway;
    SingleGame::Claim claim;
};

void PrintTo(const Answer &a, std::ostream *os) { *os << a.name; }

class OtherComputersLock : public OneGamePerFolder, public ::testing::WithParamInterface<Answer> {};

TEST_P(OtherComputersLock, AsksThePlayerNamingTheComputerAndTheLocksAge)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString lock = SingleGame::lockFilePath(folder());
    // The lock is 3 h 10 min old. The coarsest whole unit is hours, so the age shows as 3時間.
    putOtherComputersLock(lock, 3 * 3600 + 600);
    // Kept to prove that a no leaves the foreign lock byte for byte.
    const QByteArray before = contentOf(lock);

    std::vector<LockHolder> asked;
    SingleGame game;
    // The question is a callback taking the LockHolder. A copy is kept so its host and age can be
    // checked.
    const auto claim = game.claim(folder(), [&](const LockHolder &holder) {
        asked.push_back(holder);
        return GetParam().playAnyway;
    });
    EXPECT_EQ(claim, GetParam().claim);
    // Exactly one question per claim.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].host, QStringLiteral("usb-pc"));
    EXPECT_EQ(ageInWords(asked[0].ageSeconds), QStringLiteral("3時間"));
    if (GetParam().playAnyway)
        EXPECT_EQ(lockOwner(lock), QCoreApplication::applicationPid());
    else
        EXPECT_EQ(contentOf(lock), before) << "the other computer's lock stays as it was";
}

// Yes must end in Mine, no in Declined.
INSTANTIATE_TEST_SUITE_P(, OtherComputersLock, ::testing::Values(
    Answer{"Yes", true, SingleGame::Claim::Mine},
    Answer{"No", false, SingleGame::Claim::Declined}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Runs the real question, askPlayDespiteOtherComputer, once for each answer.
TEST_F(OtherComputersLock, TheQuestionIsTheGamesYesNoBox)
{
    for (const bool yes : {false, true}) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        // The lock is rewritten each round because the no round leaves the foreign lock as it was.
        // An age of 5 days 2 hours shows as 5日.
        putOtherComputersLock(SingleGame::lockFilePath(folder()), 5 * 86400 + 7200);
        QString seen;
        // Armed before the claim, because the box is modal and claim does not return until it is
        // clicked. The box's text goes into seen.
        clickOnNextModal(yes ? QStringLiteral("はい") : QStringLiteral("いいえ"), &seen);
        SingleGame game;
        EXPECT_EQ(game.claim(folder(), askPlayDespiteOtherComputer),
                  yes ? SingleGame::Claim::Mine : SingleGame::Claim::Declined);
        EXPECT_TRUE(seen.contains(QStringLiteral(
            "別のコンピューター（usb-pc）で動いているザムロクの記録フォルダーです（5日前から）。\nこのまま遊びますか？")))
            << seen.toStdString();
    }
}

// The other computer names itself: a name that would turn the question around is shown plain.
TEST_F(OtherComputersLock, TheComputersNameIsShownPlainAndShort)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString lock = SingleGame::lockFilePath(folder());
    // The host name mixes in a character that must be dropped, a tab, and 300 x's.
    putOtherComputersLock(lock, 600, "usb-pc\xE2\x80\xAE" "cp-bsu\t" + QByteArray(300, 'x'));
    const LockHolder holder = inspectLock(lock);
    ASSERT_EQ(holder.kind, LockHolder::Kind::OtherComputer);
    // Expected result: that character removed, the tab turned into a space, and the name cut after
    // 63 characters (13 before the x's, then 50 x's), followed by an ellipsis.
    EXPECT_EQ(holder.host, QStringLiteral("usb-pccp-bsu ") + QString(50, u'x') + u'…');
    // The question embeds the cleaned host and shows the 600 s age as 10分.
    EXPECT_EQ(otherComputerQuestion(holder),
              QStringLiteral("別のコンピューター（%1）で動いているザムロクの記録フォルダーです（10分前から）。\nこのまま遊びますか？")
                  .arg(holder.host));
}

// Counts down to the largest whole unit but never goes below 1分. So 0 s and 59 s both give 1分,
// 3599 s gives 59分, 2 h 59 min gives 2時間, and 86399 s stays at 23時間.
TEST(LockAge, InTheCoarsestWholeUnit)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "1分"}, {59, "1分"}, {180, "3分"}, {3599, "59分"}, {3600, "1時間"},
        {2 * 3600 + 59 * 60, "2時間"}, {86399, "23時間"}, {86400, "1日"}, {5 * 86400 + 3600, "5日"},
    };
    for (const auto &[seconds, words] : cases)
        EXPECT_EQ(ageInWords(seconds), QString::fromUtf8(words)) << seconds;
}

// Where no lock can be made, the game must not save: the claim says so and why.
struct NoRoom {
    const char *what;
    // Runs in the forked child before the claim, so permission and limit changes never reach the
    // test process.
    std::function<void(const QString &folder)> setUpInChild;
    // The exact text whyUnlockable must give.
    const char *reason;
};

void PrintTo(const NoRoom &c, std::ostream *os) { *os << c.what; }

const NoRoom noRooms[] = {
    {"FolderThePlayerMayOnlyRead",
     [](const QString &folder) {
         ::chmod(QFile::encodeName(folder).constData(), 0555);
         // Root writes anywhere: play the part of an ordinary player.
         if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
             ::_exit(4);
     },
     "書き込みが許可されていません"},
    {"FileSizeLimitLikeAFullDisk",
     [](const QString &) {
         // Soft and hard limits are both 0, so any byte written to a file goes over and the child
         // cannot raise the limit again.
         rlimit limit{0, 0};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         // A write past RLIMIT_FSIZE otherwise raises SIGXFSZ, whose default action ends the
         // child. The parent checks that the child exited normally.
         ignoreFileSizeSignal();
     },
     "ロックファイルを書き込めません"},
};

class NoLockPossible : public OneGamePerFolder, public ::testing::WithParamInterface<NoRoom> {};

TEST_P(NoLockPossible, TheClaimSaysWhy)
{
    // The folder is made by the test process before the child gives up any rights.
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Others may pass through to the folder, as through a player's home.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
    // After fork the child's memory is its own, so it sends whyUnlockable's text back through this
    // pipe.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The exit code tells the parent what happened: 4 means root could not be dropped, 5 a short
    // write to the pipe, 3 a claim other than Unlockable, and 0 the expected result.
    if (child == 0) {
        ::close(pipeEnds[0]);
        GetParam().setUpInChild(folder());
        SingleGame game;
        const auto claim = game.claim(folder(), neverAsked);
        const QByteArray why = game.whyUnlockable().toUtf8();
        if (::write(pipeEnds[1], why.constData(), why.size()) != why.size())
            ::_exit(5);
        ::_exit(claim == SingleGame::Claim::Unlockable ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    QByteArray why;
    char buffer[256];
    // Reads until end of file, which comes when the child exits and its write end closes. The
    // parent closed its own write end first, or read would never see end of file.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        why.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal, as SIGXFSZ would do, fails here.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the claim was not Unlockable";
    EXPECT_EQ(QString::fromUtf8(why), QString::fromUtf8(GetParam().reason));
    // No lock file may be left behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(SingleGame::lockFilePath(folder())));
}

INSTANTIATE_TEST_SUITE_P(, NoLockPossible, ::testing::ValuesIn(noRooms),
                         [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST_F(OneGamePerFolder, ASettingsFileThatIsAFifoNeitherHoldsUpTheStartNorIsRead)
{
    const QString game = dir.filePath(QStringLiteral("zamroku"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAM_GAME_BINARY), game));
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString config = dir.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/zamroku")));
    // FifoWatch puts a FIFO at the settings path under the XDG_CONFIG_HOME given below. Opening a
    // FIFO for reading blocks until a writer comes, so a game that read it would hang before
    // answering.
    FifoWatch settings(config + QStringLiteral("/zamroku/zamroku.conf"));
    ASSERT_TRUE(settings.made());

    QProcess started;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the config location changes. The rest of this process's environment, such as the
    // session bus address, goes to the game.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    started.setProcessEnvironment(env);
    started.start(game, {});
    ASSERT_TRUE(started.waitForStarted());
    const bool answered = answersAsARunningGame(started, folder());
    EXPECT_TRUE(answered) << started.readAllStandardError().toStdString();
    EXPECT_FALSE(settings.openedForReading());
    // The game must also leave the FIFO in place rather than replace it with a file.
    EXPECT_TRUE(settings.stillAFifo());
    started.kill();
    started.waitForFinished();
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
        // A fresh table with its check-value slot set from checkValue, as a real save would write
        // it.
        RecordTable table = RecordTable::fresh();
        table.besttimes[checkValueSlot] = checkValue(table);
        // The outcome converts to bool, true on success. Exit 3 would mean the save reported
        // success under the 40-byte limit.
        const SaveOutcome saved = saveBestLapFile(path, table);
        ::_exit(saved ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A signal here would mean the limit killed the child instead of failing the write.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported its failure";
    // A failed save must leave no file at the final path, not even a partial one.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
