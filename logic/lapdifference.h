// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QString>

#include <cstdlib>

namespace zam {

// A lap's difference to the best lap before it, as the map shows it after a clear: seconds with
// two decimals and a sign, "−0.12" faster, "+1.30" slower, "±0.00" level.
inline QString lapDifferenceText(LapTime ticks)
{
    const QChar sign = ticks < 0 ? QChar(0x2212) : ticks > 0 ? QChar(u'+') : QChar(0x00B1);
    const LapTime size = std::abs(ticks);
    return QStringLiteral("%1%2.%3").arg(sign).arg(size / 100).arg(size % 100, 2, 10, QChar(u'0'));
}

} // namespace zam
