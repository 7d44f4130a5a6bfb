// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/stageset.h"

// The number of stages the game comes with is the build's: the same figure decides which
// courses are drawn and installed.
#ifndef ZAM_STAGE_COUNT
#error "ZAM_STAGE_COUNT is set by the build"
#endif

namespace zam {

// Checked at compile time because builtIn hands the build's count straight to the constructor,
// skipping the range test that of() makes.
static_assert(ZAM_STAGE_COUNT >= 1 && ZAM_STAGE_COUNT <= StageSet::mostStages,
              "the record file has room for 1 to slotsPerMode stages");

StageSet::StageSet(int count, const DataLocation &data)
    : count_(count)
    , data_(&data)
{
}

StageSet StageSet::builtIn(const DataLocation &data)
{
    return {ZAM_STAGE_COUNT, data};
}

std::optional<StageSet> StageSet::of(int count, const DataLocation &data)
{
    // The same range as the static_assert; a count of 0 or of mostStages + 1 gives no set.
    if (count < 1 || count > mostStages)
        return std::nullopt;
    return StageSet(count, data);
}

int StageSet::stageAfter(int stage) const
{
    // With 5 stages: 0 gives 1, 3 gives 4, and 5 wraps to 1.
    return stage + 1 > count_ ? 1 : stage + 1;
}

int StageSet::stageBefore(int stage) const
{
    // With 5 stages: 0 and 1 both give 5, and 3 gives 2.
    return stage - 1 <= 0 ? count_ : stage - 1;
}

bool StageSet::holdsSlot(int slot) const
{
    // Takes each mode's slots as one unbroken run, from stage 1's slot to the last stage's slot.
    for (const Mode mode : {Mode::Normal, Mode::Reverse})
        if (slot >= recordSlot(1, mode) && slot <= recordSlot(count_, mode))
            return true;
    return false;
}

QList<int> StageSet::slots() const
{
    QList<int> all;
    for (const Mode mode : {Mode::Normal, Mode::Reverse})
        for (int stage = 1; stage <= count_; ++stage)
            all << recordSlot(stage, mode);
    return all;
}

} // namespace zam
