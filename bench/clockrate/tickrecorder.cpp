// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/clockrate/tickrecorder.h"

#include <algorithm>

namespace zam::bench {

void TickRecorder::start()
{
    *this = TickRecorder();
    timer_.start();
}

void TickRecorder::tick()
{
    const qint64 now = timer_.nsecsElapsed();
    const qint64 gap = now - previousNs_;
    previousNs_ = now;
    ++ticks_;
    worstGapNs_ = std::max(worstGapNs_, gap);
    if (gap > lateNs)
        ++lateGaps_;
    if (gap < catchUpNs)
        ++catchUpTicks_;
}

} // namespace zam::bench
