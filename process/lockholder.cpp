// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/lockholder.h"

#include "logic/outsidetext.h"
#include "logic/storage/regularfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <algorithm>

namespace zam {
namespace {

// A lock is five short lines; anything longer is not one.
constexpr qint64 lockFileCap = 4096;
// As long as a host name may be on Linux.
constexpr int hostNameLength = 64;

// QLockFile writes: process id, program name, host name, machine id, boot id. It counts a lock
// as this computer's by the machine id when both sides have one, else by the host name; so must
// we, or a lock we leave to QLockFile could be one it never takes over.
bool writtenHere(const QByteArray &hostName, const QByteArray &machineId)
{
    const QByteArray ourId = QSysInfo::machineUniqueId();
    if (!machineId.isEmpty() && !ourId.isEmpty())
        return machineId == ourId;
    return hostName.isEmpty() || QString::fromUtf8(hostName) == QSysInfo::machineHostName();
}

} // namespace

LockHolder inspectLock(const QString &path)
{
    const QFileInfo info(path);
    LockHolder holder;
    if (!info.exists() && !info.isSymLink())
        return holder;
    holder.kind = LockHolder::Kind::NotALock;
    holder.isRegularFile = info.isFile() && !info.isSymLink();
    if (!holder.isRegularFile)
        return holder;

    // Never QFile on it unchecked: a FIFO put there would hold the start in open().
    const CappedRead read = readRegularFile(path, lockFileCap);
    if (read.status != CappedRead::Status::Read || read.cut)
        return holder;
    const QList<QByteArray> lines = read.bytes.split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return holder;

    const QByteArray host = lines.value(2);
    if (writtenHere(host, lines.value(3))) {
        holder.kind = LockHolder::Kind::ThisComputer;
        return holder;
    }
    holder.kind = LockHolder::Kind::OtherComputer;
    // Another computer's own words: shown in a question, so fit to show first.
    holder.host = fitToShow(QString::fromUtf8(host), hostNameLength);
    holder.ageSeconds = std::max<qint64>(0, info.lastModified().secsTo(QDateTime::currentDateTime()));
    return holder;
}

QString ageInWords(qint64 seconds)
{
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    if (seconds >= day)
        return QCoreApplication::translate("zam::LockHolder", "%1日").arg(seconds / day);
    if (seconds >= hour)
        return QCoreApplication::translate("zam::LockHolder", "%1時間").arg(seconds / hour);
    return QCoreApplication::translate("zam::LockHolder", "%1分").arg(std::max<qint64>(1, seconds / minute));
}

} // namespace zam
