// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace zam {

// What reading a file from outside gave. Such a file can be anything: a FIFO that would block
// forever, a folder, a dangling link, a gigabyte. Only regular files are read, and only up to
// a cap.
struct CappedRead {
    enum class Status {
        Missing,    // nothing there (a dangling link is not "nothing": it is Unreadable)
        Read,       // bytes holds the file's first bytes, at most the cap
        Unreadable, // reason says why, in words for the player
    };
    Status status = Status::Missing;
    QByteArray bytes;
    bool cut = false; // the file held more than the cap
    QString reason;
};

CappedRead readRegularFile(const QString &path, qint64 cap);

} // namespace zam
