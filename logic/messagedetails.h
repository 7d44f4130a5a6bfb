// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace zam {

// What a file message unfolds under its one line: the file or folder, then why, in the player's
// words.
inline QString whereAndWhy(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("zam::MessageDetails", "%1\n理由：%2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace zam
