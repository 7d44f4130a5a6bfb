// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/saveleftovers.h"

#include "logic/storage/savemark.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zam {

void removeSaveLeftovers(const QStringList &paths)
{
    // Without a folder (no home) there is nothing of ours to look for: above all not in the
    // folder the game was started from.
    if (paths.isEmpty() || paths.contains(QString()))
        return;
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    // Names compared by hand: a wildcard filter would load a regular-expression engine for this.
    QDirIterator it(QFileInfo(paths.front()).absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (it.hasNext()) {
        const QFileInfo candidate(it.next());
        const QString name = candidate.fileName();
        const auto isLeftover = [&name](const QString &saved) { return isMarkedTemporaryOf(name, saved); };
        if (std::any_of(names.cbegin(), names.cend(), isLeftover) && candidate.isFile() && !candidate.isSymLink())
            QFile::remove(candidate.filePath());
    }
}

} // namespace zam
