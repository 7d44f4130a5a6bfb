// The record file against the things a clumsy or hostile player can put in its place: something
// that is not a readable file, a gigabyte, failing disks, leftovers of a killed save, names
// edited by hand.
#include "bestlapfile.h"
#include "checkvalue.h"
#include "datalocation.h"
#include "gamefixture.h"
#include "testfiles.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zam;

namespace {

const QString cannotRead = QStringLiteral("記録ファイルが読み込めません。");
const QString notSaved = QStringLiteral("データを保存できませんでした。");

RecordTable recordsWorthKeeping()
{
    RecordTable t = RecordTable::fresh();
    t.besttimes[1] = 345;
    t.bestnames[1] = QStringLiteral("ｻﾞﾑ");
    t.besttimes[17] = 2222;
    t.bestnames[17] = QStringLiteral("REV");
    t.besttimes[checkValueSlot] = checkValue(t);
    return t;
}


// Something that is there but is not a record file that can be read.
struct Obstacle {
    const char *what;
    std::function<void(const QString &path)> put;
    // How to tell it is still there, untouched, after the game has played and saved.
    std::function<bool(const QString &path)> untouched;
};

void PrintTo(const Obstacle &c, std::ostream *os) { *os << c.what; }

const Obstacle obstacles[] = {
    {"Folder",
     [](const QString &p) { QDir().mkpath(p); },
     [](const QString &p) { return QFileInfo(p).isDir() && QDir(p).isEmpty(); }},
    {"DanglingLink",
     [](const QString &p) { QFile::link(p + QStringLiteral(".gone"), p); },
     [](const QString &p) {
         return QFileInfo(p).isSymLink() && !QFileInfo::exists(p + QStringLiteral(".gone"));
     }},
    {"LinkLoop",
     [](const QString &p) { QFile::link(p, p); },
     [](const QString &p) { return QFileInfo(p).isSymLink(); }},
    {"Fifo",
     [](const QString &p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
     [](const QString &p) {
         struct stat st {};
         return ::lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
     }},
};

class UnreadableRecordFile : public GameFixture, public ::testing::WithParamInterface<Obstacle> {
protected:
    QString path() const { return data().recordFilePath(); }
};

TEST_P(UnreadableRecordFile, IsReportedAndNeverWrittenOver)
{
    QDir().mkpath(data().recordFolder());
    GetParam().put(path());
    ASSERT_TRUE(GetParam().untouched(path()));

    loadGame();
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith(cannotRead)) << view.messages[0].toStdString();
    EXPECT_TRUE(view.messages[0].contains(QStringLiteral("besttimedata.dat")));
    for (int slot = 1; slot <= recordSlots; ++slot)
        EXPECT_EQ(state().records.besttimes[slot], noRecord) << slot;

    // Play goes on on a fresh table; a record is made, but the save refuses the unread file.
    game.nextStage();
    clearRun(20);
    submitName(QStringLiteral("ABC"));
    EXPECT_EQ(state().records.besttimes[1], 20);
    EXPECT_TRUE(game.saveForCommand().has_value()) << "the ranking still opens";
    EXPECT_TRUE(game.saveForCommand().has_value()) << "the quit question is still asked";
    ASSERT_EQ(view.messages.size(), 3);
    EXPECT_TRUE(view.messages[1].startsWith(notSaved)) << view.messages[1].toStdString();
    EXPECT_TRUE(view.messages[1].contains(QStringLiteral("besttimedata.dat")));
    EXPECT_TRUE(GetParam().untouched(path()));
    EXPECT_EQ(QDir(data().recordFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{}) << "nothing written beside it";

    // Once the file is readable again, the next start finds the records.
    QFile::remove(path());
    QDir().rmdir(path());
    ASSERT_TRUE(writeAll(path(), formatBestLapFile(recordsWorthKeeping())));
    FakeView again;
    Game next(again, pictures, data());
    again.game = &next;
    next.load();
    EXPECT_TRUE(again.messages.isEmpty());
    EXPECT_EQ(next.state().records.besttimes[17], 2222);
}

INSTANTIATE_TEST_SUITE_P(, UnreadableRecordFile, ::testing::ValuesIn(obstacles),
                         [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST(RecordFileReading, ReadsNoMoreThanTheCapOfAHugeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("besttimedata.dat"));
    const QByteArray good = formatBestLapFile(recordsWorthKeeping());
    ASSERT_TRUE(writeAll(path, good));
    // A gigabyte of nothing after the records, sparse so it costs no disk.
    ASSERT_TRUE(QFile::resize(path, qint64(1) << 30));

    const CappedRead capped = readRegularFile(path, bestLapFileCap);
    EXPECT_EQ(capped.status, CappedRead::Status::Read);
    EXPECT_TRUE(capped.cut);
    EXPECT_EQ(capped.bytes.size(), bestLapFileCap);

    // In a process that could not even hold the file, the read still works and finds the
    // records at its start.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit memory{256u << 20, 256u << 20};
        ::setrlimit(RLIMIT_AS, &memory);
        const BestLapRead read = readBestLapFile(path);
        ::_exit(read.state == BestLapRead::State::Readable && read.table.besttimes[17] == 2222 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(RecordFileReading, AFileOfExactlyTheCapIsNotCut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    ASSERT_TRUE(writeAll(path, QByteArray(bestLapFileCap, 'x')));
    const CappedRead capped = readRegularFile(path, bestLapFileCap);
    EXPECT_FALSE(capped.cut);
    EXPECT_EQ(capped.bytes.size(), bestLapFileCap);
    EXPECT_EQ(readRegularFile(dir.filePath(QStringLiteral("none")), 10).status, CappedRead::Status::Missing);
}

using SaveLeftovers = GameFixture;

TEST_F(SaveLeftovers, TheNextStartRemovesOnlyWhatAKilledSaveLeftBehind)
{
    const QString folder = data().recordFolder();
    const QByteArray records = formatBestLapFile(recordsWorthKeeping());
    ASSERT_TRUE(writeAll(data().recordFilePath(), records));
    const QStringList leftovers = {"besttimedata.dat.jJcPwd", "besttimedata.dat.ZOJYPW", "besttimedata.dat.a1b2c3"};
    const QStringList kept = {"besttimedata.dat.bak", "besttimedata.dat.jJcPwd7", "besttimedata.dat.jJcPw",
                              "besttimedata.dat.ab-cde", "besttimedata.datXjJcPwd", "other.dat.jJcPwd",
                              "zam-st1.bmp"};
    for (const QString &name : leftovers + kept)
        ASSERT_TRUE(writeAll(QDir(folder).filePath(name), records));
    // Not files of ours: a folder and a link of the same shape stay too.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("besttimedata.dat.FOLDER")));
    QFile::link(QDir(folder).filePath(QStringLiteral("zam-st1.bmp")),
                QDir(folder).filePath(QStringLiteral("besttimedata.dat.LINKED")));

    loadGame();
    QStringList expected = kept;
    expected << "besttimedata.dat" << "besttimedata.dat.FOLDER" << "besttimedata.dat.LINKED";
    expected.sort();
    QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(state().records.besttimes[1], 345);
}

using KeptNames = GameFixture;

TEST_F(KeptNames, ANameTheCodePageCannotReadIsShownAsFarAsItCanAndWrittenBackUnchanged)
{
    RecordTable t = recordsWorthKeeping();
    t.besttimes[2] = 500;
    t.besttimes[3] = 600;
    t.besttimes[checkValueSlot] = checkValue(t);
    QByteArray file = formatBestLapFile(t);
    // Hand-edited bytes: a lead byte with no trail byte, and a byte that is no character at all.
    file.replace("500,\"\"", QByteArray("500,\"AB\x81\"", 9));
    file.replace("600,\"\"", QByteArray("600,\"\xFF" "C\"", 8));
    const QString path = data().recordFilePath();
    ASSERT_TRUE(writeAll(path, file));

    loadGame();
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_TRUE(state().records.bestnames[2].startsWith(QStringLiteral("AB")));
    EXPECT_TRUE(state().records.bestnames[2].contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(state().records.bestnames[3].endsWith(QStringLiteral("C")));
    EXPECT_TRUE(state().records.bestnames[3].contains(QChar::ReplacementCharacter));

    ASSERT_TRUE(game.saveForCommand().has_value());
    EXPECT_EQ(readAll(path), file) << "both names written back byte for byte";

    // A new holder's name replaces the kept bytes.
    game.nextStage();
    game.nextStage();
    clearRun(5);
    submitName(QStringLiteral("ZZ"));
    ASSERT_TRUE(game.saveForCommand().has_value());
    const BestLapRead read = readBestLapFile(path);
    EXPECT_EQ(read.table.bestnames[2], QStringLiteral("ZZ"));
    EXPECT_EQ(read.table.besttimes[2], 5);
    EXPECT_TRUE(readAll(path).contains(QByteArray("600,\"\xFF" "C\"", 8)));
}

// ---- faults only another process can show: the game's reader and writer under strace ----

class InjectedFault : public ::testing::Test {
protected:
    void SetUp() override
    {
        strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            GTEST_FAIL() << "strace is missing; scripts/install-deps installs it";
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("besttimedata.dat"));
        ASSERT_TRUE(writeAll(path, formatBestLapFile(recordsWorthKeeping())));
    }

    struct Outcome {
        int exitCode = -1;
        QString output;
    };

    Outcome probe(const QStringList &straceArgs, const QString &command)
    {
        QProcess process;
        process.start(strace, QStringList{"-f", "-o", "/dev/null"} + straceArgs
                                  + QStringList{ZAM_RECORD_PROBE, command, path});
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()).trimmed()};
    }

    QTemporaryDir dir;
    QString strace;
    QString path;
};

TEST_F(InjectedFault, TheProbeWorksWithoutAFault)
{
    EXPECT_EQ(probe({}, QStringLiteral("read")).output, QStringLiteral("readable"));
}

struct ReadFault {
    const char *what;
    QString injection;
    QString reasonPart;
};

void PrintTo(const ReadFault &c, std::ostream *os) { *os << c.what; }

class ReadFaults : public InjectedFault, public ::testing::WithParamInterface<ReadFault> {};

TEST_P(ReadFaults, MakeTheFileUnreadableNotTampered)
{
    const Outcome out = probe({"-P", path, "-e", GetParam().injection}, QStringLiteral("read"));
    EXPECT_TRUE(out.output.startsWith(QStringLiteral("unreadable"))) << out.output.toStdString();
    EXPECT_TRUE(out.output.contains(GetParam().reasonPart)) << out.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ReadFaults, ::testing::Values(
    ReadFault{"IoErrorOnOpen", "inject=openat:error=EIO:when=1", QStringLiteral("入出力エラー")},
    ReadFault{"IoErrorOnRead", "inject=read:error=EIO:when=1", QStringLiteral("入出力エラー")},
    ReadFault{"NoPermission", "inject=openat:error=EACCES:when=1", QStringLiteral("許可されていません")}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST_F(InjectedFault, AFailedSyncIsAFailedSaveAndTheOldFileStays)
{
    const QByteArray before = readAll(path);
    const Outcome out = probe({"-e", "inject=fdatasync:error=EIO"}, QStringLiteral("save"));
    EXPECT_EQ(out.exitCode, 1) << out.output.toStdString();
    EXPECT_TRUE(out.output.startsWith(QStringLiteral("failed"))) << out.output.toStdString();
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"besttimedata.dat"});

    EXPECT_EQ(probe({}, QStringLiteral("save")).output, QStringLiteral("saved"));
    EXPECT_EQ(readBestLapFile(path).table.besttimes[1], 4321);
}

} // namespace
