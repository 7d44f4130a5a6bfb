// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/playerfolders.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace zam {
namespace {

QString absoluteOrEmpty(const QString &path)
{
    // An empty or relative value gives empty, so callers treat it as unset; "/home/a//b/" becomes
    // "/home/a/b".
    return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString passwordDatabaseHome()
{
    // When sysconf reports no limit (-1), 16384 bytes are used instead.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry {};
    passwd *found = nullptr;
    // An error, or no entry for this user, gives empty.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

QString underHome(const char *variable, const QString &inHome)
{
    const QString given = absoluteOrEmpty(qEnvironmentVariable(variable));
    if (!given.isEmpty())
        return given;
    const QString home = playerHomeFolder();
    // XDG value first; otherwise, for example, "/home/a" and ".config" give "/home/a/.config".
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QLatin1Char('/') + inHome);
}

} // namespace

QString playerHomeFolder()
{
    const QString home = absoluteOrEmpty(qEnvironmentVariable("HOME"));
    return home.isEmpty() ? absoluteOrEmpty(passwordDatabaseHome()) : home;
}

QString playerDataFolder()
{
    return underHome("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString playerConfigFolder()
{
    return underHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString settingsFilePath()
{
    const QString config = playerConfigFolder();
    // Not cleaned again: playerConfigFolder already returns a cleaned path.
    return config.isEmpty() ? QString() : config + QStringLiteral("/zamroku/zamroku.conf");
}

} // namespace zam
