// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of the game's files: all or nothing, the player's words for why a save failed,
// and nothing of its own left behind.
#include "logic/storage/atomicsave.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/saveleftovers.h"
#include "tests/logic/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace zam;

namespace {

// After a failure the file is compared byte for byte with this. newContent is 300 bytes, more than
// the 100-byte limit of the SizeLimit case.
const QByteArray oldContent = "the records as they were\r\n";
const QByteArray newContent = QByteArray(300, 'n');

QStringList everythingIn(const QString &folder)
{
    // Hidden and system entries are listed, so a temporary file starting with '.' or a FIFO would
    // show up. Sorting makes two listings comparable whatever order the folder gives.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    names.sort();
    return names;
}

// A folder tree whose last file's path is exactly `length` characters long.
QString pathOfLength(const QString &root, int length)
{
    QString path = root;
    // Adds 200 characters ('/' plus 199) at a time while another step and a last name still fit,
    // so no folder name is over 199 characters. With a 20-character root and length 4000, it stops
    // at 3820 characters and the last name gets 179.
    while (path.size() + 1 + 220 < length)
        path += QLatin1Char('/') + QString(199, QLatin1Char('d'));
    path += QLatin1Char('/');
    // The last name takes what is left, from 21 to 220 characters, so the total is exactly
    // `length`.
    path += QString(length - path.size(), QLatin1Char('f'));
    return path;
}

// ---- why a save failed, in the player's words ----

struct ErrorWords {
    const char *what;
    int errorNumber;
    FileAccess access;
    QString words;
};

void PrintTo(const ErrorWords &c, std::ostream *os) { *os << c.what; }

class ReasonForError : public ::testing::TestWithParam<ErrorWords> {};

TEST_P(ReasonForError, IsAShortJapaneseSentence)
{
    // The whole sentence must match exactly, not just part of it.
    EXPECT_EQ(reasonForError(GetParam().errorNumber, GetParam().access), GetParam().words);
}

// Some numbers share words: EDQUOT uses ENOSPC's, and EPERM uses EACCES's. The same number can
// give different words for reading and for writing, as EACCES and EIO show.
INSTANTIATE_TEST_SUITE_P(, ReasonForError, ::testing::Values(
    ErrorWords{"TooBig", EFBIG, FileAccess::Write, QStringLiteral("ファイルが大きすぎます")},
    ErrorWords{"PathTooLong", ENAMETOOLONG, FileAccess::Write, QStringLiteral("パスが長すぎます")},
    ErrorWords{"ReadOnlyPlace", EROFS, FileAccess::Write, QStringLiteral("読み取り専用の場所です")},
    ErrorWords{"DiskFull", ENOSPC, FileAccess::Write, QStringLiteral("ディスクに空きがありません")},
    ErrorWords{"QuotaFull", EDQUOT, FileAccess::Write, QStringLiteral("ディスクに空きがありません")},
    ErrorWords{"NoRightToWrite", EACCES, FileAccess::Write, QStringLiteral("書き込む権限がありません")},
    ErrorWords{"NotPermittedToWrite", EPERM, FileAccess::Write, QStringLiteral("書き込む権限がありません")},
    ErrorWords{"DiskErrorWriting", EIO, FileAccess::Write, QStringLiteral("ディスクの読み書きに失敗しました")},
    ErrorWords{"AFileForAFolder", ENOTDIR, FileAccess::Write, QStringLiteral("フォルダーのあるべき場所にファイルがあります")},
    ErrorWords{"AFolderForAFile", EISDIR, FileAccess::Write, QStringLiteral("ファイルではなくフォルダーです")},
    ErrorWords{"NoRightToRead", EACCES, FileAccess::Read, QStringLiteral("読み取りが許可されていません")},
    ErrorWords{"DiskErrorReading", EIO, FileAccess::Read, QStringLiteral("読み込み中に入出力エラーが起きました")}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// Every number the game's reads and writes can meet, with words of its own.
const int errorsMet[] = {EACCES, EPERM, EIO, ENOENT, EISDIR, ENOTDIR, ELOOP, EFBIG, EOVERFLOW,
                         ENAMETOOLONG, EROFS, ENOSPC, EDQUOT, EEXIST, ENOTEMPTY, EMLINK, EXDEV,
                         ENXIO, ENODEV, ENOMEDIUM, EBUSY, ETXTBSY, EMFILE, ENFILE, ENOMEM, EAGAIN,
                         EINTR, EINVAL, EOPNOTSUPP, ENOSYS, EBADF, EPIPE, ENOLCK, EUCLEAN,
                         ESTALE, EREMOTEIO, ETIMEDOUT, ENOTCONN, ECONNRESET, EHOSTDOWN};

bool hasLatinLetter(const QString &text)
{
    // Only ASCII letters count. A Japanese sentence may keep digits and punctuation, but any Latin
    // letter would mean untranslated text got in.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
}

TEST(ReasonForEveryError, EachErrorTheGameMeetsHasJapaneseWordsOfItsOwn)
{
    for (const int number : errorsMet) {
        for (const FileAccess access : {FileAccess::Read, FileAccess::Write}) {
            const QString words = reasonForError(number, access);
            EXPECT_FALSE(hasLatinLetter(words)) << number << ": " << words.toStdString();
            // "エラー番号" appears only in the sentence for numbers without words of their own, so its
            // absence shows that each listed number has its own.
            EXPECT_FALSE(words.contains(QStringLiteral("エラー番号"))) << number << ": " << words.toStdString();
        }
    }
    // One concrete sentence is pinned, since the loop only checks what the words lack.
    EXPECT_EQ(reasonForError(ENOENT, FileAccess::Write), QStringLiteral("ファイルかフォルダーが見つかりません"));
}

TEST(ReasonForEveryError, ANumberWithoutWordsGivesAJapaneseSentenceAndTheNumberNeverTheSystemsText)
{
    // Every number from 1 to 133 is tried, listed or not; even the fallback must not contain Latin
    // letters.
    for (int number = 1; number < 134; ++number) {
        const QString words = reasonForError(number, FileAccess::Write);
        EXPECT_FALSE(hasLatinLetter(words)) << number << ": " << words.toStdString();
    }
    // The fallback puts the number inside a Japanese sentence, and the sentence differs for
    // reading and writing.
    EXPECT_EQ(reasonForError(9999, FileAccess::Write), QStringLiteral("ファイルを書き込めませんでした（エラー番号 9999）"));
    EXPECT_EQ(reasonForError(9999, FileAccess::Read), QStringLiteral("ファイルを読み込めませんでした（エラー番号 9999）"));
}

// ---- real failures: the reason, the old file untouched, no temporary file left ----

struct SaveFailure {
    const char *what;
    // Makes the obstacle under the folder and gives the path to save to.
    std::function<QString(const QString &folder)> prepare;
    QString reason;
    // RLIM_INFINITY means the case sets no limit on file size.
    rlim_t sizeLimit = RLIM_INFINITY;
};

void PrintTo(const SaveFailure &c, std::ostream *os) { *os << c.what; }

class FailedSave : public ::testing::TestWithParam<SaveFailure> {
protected:
    QTemporaryDir dir;
};

TEST_P(FailedSave, SaysWhyAndLeavesEverythingAsItWas)
{
    ASSERT_TRUE(dir.isValid());
    const QString path = GetParam().prepare(dir.path());
    const QStringList before = everythingIn(dir.path());
    const QByteArray oldBytes = readAll(path);

    SaveOutcome saved;
    if (GetParam().sizeLimit != RLIM_INFINITY) {
        // The limit object is scoped to the branch around this one save, so it is gone before the
        // checks below run.
        FileSizeLimit limit(GetParam().sizeLimit);
        saved = saveFileAtomically(path, newContent);
    } else {
        saved = saveFileAtomically(path, newContent);
    }
    // A SaveOutcome tests false on failure and carries the player's words in failure.
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.failure, GetParam().reason);
    // Equal listings before and after mean no temporary file was left behind.
    EXPECT_EQ(everythingIn(dir.path()), before) << "no temporary file left behind";
    EXPECT_EQ(readAll(path), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(, FailedSave, ::testing::Values(
    SaveFailure{"SizeLimit",
                [](const QString &folder) {
                    const QString path = folder + QStringLiteral("/besttimedata.dat");
                    // An old file of 26 bytes exists; the 300-byte save passes the 100-byte limit,
                    // which gives the words for a file that is too big.
                    writeAll(path, oldContent);
                    return path;
                },
                QStringLiteral("ファイルが大きすぎます"), 100},
    SaveFailure{"PathLongerThanTheSystemTakes",
                [](const QString &folder) {
                    // The folders up to 4,000 characters are there; the next one would pass the
                    // system's limit, so nothing of it can be made.
                    const QString made = pathOfLength(folder, 4000);
                    QDir().mkpath(made);
                    // The folder still to be made would be 4000 + 1 + 150 = 4151 characters long,
                    // before the file name is even added.
                    return made + QLatin1Char('/') + QString(150, QLatin1Char('e')) + QStringLiteral("/besttimedata.dat");
                },
                QStringLiteral("パスが長すぎます")},
    SaveFailure{"APlainFileWhereTheFolderShouldBe",
                [](const QString &folder) {
                    // A plain file where a folder of the path should be gives the words for
                    // ENOTDIR.
                    writeAll(folder + QStringLiteral("/zam-data"), "not a folder");
                    return folder + QStringLiteral("/zam-data/besttimedata.dat");
                },
                QStringLiteral("フォルダーのあるべき場所にファイルがあります")},
    SaveFailure{"AFolderWhereTheFileShouldBe",
                [](const QString &folder) {
                    const QString path = folder + QStringLiteral("/besttimedata.dat");
                    // Makes besttimedata.dat a folder that is not empty, giving the words for
                    // EISDIR.
                    writeAll(path + QStringLiteral("/inside"), oldContent);
                    return path;
                },
                QStringLiteral("ファイルではなくフォルダーです")}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// ---- what is no regular file is never replaced ----

struct OddTarget {
    const char *what;
    // Makes the thing at `path`; false when this system does not let the test make it.
    std::function<bool(const QString &path)> make;
};

void PrintTo(const OddTarget &c, std::ostream *os) { *os << c.what; }

class NotARegularFile : public ::testing::TestWithParam<OddTarget> {};

struct stat statusOf(const QString &path)
{
    // Zero-initialised, so a failed lstat gives zeros rather than garbage. lstat does not follow a
    // link.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Never opened by the test: a FIFO would block an open until a reader came.
TEST_P(NotARegularFile, IsRefusedAndLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    // Skipped rather than failed, for example when making a device needs privileges the test
    // lacks.
    if (!GetParam().make(path))
        GTEST_SKIP() << "this system does not let the test make " << GetParam().what;
    const QStringList before = everythingIn(dir.path());
    // For the link case, the FIFO the link points to is what must stay unchanged, so its status is
    // compared.
    const QString target = QFileInfo(path).isSymLink() ? QFileInfo(path).symLinkTarget() : path;
    const struct stat was = statusOf(target);

    const SaveOutcome saved = saveFileAtomically(path, newContent);
    // The same words for a FIFO, a device and a link to a FIFO.
    EXPECT_EQ(saved.failure, QStringLiteral("ふつうのファイルではありません"));
    EXPECT_EQ(everythingIn(dir.path()), before) << "no temporary file left behind";
    const struct stat now = statusOf(target);
    EXPECT_EQ(now.st_mode, was.st_mode);
    // The same inode shows that the node was not renamed over by a new file.
    EXPECT_EQ(now.st_ino, was.st_ino) << "the same node, not a file put in its place";
    // The device number stays the same for the device case.
    EXPECT_EQ(now.st_rdev, was.st_rdev);
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A device like /dev/null, made where the test may: only root may make one.
bool makeDevice(const QString &path)
{
    // Returns false without privilege, which skips the case.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

INSTANTIATE_TEST_SUITE_P(, NotARegularFile, ::testing::Values(
    OddTarget{"AFifo", makeFifo},
    OddTarget{"ADevice", makeDevice},
    OddTarget{"ALinkToAFifo",
              [](const QString &path) {
                  // The FIFO is made beside the link, so both are in the "before" listing and must
                  // both still be there afterwards.
                  const QString fifo = QFileInfo(path).absolutePath() + QStringLiteral("/elsewhere.fifo");
                  return makeFifo(fifo) && QFile::link(fifo, path);
              }}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

// No home, no folder of the player's: nothing is written or removed where the game was started.
TEST(AtomicSave, WithoutAPathNothingIsWrittenOrRemovedInTheStartFolder)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Names shaped like the save's temporary files, plus an ordinary dotfile; with no folder
    // given, none of them may be touched.
    for (const char *name : {".zamroku-save-AbC123", ".bashrc", "x.zamroku-save-AbC123"})
        writeAll(QString::fromLatin1(name), "the player's");
    const QStringList there = everythingIn(dir.path());
    // An empty folder must not be taken as the current folder, either for removing leftovers or
    // for saving.
    removeSaveLeftovers({QString()});
    const SaveOutcome saved = saveFileAtomically(QString(), newContent);
    const QStringList after = everythingIn(dir.path());
    // The current folder is put back before any check runs.
    QDir::setCurrent(before);

    EXPECT_EQ(saved.failure, QStringLiteral("保存先のフォルダーが分かりません"));
    EXPECT_EQ(after, there);
}

TEST(AtomicSave, APathLongerThanTheSystemTakesWholeSavesWhenItsFolderIsWithinIt)
{
    // The save works inside the folder by name: only the folder's path is given to the system
    // whole, and the temporary file's longer name never is.
    QTemporaryDir dir;
    // The last name is 21 to 220 characters long, so the folder is 4100 minus that minus 1, under
    // 4090 as the next assert requires.
    const QString path = pathOfLength(dir.path(), 4100);
    ASSERT_EQ(path.size(), 4100);
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_LT(folder.size(), 4090);
    ASSERT_TRUE(QDir().mkpath(folder));
    const SaveOutcome saved = saveFileAtomically(path, newContent);
    EXPECT_TRUE(saved) << saved.failure.toStdString();
    // Only the saved file is in the folder: no temporary file stays beside it.
    EXPECT_EQ(everythingIn(folder), QStringList{QFileInfo(path).fileName()});
    // Read back the same way, from inside the folder.
    const QString before = QDir::currentPath();
    // Reading by the full 4100-character path would go past the same limit, so the file is read by
    // its name from inside the folder.
    ASSERT_TRUE(QDir::setCurrent(folder));
    const QByteArray written = readAll(QFileInfo(path).fileName());
    QDir::setCurrent(before);
    EXPECT_EQ(written, newContent);
}

TEST(AtomicSave, KeepsTheFilesModeAndWritesThroughALink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("elsewhere/besttimedata.dat"));
    ASSERT_TRUE(writeAll(real, oldContent));
    // Owner read and write plus group read, a mode a plain new file would not get, so the check
    // can show that the mode was kept.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath(QStringLiteral("besttimedata.dat"));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(saveFileAtomically(link, newContent));
    // The link is still a link, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the player's link stays a link";
    EXPECT_EQ(readAll(real), newContent);
    // Qt reports the user flags for the current user as well; the test process owns the file, so
    // ReadUser and WriteUser appear alongside the owner bits.
    EXPECT_EQ(QFile::permissions(real), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                            | QFile::ReadUser | QFile::WriteUser);
    // The real file's folder holds only the file, so no temporary file is left there.
    EXPECT_EQ(everythingIn(dir.filePath(QStringLiteral("elsewhere"))), QStringList{"besttimedata.dat"});
}

} // namespace
