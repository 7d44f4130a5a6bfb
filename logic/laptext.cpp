// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/laptext.h"

namespace zam {

QString secondsText(LapTime lap)
{
    // Whole ticks, not a double: 0.29 s must not read "0.28".
    return QStringLiteral("%1.%2").arg(lap / 100).arg(lap % 100, 2, 10, QLatin1Char('0'));
}

} // namespace zam
