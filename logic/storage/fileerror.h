// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam {

enum class FileAccess { Read, Write };

// The player's words for a system error number (errno) met while reading or writing a file,
// in the game's language; a number without words of its own gets a general sentence and the number.
QString reasonForError(int errorNumber, FileAccess access = FileAccess::Read);

// Why a FIFO, a device or a socket in a file's place is neither read nor replaced.
QString notARegularFileReason();

// Why a file longer than the game reads of it is refused (also what EFBIG says).
QString fileTooLargeReason();

// Why a save or a check that works on a private scratch copy could not start.
QString noScratchFileReason();
QString noScratchFolderReason();

} // namespace zam
