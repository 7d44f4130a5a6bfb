// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/packs/medal.h"
#include "logic/packs/packinfo.h"

#include <QString>

#include <optional>
#include <vector>

namespace zam {

// One line of the pack window: a stage in one mode, its best lap and holder, the author's time
// and the medal the best lap earns against it.
struct PackRow {
    int stage = 0;
    Mode mode = Mode::Normal;
    std::optional<LapTime> best; // none while the slot holds no record
    QString holder;
    std::optional<LapTime> authorTime;
    Medal medal = Medal::None;
    bool operator==(const PackRow &) const = default;
};

// The set's stages in normal mode, then in reverse.
std::vector<PackRow> packRows(const RecordTable &records, const PackInfo &info, int stageCount);

} // namespace zam
