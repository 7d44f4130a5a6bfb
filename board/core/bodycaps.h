// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam::board {

// The most bytes a request's body may have, by method and path: a run's path of an hour, a
// player's name, a pack of ten pictures; nothing for the rest. Larger bodies are answered 413
// before they are read.
qsizetype bodyCapFor(const QString &method, const QString &path);

// The largest of them: the HTTP library's own hard limit.
qsizetype largestBodyCap();

} // namespace zam::board
