// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/desktopsession.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <algorithm>
#include <cstring>

namespace zam {
namespace {

// Looks at every argument after the program name. Only the exact words -platform and --platform
// count.
bool namesPlatform(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// Where Qt looks for its platforms: its own plugin folder and those of QT_PLUGIN_PATH.
bool waylandPluginInstalled()
{
    // Folders from QT_PLUGIN_PATH come first, with empty entries skipped, then Qt's own plugin
    // folder. The first match ends the search.
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString &folder : folders) {
        // Names compared by hand: a wildcard would load the regular expression library into
        // every start for this one look.
        const QStringList names = QDir(folder + QStringLiteral("/platforms")).entryList(QDir::Files);
        const bool found = std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
            // A Wayland platform plugin counts if its file in platforms/ is named
            // libqwayland-*.so.
            return name.startsWith(QLatin1String("libqwayland-")) && name.endsWith(QLatin1String(".so"));
        });
        if (found)
            return true;
    }
    return false;
}

// The compositor's socket, as the Wayland library finds it.
bool waylandSocketThere(const QString &display)
{
    // An absolute name is itself the socket path. A relative one is joined to XDG_RUNTIME_DIR,
    // which must itself be absolute. For example, "wayland-0" becomes the file wayland-0 in that
    // folder.
    if (QDir::isAbsolutePath(display))
        return QFileInfo::exists(display);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(runtime) && QFileInfo::exists(QDir(runtime).filePath(display));
}

} // namespace

DesktopSession DesktopSession::current(int argc, char **argv)
{
    DesktopSession session;
    // Either the environment variable or a command-line flag leaves the choice to Qt.
    session.platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || namesPlatform(argc, argv);
    session.x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    session.wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    // True only when a Wayland name is set and its socket file exists.
    session.waylandRunning = !session.wayland.isEmpty() && waylandSocketThere(session.wayland);
    session.waylandPlugin = waylandPluginInstalled();
    return session;
}

// The checks run in order, and the first that matches decides. An empty platform list with an
// empty problem leaves the choice to Qt.
PlatformChoice choosePlatform(const DesktopSession &session)
{
    if (session.platformChosen)
        return {};
    if (session.waylandRunning && session.waylandPlugin)
        return {session.x11 ? QByteArrayLiteral("wayland;xcb") : QByteArrayLiteral("wayland"), {}};
    if (session.x11)
        return {QByteArrayLiteral("xcb"), {}};
    // Reached only when a compositor runs but no plugin was found and DISPLAY is unset.
    if (session.waylandRunning)
        return {{}, QStringLiteral("zamroku: the desktop is Wayland, but Qt's Wayland platform is not "
                                   "installed; install the package qt6-wayland, or start the game "
                                   "from an X11 session.")};
    // WAYLAND_DISPLAY is set but no socket was found for it.
    if (!session.wayland.isEmpty())
        return {{}, QStringLiteral("zamroku: no display to open the window on (no Wayland desktop "
                                   "runs at WAYLAND_DISPLAY=%1, and DISPLAY is not set); start the "
                                   "game from a desktop session.").arg(session.wayland)};
    return {{}, QStringLiteral("zamroku: no display to open the window on (neither DISPLAY nor "
                               "WAYLAND_DISPLAY is set); start the game from a desktop session.")};
}

} // namespace zam
