// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace zam::bench {

// Counts the ticks of a clock and the real time between them.
class TickRecorder {
public:
    // A gap this short means a late tick delivered right behind the one before.
    static constexpr qint64 catchUpNs = 1'000'000;
    // Longer than one and a half periods of 10 ms: the event loop was late.
    static constexpr qint64 lateNs = 15'000'000;

    void start();
    void tick();

    qint64 ticks() const { return ticks_; }
    qint64 elapsedNs() const { return timer_.nsecsElapsed(); }
    qint64 worstGapNs() const { return worstGapNs_; }
    qint64 lateGaps() const { return lateGaps_; }
    qint64 catchUpTicks() const { return catchUpTicks_; }

private:
    QElapsedTimer timer_;
    qint64 previousNs_ = 0;
    qint64 ticks_ = 0;
    qint64 worstGapNs_ = 0;
    qint64 lateGaps_ = 0;
    qint64 catchUpTicks_ = 0;
};

} // namespace zam::bench
