// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/history/runhistory.h"
#include "logic/packs/stagepack.h"
#include "logic/stageset.h"
#include "play/filestagepictures.h"

#include <memory>
#include <optional>

namespace zam {

// One set of stages in play: where its pictures and records are, the pictures, the game on
// them and the history of its runs. The game and the pictures refer to the location and the set
// held here, so it stays in one place for as long as it lives.
class StagePlay {
public:
    // The stages the game comes with.
    StagePlay(GameView &view, const DataLocation &builtIn, const QString &savingOff);
    // A pack's stages; its records live in their own folder under the built-in records folder.
    StagePlay(GameView &view, const DataLocation &builtIn, const StagePack &pack, const QString &savingOff);
    StagePlay(const StagePlay &) = delete;
    StagePlay &operator=(const StagePlay &) = delete;

    Game &game() { return game_; }
    const StageSet &stages() const { return stages_; }
    const DataLocation &location() const { return location_; }
    const std::optional<StagePack> &pack() const { return pack_; }
    // Every run of the set's stages, beside its record file; none while saving is off, as
    // nothing is written in a records folder another game may be using.
    RunHistory *history() { return history_.get(); }
    // A stage's picture as the game plays it, for a window to show beside its figures.
    std::variant<StagePicture, StagePictureRefusal> pictureOf(int stage) const;
    // The title picture decoded on a thread of its own while the window is built.
    void readTitleAhead() { pictures_.readTitleAhead(); }
    void takeTitleFrom(StagePlay &other) { pictures_.takeTitleFrom(other.pictures_); }

    // Where a pack's records and ghosts go: packs/ in the built-in records folder.
    static QString packRecordFolder(const DataLocation &builtIn, const StagePack &pack);

private:
    std::optional<StagePack> pack_;
    DataLocation location_;
    StageSet stages_;
    FileStagePictures pictures_;
    // Made before the game, which reports to it, and gone after it.
    std::unique_ptr<RunHistory> history_;
    Game game_;

    void keepHistory();
};

} // namespace zam
