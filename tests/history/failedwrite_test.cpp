// SPDX-License-Identifier: GPL-3.0-or-later
// A run that cannot be written is told once, play goes on, and every later run tries again
// without a word; nothing is moved aside for a fault that is no damage.
#include "tests/history/historyfixture.h"
#include "tests/history/peek.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace zam;

namespace {

// What is there when the fault comes.
enum class Before {
    Nothing,
    EarlierGame, // a history with one run (lap 1), closed
    ThisGame,    // the same, still open in this game
};

struct WriteFault {
    const char *name;
    Before before;
    // Brings the fault about; it lasts as long as what this gives back.
    std::function<std::shared_ptr<void>(const QString &path)> cause;
    const char *reason; // as the player reads it
};

void PrintTo(const WriteFault &c, std::ostream *os) { *os << c.name; }

// Runs `statement` on the file when made and `undo` when let go.
std::shared_ptr<void> edited(const QString &path, const QString &statement, const QString &undo)
{
    EXPECT_TRUE(Peek(path).exec(statement)) << statement.toStdString();
    return std::shared_ptr<void>(nullptr, [path, undo](void *) { EXPECT_TRUE(Peek(path).exec(undo)); });
}

class FailedWrites : public HistoryFixture, public ::testing::WithParamInterface<WriteFault> {};

} // namespace

TEST_P(FailedWrites, AreToldOnceAndTriedAgainAtEveryRun)
{
    if (GetParam().before == Before::ThisGame) {
        history.runEnded(wallRun(1, 1));
        ASSERT_FALSE(history.lastWriteFailed());
    } else if (GetParam().before == Before::EarlierGame) {
        RunHistory earlier(path());
        earlier.runEnded(wallRun(1, 1));
        ASSERT_FALSE(earlier.lastWriteFailed());
    }
    auto fault = GetParam().cause(path());

    history.runEnded(clearRun(1, 111));
    EXPECT_TRUE(history.lastWriteFailed());
    const QString message = QStringLiteral("履歴を保存できませんでした。\n%1\n理由：%2")
                                .arg(QDir::toNativeSeparators(path()), QString::fromUtf8(GetParam().reason));
    EXPECT_EQ(told, QStringList{message});
    history.runEnded(wallRun(1, 222));
    EXPECT_TRUE(history.lastWriteFailed());
    EXPECT_EQ(told, QStringList{message}) << "once is enough";

    fault.reset();
    history.runEnded(clearRun(1, 333));
    EXPECT_FALSE(history.lastWriteFailed());
    history.runEnded(wallRun(1, 444));
    EXPECT_EQ(told.size(), 1) << "nothing more to tell";

    const auto runs = history.runsFor(1, Mode::Normal);
    ASSERT_TRUE(runs) << runs.failure.toStdString();
    std::vector<LapTime> laps;
    for (const HistoryRun &row : runs.value)
        laps.push_back(row.run.lap);
    const std::vector<LapTime> written = GetParam().before != Before::Nothing ? std::vector<LapTime>{1, 333, 444}
                                                                              : std::vector<LapTime>{333, 444};
    EXPECT_EQ(laps, written) << "the failed runs are lost, no other";
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty()) << "no damage, nothing moved";
}

INSTANTIATE_TEST_SUITE_P(, FailedWrites, ::testing::Values(
    // The player's sqlite3 shell in the middle of a write of its own.
    WriteFault{"HeldByAnotherProgram", Before::ThisGame, [](const QString &path) {
        auto other = std::make_shared<Peek>(path);
        EXPECT_TRUE(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        return std::static_pointer_cast<void>(other);
    }, "ほかのプログラムが履歴ファイルを使っています"},
    // Running as root, no permission stops a write; a file size limit does, as a full disk would.
    WriteFault{"NoRoomLeft", Before::ThisGame, [](const QString &) {
        return std::static_pointer_cast<void>(std::make_shared<FileSizeLimit>(4096));
    }, "ディスクの読み書きに失敗しました"},
    WriteFault{"HeldByAnotherProgramFromTheStart", Before::EarlierGame, [](const QString &path) {
        auto other = std::make_shared<Peek>(path);
        EXPECT_TRUE(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        return std::static_pointer_cast<void>(other);
    }, "ほかのプログラムが履歴ファイルを使っています"},
    WriteFault{"RefusedByTheDatabase", Before::EarlierGame, [](const QString &path) {
        return edited(path,
                      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON runs BEGIN SELECT RAISE(ABORT, 'no more runs'); END"),
                      QStringLiteral("DROP TRIGGER refuse"));
    }, "履歴ファイルを読み書きできませんでした（no more runs）"},
    WriteFault{"OfALaterVersion", Before::EarlierGame, [](const QString &path) {
        return edited(path, QStringLiteral("PRAGMA user_version = 3"), QStringLiteral("PRAGMA user_version = 2"));
    }, "新しい版のザムロクが作った履歴ファイルです"},
    WriteFault{"AFolderInItsPlace", Before::Nothing, [](const QString &path) {
        EXPECT_TRUE(QDir().mkpath(path));
        return std::shared_ptr<void>(nullptr, [path](void *) { EXPECT_TRUE(QDir().rmdir(path)); });
    }, "ファイルではなくフォルダーです"},
    WriteFault{"AFifoInItsPlace", Before::Nothing, [](const QString &path) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return std::shared_ptr<void>(nullptr, [path](void *) { EXPECT_TRUE(QFile::remove(path)); });
    }, "ふつうのファイルではありません"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A fault met by the window's reads is the window's to show: nothing is told.
TEST_F(HistoryFixture, AReadThatFailsSaysWhyAndTellsNothing)
{
    history.runEnded(wallRun(1, 1));
    history.runEnded(wallRun(1, 2));
    RunHistory reader(path());
    Peek other(path());
    ASSERT_TRUE(other.exec(QStringLiteral("PRAGMA user_version = 3")));
    const auto read = reader.counts(1, Mode::Normal);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.failure, QStringLiteral("新しい版のザムロクが作った履歴ファイルです"));
    EXPECT_TRUE(told.isEmpty());
}
