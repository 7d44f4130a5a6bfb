// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/laptimes.h"

#include <QList>
#include <QString>

#include <optional>

namespace zam {

// The stages a game plays: how many, where their pictures come from, where their records and
// ghosts live. Every record slot the game reads, writes or shows is one of its stages' slots;
// the record file around them keeps its fixed layout whatever the count.
//
// A set is a small value that names its data location without copying it: the location is held
// once, by whoever holds the game, and must outlive every set made from it.
class StageSet {
public:
    // As many as the record file has room for in one mode: the name a set gives slotsPerMode.
    static constexpr int mostStages = slotsPerMode;

    // The stages the game comes with, where `data` says.
    static StageSet builtIn(const DataLocation &data);
    static StageSet builtIn(DataLocation &&) = delete;
    // A set of `count` stages where `data` says; none unless 1 <= count <= mostStages.
    static std::optional<StageSet> of(int count, const DataLocation &data);
    static std::optional<StageSet> of(int, DataLocation &&) = delete;

    int stageCount() const { return count_; }
    // Slots in use, both modes.
    int recordCount() const { return 2 * count_; }
    const DataLocation &location() const { return *data_; }

    QString picturePath(int stage) const { return data_->stagePicturePath(stage); }
    QString recordFilePath() const { return data_->recordFilePath(); }
    QString ghostFilePath(int slot) const { return data_->ghostFilePath(slot); }

    // Where the stage buttons go. Both wrap round the set; from the title (0) the next is the
    // first stage and the previous the last.
    int stageAfter(int stage) const;
    int stageBefore(int stage) const;

    // Whether the record slot belongs to one of the set's stages, in either mode.
    bool holdsSlot(int slot) const;
    // The set's slots, its stages in normal mode, then in reverse.
    QList<int> slots() const;

private:
    StageSet(int count, const DataLocation &data);

    int count_ = mostStages;
    const DataLocation *data_;
};

} // namespace zam
