// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/runtimefolder.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace zam {
namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// What Qt accepts without a word: a real folder of this user that nobody else may enter.
bool isPrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::geteuid())
        return false;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (info.permissions() & others) == 0 && (info.permissions() & ownerOnly) == ownerOnly;
}

// Qt's own fallback, /tmp/runtime-USER: other Qt programs of this user, a test among them, find
// the game's socket there.
QString sharedFolder()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {};
    return QDir::temp().filePath(QStringLiteral("runtime-") + QFile::decodeName(found->pw_name));
}

} // namespace

RuntimeFolder::RuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString shared = sharedFolder();
    QString folder = shared;
    if (shared.isEmpty()
        || (!isPrivateFolder(shared) && !(QDir().mkdir(shared, ownerOnly) && isPrivateFolder(shared)))) {
        fresh_.emplace(QDir::temp().filePath(QStringLiteral("zamroku-runtime-XXXXXX")));
        folder = fresh_->isValid() ? fresh_->path() : QString();
    }
    // With no folder at all Qt falls back as before and says so.
    if (!folder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

} // namespace zam
