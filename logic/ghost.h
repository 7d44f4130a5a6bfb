// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace zam {

// Where a run stood from the moment its clock showed `tick` on.
struct PathPoint {
    LapTime tick = 0;
    QPoint at;
    bool operator==(const PathPoint &) const = default;
};

// The line of a run, one point per tick at most. The press is where the run stood at tick 0; a
// move judged while the clock shows t is where it stood when the clock turned t + 1, and of
// several such moves only the last one counts: that is all a ghost shows.
class RunPath {
public:
    void start(QPoint at);
    void moved(LapTime laptime, QPoint at);
    const std::vector<PathPoint> &points() const { return points_; }
    bool tooLong() const { return tooLong_; }

    // Runs longer than this keep no path: an hour of ticks is plenty for a ghost.
    static constexpr LapTime longestKept = 360000;
    // One point a tick and the press: the most the path of a kept run can hold, and so the
    // most a ghost file may hold.
    static constexpr qsizetype mostPoints = longestKept + 1;

private:
    std::vector<PathPoint> points_;
    bool tooLong_ = false;
};

// The record run of a best lap, raced against and replayed. It belongs to the lap it was made
// with, and its holder: once the slot holds another lap it is shown no more.
struct Ghost {
    LapTime lap = 0;
    QString holder;
    std::vector<PathPoint> path;
    // The stage picture it was run on (pictureDigest); 0 for a ghost saved before ghosts kept it.
    quint64 picture = 0;

    // Where the record run stood when its clock showed t; at the goal once its lap has passed.
    QPoint positionAt(LapTime tick) const;
    QPoint goal() const { return path.empty() ? QPoint() : path.back().at; }

    bool operator==(const Ghost &) const = default;
};

// What a ghost remembers of the picture it was run on, so it is never shown on another.
class StagePicture;
quint64 pictureDigest(const StagePicture &picture);

// One small file a ghost, our own text format with a version in its first line.
QByteArray formatGhostFile(int slot, const Ghost &ghost);
// Nothing for anything but a complete, well-formed ghost of that slot.
std::optional<Ghost> parseGhostFile(int slot, const QByteArray &bytes);

namespace ghostfile {
constexpr qint64 decimalWidth(qint64 n)
{
    qint64 width = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++width;
    return width;
}
} // namespace ghostfile

// No pointer position a run records is this far from the map.
inline constexpr qint64 ghostFarthest = 1 << 20;
// "tick x y\n" at its widest.
inline constexpr qint64 ghostPointLineCap =
    ghostfile::decimalWidth(RunPath::longestKept) + 2 * ghostfile::decimalWidth(-ghostFarthest) + 3;
// The lines before the points. The holder's name is in there in hex: a name read from a record
// file edited by hand can fill that file, so this leaves room for one (checked in ghost.cpp).
inline constexpr qint64 ghostHeadCap = 64 * 1024;
// The largest file of a ghost a run can make: a bigger one is not read, let alone parsed.
inline constexpr qint64 ghostFileCap = ghostHeadCap + RunPath::mostPoints * ghostPointLineCap;

} // namespace zam
