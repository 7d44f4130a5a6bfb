// SPDX-License-Identifier: GPL-3.0-or-later
// The record file against the things a clumsy or hostile player can put in its place: something
// that is not a readable file, a gigabyte, failing disks, leftovers of a killed save, names
// edited by hand.
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/datalocation.h"
#include "logic/storage/regularfile.h"
#include "logic/storage/saveleftovers.h"
#include "tests/logic/gamefixture.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <functional>
#include <map>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zam;

namespace {

const QString cannotRead = QStringLiteral("記録ファイルが読み込めません。");
const QString notSaved = QStringLiteral("データを保存できませんでした。");

long peakResidentKilobytes()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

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
    EXPECT_TRUE(view.messageDetails[0].contains(QStringLiteral("besttimedata.dat")));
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
    EXPECT_EQ(view.messages[1], notSaved);
    EXPECT_TRUE(view.messageDetails[1].contains(QStringLiteral("besttimedata.dat")));
    EXPECT_TRUE(GetParam().untouched(path()));
    EXPECT_EQ(QDir(data().recordFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{}) << "nothing written beside it";

    // Once the file is readable again, the next start finds the records.
    QFile::remove(path());
    QDir().rmdir(path());
    ASSERT_TRUE(writeAll(path(), formatBestLapFile(recordsWorthKeeping())));
    FakeView again;
    Game next(again, pictures, location);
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

    // The game's read finds the records at the file's start, and the memory it touches stays
    // far below the gigabyte. Measured in a child, whose peak grows only by what the read costs;
    // not under an address-space limit, which AddressSanitizer's own reservations exceed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const long before = peakResidentKilobytes();
        const BestLapRead read = readBestLapFile(path);
        const long grown = peakResidentKilobytes() - before;
        if (read.state != BestLapRead::State::Readable || read.table.besttimes[17] != 2222)
            ::_exit(3);
        ::_exit(grown < 64 * 1024 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 3) << "the records were not found";
    EXPECT_NE(WEXITSTATUS(status), 4) << "the read touched 64 MB or more";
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
    // Only names with the save's mark and six letters or digits after it, beside the files the
    // game saves: the player's own copies stay, and so does an earlier version's temporary name.
    const QStringList leftovers = {"besttimedata.dat.zamroku-save-AbC123", "besttimedata.dat.zamroku-save-000000",
                                   "ghosts/slot-03.ghost.zamroku-save-x9Y8z7"};
    const QStringList kept = {"besttimedata.dat.backup", "besttimedata.dat.old123", "besttimedata.dat.jJcPwd",
                              "besttimedata.dat.bak", "besttimedata.dat.zamroku-save-AbC12",
                              "besttimedata.dat.zamroku-save-AbC1234", "besttimedata.dat.zamroku-save-AbC-12",
                              "besttimedata.datXzamroku-save-AbC123", "other.dat.zamroku-save-AbC123",
                              "ghosts/slot-03.ghost.backup", "ghosts/slot-03.ghost.old123",
                              "ghosts/notes.txt.zamroku-save-AbC123", "zam-st1.bmp"};
    for (const QString &name : leftovers + kept)
        ASSERT_TRUE(writeAll(QDir(folder).filePath(name), records));
    // Not files of ours: a folder and a link of the same shape stay too.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("besttimedata.dat.zamroku-save-FOLDER")));
    QFile::link(QDir(folder).filePath(QStringLiteral("zam-st1.bmp")),
                QDir(folder).filePath(QStringLiteral("besttimedata.dat.zamroku-save-LINKED")));

    loadGame();
    QStringList expected = kept;
    expected << "besttimedata.dat" << "besttimedata.dat.zamroku-save-FOLDER" << "besttimedata.dat.zamroku-save-LINKED";
    expected.sort();
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        if (name != QStringLiteral("ghosts"))
            found << name;
    for (const QString &name : QDir(folder + QStringLiteral("/ghosts")).entryList(QDir::Files | QDir::System))
        found << QStringLiteral("ghosts/") + name;
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(state().records.besttimes[1], 345);
}

// Every entry under a folder, with the bytes of each file: what a game that may not write there
// has to leave exactly as it found it.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries[QDir(folder).relativeFilePath(path)] = QFileInfo(path).isFile() ? readAll(path) : QByteArray("(folder)");
    }
    return entries;
}

using RecordFolderInUse = GameFixture;

