// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/packs/packtable.h"

namespace zam {

// Builds the normal rows for stages 1 to stageCount first, then the reverse rows: stageCount 3
// gives slots 1, 2, 3, then 11, 12, 13. Every row carries the author time. A best lap, holder and
// medal are set only when the slot holds a lap between 0 and noRecord, exclusive.
std::vector<PackRow> packRows(const RecordTable &records, const PackInfo &info, int stageCount)
{
    std::vector<PackRow> rows;
    for (const Mode mode : {Mode::Normal, Mode::Reverse}) {
        for (int stage = 1; stage <= stageCount; ++stage) {
            const int slot = recordSlot(stage, mode);
            const LapTime lap = records.besttimes[slot];
            PackRow row{.stage = stage, .mode = mode, .authorTime = info.authorTime(stage, mode)};
            if (lap > 0 && lap < noRecord) {
                row.best = lap;
                row.holder = records.bestnames[slot];
                row.medal = medalFor(lap, row.authorTime);
            }
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace zam
