// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QString>

namespace zam {

// Ticks as seconds with two decimals: 1234 reads "12.34". Every window that shows a lap in
// seconds goes through here, so they all read alike.
QString secondsText(LapTime lap);

} // namespace zam
