// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

// Text that came from outside the game (a file, another computer), fit to show in a caption, a
// menu or a message: a line break or tab becomes a space, other control characters and the marks
// that turn text right to left (U+202E and its kin) go, spaces at either end go, and it is cut to
// `maxLength` characters as a reader counts them, the last of them "…". Such text could
// otherwise break a one-line message, show a question backwards or push a window off the screen.
QString fitToShow(const QString &text, int maxLength);

} // namespace zam
