// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

// Why the shared object at `path` is cut short of what its ELF headers promise, or an empty text
// when it is whole (or no ELF file at all: loading that fails cleanly). The dynamic loader maps a
// module's segments without looking at the file's size, and the first touch of a missing page
// ends the process; a file cut short by a full disk or a broken copy must be refused before.
QString cutShortModule(const QString &path);

} // namespace zam
