// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam::e2e {

// Asks a top-level window on $DISPLAY to close, as its title bar's close button does: the
// WM_DELETE_WINDOW message a window manager sends. Empty when sent; otherwise why not.
QString closeAsTitleBarDoes(const QString &windowId);

} // namespace zam::e2e
