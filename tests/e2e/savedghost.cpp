// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/savedghost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zam::e2e {
namespace {

// Reads the stage colour under a ghost point. A point outside the image reads as black instead of
// being looked up out of range, so a path that leaves the picture is judged by colour like any
// other.
Colour colourAt(const QImage &stage, QPoint p)
{
    return stage.rect().contains(p) ? fromQtRgb(stage.pixel(p)) : colours::black;
}

} // namespace

QString ghostFileBeside(const QString &recordFile, int slot)
{
    // QFileInfo(recordFile).dir() is the folder that holds the record file, and the slot is padded
    // to two digits. For example, /data/best with slot 3 gives /data/ghosts/slot-03.ghost.
    return QFileInfo(recordFile).dir().filePath(
        QStringLiteral("ghosts/slot-%1.ghost").arg(slot, 2, 10, QLatin1Char('0')));
}

SavedGhostCheck checkSavedGhost(const QString &path, int slot, LapTime lap, const QString &holder,
                                const QImage &stage, Colour start, Colour goal)
{
    SavedGhostCheck check;
    QFile file(path);
    // If the file is missing or cannot be opened, the check ends at once and bytes and ghost keep
    // their defaults.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        check.problems << QStringLiteral("no ghost file %1 after the record was saved").arg(path);
        return check;
    }
    check.bytes = file.readAll();
    // When there is no line end, indexOf gives -1 and left(-1) returns the whole content, so a
    // one-line file is compared in full.
    const QByteArray firstLine = check.bytes.left(check.bytes.indexOf('\n'));
    // A wrong header is reported but reading goes on, so the game's own parser still judges the
    // content.
    if (firstLine != "zamroku-ghost 2")
        check.problems << QStringLiteral("%1 begins with \"%2\"").arg(path, QString::fromLatin1(firstLine));
    const auto ghost = parseGhostFile(slot, check.bytes);
    if (!ghost) {
        check.problems << QStringLiteral("the game's own reader refuses %1").arg(path);
        // Without a parsed ghost, none of the later checks have anything to look at.
        return check;
    }
    check.ghost = *ghost;
    if (ghost->lap != lap)
        check.problems << QStringLiteral("the ghost's lap is %1, the record's %2").arg(ghost->lap).arg(lap);
    if (ghost->holder != holder)
        check.problems << QStringLiteral("the ghost is held by \"%1\", the record by \"%2\"").arg(ghost->holder, holder);
    // The record run was many moves of a few pixels over a course hundreds of pixels long.
    if (ghost->path.size() < 20) {
        check.problems << QStringLiteral("the ghost's path has only %1 points").arg(ghost->path.size());
        // Returning here also protects front() and back() below, which need a non-empty path.
        return check;
    }
    // Both ends are judged by the stage colour under them. With a lap of 500, the last point must
    // lie on the goal colour and carry tick 501.
    if (colourAt(stage, ghost->path.front().at) != start)
        check.problems << QStringLiteral("the ghost starts at %1,%2, off the start area")
                              .arg(ghost->path.front().at.x()).arg(ghost->path.front().at.y());
    // The goal was reached while the clock showed the lap: the ghost stands there from the next tick.
    if (colourAt(stage, ghost->path.back().at) != goal || ghost->path.back().tick != lap + 1)
        check.problems << QStringLiteral("the ghost ends at %1,%2 at tick %3, not on the goal once the lap is over")
                              .arg(ghost->path.back().at.x()).arg(ghost->path.back().at.y())
                              .arg(ghost->path.back().tick);
    // Problems accumulate, so one run can report several mismatches at once.
    return check;
}

} // namespace zam::e2e
