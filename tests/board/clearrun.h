// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/stagepicture.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zam::test {

// A run as a player's game sends it to the board.
struct ClearRun {
    QString id;   // a fresh UUID
    QString pack = QStringLiteral("builtin");
    int stage = 1;
    Mode mode = Mode::Normal;
    qint64 lap = 0;
    QString path; // "tick x y;…"

    QByteArray body() const;
};

// A clear of `picture` as the game records one: a press on the start colour at tick 0, then one
// pixel a tick over road (never a rest area, where the clock would stop) to the goal, found by a
// breadth-first search. `standStill` ticks are spent on the start before the first move, for a
// slower clear of the same way. Nothing when no such way exists.
std::optional<ClearRun> clearOf(const StagePicture &picture, Mode mode, int standStill = 0);

// The same path claimed a tick faster than it took: a forgery the replay must refuse.
ClearRun forgedFaster(ClearRun run);

// A stage picture from the bytes of its BMP, as the game and the board decode it.
std::optional<StagePicture> pictureOf(const QByteArray &bmp);

} // namespace zam::test
