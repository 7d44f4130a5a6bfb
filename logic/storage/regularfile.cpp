// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/regularfile.h"

#include "logic/storage/filedescriptor.h"
#include "logic/storage/fileerror.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zam {
namespace {

CappedRead unreadable(QString reason)
{
    return {CappedRead::Status::Unreadable, {}, false, std::move(reason)};
}

} // namespace

CappedRead readRegularFile(const QString &path, qint64 cap)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a FIFO put in the file's place cannot hold the game up in open().
    const FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        // ENOTDIR: a plain file where the folder should be, so no such file can exist.
        if (error == ENOENT || error == ENOTDIR) {
            if (QFileInfo(path).isSymLink())
                return unreadable(QCoreApplication::translate("zam::FileError", "リンク先のファイルがありません"));
            return {};
        }
        return unreadable(reasonForError(error));
    }

    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return unreadable(reasonForError(errno));
    if (S_ISDIR(status.st_mode))
        return unreadable(reasonForError(EISDIR));
    if (!S_ISREG(status.st_mode))
        return unreadable(notARegularFileReason());

    CappedRead result{CappedRead::Status::Read, {}, false, {}};
    // One byte past the cap tells a file of exactly the cap from a longer one. The buffer starts
    // at the size the file says it has and grows only if it was wrong.
    const qint64 limit = cap + 1;
    result.bytes.resize(std::min<qint64>(std::max<qint64>(status.st_size, 0) + 1, limit));
    qint64 filled = 0;
    while (filled < limit) {
        if (filled == result.bytes.size())
            result.bytes.resize(std::min<qint64>(result.bytes.size() * 2, limit));
        const ssize_t n = ::read(fd.get(), result.bytes.data() + filled,
                                 static_cast<size_t>(result.bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return unreadable(reasonForError(errno));
        if (n == 0)
            break;
        filled += n;
    }
    result.cut = filled > cap;
    result.bytes.resize(std::min(filled, cap));
    return result;
}

} // namespace zam
