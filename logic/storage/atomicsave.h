// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace zam {

struct SaveOutcome {
    QString failure; // why the save failed, in the player's words; null when it went through
    explicit operator bool() const { return failure.isNull(); }
};

// All or nothing: the old file stays as it was unless the new one was written completely and
// reached the disk. Creates the folder when it is missing. A link is followed: the file it
// points to is the one replaced. Anything there that is no regular file (a folder, a FIFO, a
// device, a socket) is refused and left as it is.
SaveOutcome saveFileAtomically(const QString &path, const QByteArray &content);

} // namespace zam
