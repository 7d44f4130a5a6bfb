// SPDX-License-Identifier: GPL-3.0-or-later
#include "residentmemory.h"

#include <QFile>

namespace zambench {

// Reads the VmRSS line of the process's Linux status file, which gives resident memory in kB:
// "VmRSS:   12345 kB" yields 12345. An unreadable file or a missing line gives 0.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.read(64 * 1024).split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace zambench
