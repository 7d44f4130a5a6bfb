// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/titlebarclose.h"

// Xlib's macros (None, Bool, Status...) stay in this file, away from Qt's headers.
#include <X11/Xlib.h>

#include <memory>

namespace zam::e2e {

QString closeAsTitleBarDoes(const QString &windowId)
{
    bool ok = false;
    // The id is parsed as base-10 text, and anything else is refused before the display is opened.
    const ::Window window = windowId.toULong(&ok);
    if (!ok)
        return QStringLiteral("%1 is no window id").arg(windowId);
    // XCloseDisplay is the deleter, so the connection is closed on every return path.
    const std::unique_ptr<Display, int (*)(Display *)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return QStringLiteral("cannot open the X display");

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // The event has the WM_PROTOCOLS client-message shape: the WM_DELETE_WINDOW atom in the first
    // long and the timestamp in the second.
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // XSendEvent returns zero when the event could not be converted for sending.
    if (XSendEvent(display.get(), window, False, NoEventMask, &event) == 0)
        return QStringLiteral("the close message could not be sent to window %1").arg(windowId);
    // XSync flushes the request and waits for the server, so the message has gone out before the
    // display is closed.
    XSync(display.get(), False);
    return {};
}

} // namespace zam::e2e
