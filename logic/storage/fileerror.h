// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

enum class FileAccess { Read, Write };

// The player's words for a system error number (errno) met while reading or writing a file;
// a number without words of its own gets a general sentence with the system's text after it.
QString reasonForError(int errorNumber, FileAccess access = FileAccess::Read);

} // namespace zam