TEST_F(RecordFolderInUse, GamesWithoutTheLockSaySoOnceAndNeverWriteThere)
{
    // The game that holds the folder made a record with its ghost; a save of it was killed half-way.
    toStageOne();
    clearRun(30);
    submitName(QStringLiteral("ABC"));
    ASSERT_TRUE(game.saveForCommand());
    ASSERT_TRUE(QFileInfo(data().ghostFilePath(1)).isFile());
    ASSERT_TRUE(writeAll(data().recordFilePath() + QStringLiteral(".jJcPwd"), "half"));
    ASSERT_TRUE(writeAll(data().ghostFilePath(1) + QStringLiteral(".a1b2c3"), "half"));
    const auto before = snapshot(data().recordFolder());

    const QString why = QStringLiteral("書き込みが許可されていません");
    const QString folder = QDir::toNativeSeparators(data().recordFolder());
    // Two more copies started on the folder without the lock, each beating the record.
    for (const QString &name : {QStringLiteral("XYZ"), QStringLiteral("QQQ")}) {
        FakeView seen;
        Game other(seen, pictures, location, why);
        seen.game = &other;
        other.load();
        ASSERT_EQ(seen.messages.size(), 1);
        EXPECT_EQ(seen.messages[0], QStringLiteral("記録フォルダーを使えません。今回の記録は保存しません。"));
        EXPECT_EQ(seen.messageDetails[0], QStringLiteral("%1\n理由：%2").arg(folder, why));
        EXPECT_EQ(other.state().records.besttimes[1], 30) << "the records are still read";

        other.nextStage();
        other.pressOnMap(start);
        other.moveOnMap(road);
        for (int i = 0; i < 10; ++i)
            other.tick();
        other.moveOnMap(goal);
        ASSERT_FALSE(other.submitName(name).has_value());
        EXPECT_TRUE(other.saveForCommand().has_value()) << "the ranking still opens";
        EXPECT_TRUE(other.saveForCommand().has_value()) << "the quit question is still asked";
        ASSERT_EQ(seen.messages.size(), 3);
        for (int i : {1, 2}) {
            EXPECT_EQ(seen.messages[i], QStringLiteral("データを保存できませんでした。"));
            EXPECT_EQ(seen.messageDetails[i], QStringLiteral("%1\n理由：%2")
                                                  .arg(QDir::toNativeSeparators(data().recordFilePath()), why));
        }
    }
    EXPECT_EQ(snapshot(data().recordFolder()), before) << "no record, no ghost, no clean-up there";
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
        // LeakSanitizer cannot run under ptrace and would end a sanitizer build's probe before
        // it prints; nothing else reads the variable.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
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

// A fault of the system call that failed, and the words the player then reads.
struct SaveFault {
    const char *what;
    QString injection;
    QString reason;
};

void PrintTo(const SaveFault &c, std::ostream *os) { *os << c.what; }

class SaveFaults : public InjectedFault, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaults, SayWhyAndLeaveTheOldFileAlone)
{
    const QByteArray before = readAll(path);
    const Outcome out = probe({"-e", GetParam().injection}, QStringLiteral("save"));
    EXPECT_EQ(out.exitCode, 1) << out.output.toStdString();
    EXPECT_EQ(out.output, QStringLiteral("failed ") + GetParam().reason);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"besttimedata.dat"}) << "no temporary file left";
}

// The probe writes nothing before its save: the first write is the save's.
INSTANTIATE_TEST_SUITE_P(, SaveFaults, ::testing::Values(
    SaveFault{"DiskFull", "inject=write:error=ENOSPC:when=1", QStringLiteral("ディスクに空きがありません")},
    SaveFault{"QuotaFull", "inject=write:error=EDQUOT:when=1", QStringLiteral("ディスクに空きがありません")},
    SaveFault{"SyncFails", "inject=fdatasync:error=EIO", QStringLiteral("ディスクの読み書きに失敗しました")},
    SaveFault{"ReadOnlyMount", "inject=rename,renameat,renameat2:error=EROFS", QStringLiteral("読み取り専用の場所です")},
    SaveFault{"NoRightToWrite", "inject=rename,renameat,renameat2:error=EACCES", QStringLiteral("書き込む権限がありません")},
    SaveFault{"SomethingElse", "inject=rename,renameat,renameat2:error=EXDEV",
              QStringLiteral("ドライブをまたいで名前を変えられません")}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST_F(InjectedFault, ASaveKilledBeforeItsRenameLeavesAMarkedFileThatTheNextStartRemoves)
{
    const QByteArray before = readAll(path);
    const Outcome out = probe({"-e", "inject=rename,renameat,renameat2:signal=SIGKILL"}, QStringLiteral("save"));
    EXPECT_EQ(out.exitCode, -1) << "killed: " << out.output.toStdString();
    EXPECT_EQ(readAll(path), before);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    const QString left = files[0] == QStringLiteral("besttimedata.dat") ? files[1] : files[0];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^besttimedata\\.dat\\.zamroku-save-[A-Za-z0-9]{6}$"))
                    .match(left).hasMatch()) << left.toStdString();

    removeSaveLeftovers({path});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"besttimedata.dat"});
}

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
