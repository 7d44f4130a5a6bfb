// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/ghost.h"
#include "logic/laptimes.h"
#include "logic/stageset.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace zam {

// A ghost for each record slot, or none; slot 0 and the check value's slot stay empty.
using SlotGhosts = std::array<std::optional<Ghost>, slotArraySize>;
// The ghosts to keep on the disk, each where it lives; null for a slot that keeps none.
using KeptGhosts = std::array<const Ghost *, slotArraySize>;

// A ghost that could not be written, and why, in the player's words.
struct GhostWriteFailure {
    int slot = 0;
    LapTime lap = 0;
    QString path;
    QString reason;
};

// The ghost files, one for each of a set's record slots in ghosts/ beside the records, read and
// written through the storage code. The slots of stages the set lacks are never touched. Which ghost belongs to which lap, and what the player hears of a failure, is the
// game's to say.
class GhostStore {
public:
    enum class Folder {
        Ours,   // leftovers of a killed save are removed
        Shared, // another game may be using it: nothing there is touched
    };

    // The store reads its paths from the set's location each time: it must outlive the store.
    explicit GhostStore(StageSet stages);

    // At start: every slot's ghost as its file holds it, kept when `belongs` says so; a file that
    // is missing, no regular file, over the cap, damaged or another slot's gives none. A ghost
    // turned down is let go before the next file is read.
    using Belongs = std::function<bool(int slot, const Ghost &ghost)>;
    SlotGhosts readAll(Folder folder, const Belongs &belongs) const;

    // Before the records: each kept ghost is written unless its file holds it already. Gives back
    // the first that could not be written; the others are still tried.
    std::optional<GhostWriteFailure> writeChanged(const KeptGhosts &kept) const;

    // After the records: the file of every slot that keeps no ghost goes.
    void removeStale(const KeptGhosts &kept) const;

private:
    StageSet stages_;
};

} // namespace zam
