// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/tickclock.h"

namespace zam {

TickClock::TickClock(QObject *parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TickClock::onTimeout);
}

void TickClock::setInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    if (milliseconds <= 0) {
        timer_.stop();
        return;
    }
    delivered_ = 0;
    runningFor_.start();
    timer_.start(milliseconds);
}

void TickClock::onTimeout()
{
    const qint64 due = runningFor_.elapsed() / interval_;
    // A tick handler may stop the clock; then the rest of the backlog is dropped.
    while (delivered_ < due && interval_ > 0) {
        ++delivered_;
        Q_EMIT tick();
    }
}

} // namespace zam
