// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QString>

#include <optional>

namespace zam {

// What a lap earns against the author's time on the same stage and mode. The author medal is
// at or under the author's lap; gold, silver and bronze within 1.2, 1.5 and 2 times it.
enum class Medal { None, Bronze, Silver, Gold, Author };

Medal medalFor(LapTime lap, std::optional<LapTime> authorTime);

// The medal's name as the pack window shows it; empty for none.
QString medalName(Medal medal);

} // namespace zam
