#pragma once

#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/packs/stagepack.h"
#include "logic/stageset.h"
#include "windows/filestagepictures.h"

#include <optional>

namespace zam {

// One set of stages in play: where its pictures and records are, the pictures, and the game on
// them. The game and the pictures refer to the location and the set held here, so it stays in
// one place for as long as it lives.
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

    // Where a pack's records and ghosts go: packs/ in the built-in records folder.
    static QString packRecordFolder(const DataLocation &builtIn, const StagePack &pack);

private:
    std::optional<StagePack> pack_;
    DataLocation location_;
    StageSet stages_;
    FileStagePictures pictures_;
    Game game_;
};

} // namespace zam
