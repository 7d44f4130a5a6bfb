// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace zam {

// The desktop the game was started in, as far as it matters for opening a window.
struct DesktopSession {
    bool platformChosen = false; // QT_QPA_PLATFORM or -platform: Qt knows where to draw
    bool x11 = false;            // DISPLAY is set
    QString wayland;             // WAYLAND_DISPLAY, empty when unset
    bool waylandRunning = false; // and its socket is there
    bool waylandPlugin = false;  // Qt's Wayland platform is installed

    // Read from the environment and the command line, before any application object exists.
    static DesktopSession current(int argc, char **argv);
};

// The platform the window opens on: Qt's own choice when none is named (empty), else a list for
// QT_QPA_PLATFORM. When there is nowhere to open it, a one-line reason instead: Qt would abort
// with a message about platform plugins.
struct PlatformChoice {
    QByteArray platforms;
    QString problem;
};

// A Wayland desktop gets a Wayland window (Qt alone would take XWayland when DISPLAY is set too,
// or abort when it is not), an X11 desktop an X11 one.
PlatformChoice choosePlatform(const DesktopSession &session);

} // namespace zam
