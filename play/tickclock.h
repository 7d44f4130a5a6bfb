// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zam {

// The game's tick clock: interval 0 stops it, 10 runs it. Two things a bare QTimer gets wrong
// for a game clock are handled here:
// - setting the interval it already has does nothing (QTimer would restart its countdown, and
//   the game sets it on every pointer move: the clock would never tick while the pointer moves);
// - the count follows real running time: when the event loop could not deliver a tick on time,
//   the missed ticks are delivered late, one per period that has passed.
class TickClock : public QObject {
    Q_OBJECT
public:
    explicit TickClock(QObject *parent = nullptr);

    void setInterval(int milliseconds);
    int interval() const { return interval_; }

Q_SIGNALS:
    void tick();

private:
    void onTimeout();

    QTimer timer_;
    QElapsedTimer runningFor_;
    qint64 delivered_ = 0;
    int interval_ = 0;
};

} // namespace zam
