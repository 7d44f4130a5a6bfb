// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/processsetup.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>

namespace zam {

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

// With shared memory, Qt waits for a round trip to the server before painting a place whose
// last frame the server may not have read yet. The lap time repaints the same place every
// tick, and the ghost's ring nearly so: that wait cost a third of the game's CPU during a run
// (measured under Xvfb). A repaint sent through the socket is the server's at once and needs
// no wait; the pixels shown are the same.
void sendRepaintsThroughTheSocket()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

} // namespace zam
