// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/atomicsave.h"

#include "logic/storage/filedescriptor.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/savemark.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam {
namespace {

SaveOutcome failed(int errorNumber)
{
    return {reasonForError(errorNumber, FileAccess::Write)};
}

// A player who links the record file elsewhere keeps the link; the file behind it is saved.
QFileInfo finalTarget(const QString &path)
{
    QFileInfo target(path);
    for (int depth = 0; depth < 40 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return target;
}

// Only a regular file is replaced. A rename over a FIFO, a device or a socket would put a file
// in its place without a word, and as root even unlink a device such as /dev/full.
std::optional<SaveOutcome> refusedTarget(const struct stat &target)
{
    if (S_ISREG(target.st_mode))
        return std::nullopt;
    if (S_ISDIR(target.st_mode))
        return failed(EISDIR);
    return SaveOutcome{notARegularFileReason()};
}

// The temporary file, removed again unless it became the saved file.
class TemporaryFile {
public:
    TemporaryFile(int folder, QByteArray name) : folder_(folder), name_(std::move(name)) {}
    ~TemporaryFile()
    {
        if (!renamed_)
            ::unlinkat(folder_, name_.constData(), 0);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    const char *name() const { return name_.constData(); }
    void renamed() { renamed_ = true; }

private:
    int folder_;
    QByteArray name_;
    bool renamed_ = false;
};

bool writeWhole(int fd, const QByteArray &content)
{
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

// Written by hand rather than through QSaveFile: its temporary file cannot carry our mark, and
// its errors lose the system's error number, which is what tells a full disk from a size limit.
SaveOutcome saveFileAtomically(const QString &path, const QByteArray &content)
{
    // No folder of the player's was found (no home): an empty path is no file in the start folder.
    if (path.isEmpty())
        return {QCoreApplication::translate("zam::FileError", "保存先のフォルダーが分かりません")};
    const QFileInfo target = finalTarget(path);
    const QByteArray folderName = QFile::encodeName(target.absolutePath());
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(folderName.toStdString()), made);
    if (made)
        return failed(made.value());

    // Everything below works inside the folder by name, so the folder's path is walked once.
    const FileDescriptor folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return failed(errno);
    const QString name = target.fileName();
    const QByteArray nativeName = QFile::encodeName(name);

    // A file the player made read-only stays as it is, though the folder would let us replace it.
    struct stat old {};
    const bool replacing = ::fstatat(folder.get(), nativeName.constData(), &old, 0) == 0;
    if (replacing) {
        if (const auto refused = refusedTarget(old))
            return *refused;
        if (::faccessat(folder.get(), nativeName.constData(), W_OK, 0) != 0)
            return failed(errno);
    }

    int fd = -1;
    QByteArray tempName;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = QFile::encodeName(markedTemporaryName(name));
        fd = ::openat(folder.get(), tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (fd < 0)
        return failed(EEXIST);
    TemporaryFile temp(folder.get(), tempName);
    FileDescriptor file(fd);

    if (replacing && S_ISREG(old.st_mode) && ::fchmod(file.get(), old.st_mode & 07777) != 0)
        return failed(errno);
    if (!writeWhole(file.get(), content))
        return failed(errno);
    // The data must be on the disk before the rename makes it the file: a crash after a rename
    // of unsynced data can leave an empty file where the records were. A failed sync is a failed
    // save (a disk error, or a network folder that lost the write).
    if (::fdatasync(file.get()) != 0)
        return failed(errno);
    if (::close(file.release()) != 0 && errno != EINTR)
        return failed(errno);
    // Looked at again just before the rename: a large file takes a while to write, and what is
    // in the file's place may have changed meanwhile.
    struct stat now {};
    if (::fstatat(folder.get(), nativeName.constData(), &now, 0) == 0)
        if (const auto refused = refusedTarget(now))
            return *refused;
    if (::renameat(folder.get(), temp.name(), folder.get(), nativeName.constData()) != 0)
        return failed(errno);
    temp.renamed();
    // So that the rename itself survives a crash. The new file is in place either way: a failure
    // here is no failed save.
    ::fsync(folder.get());
    return {};
}

} // namespace zam
