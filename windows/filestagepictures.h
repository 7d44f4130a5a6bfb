// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/datalocation.h"
#include "logic/stagepicturesource.h"
#include "logic/stageset.h"

namespace zam {

// The pictures of a set's stages as the game finds them, read afresh on every call; stage 0 is
// the title picture built into the game.
class FileStagePictures : public StagePictureSource {
public:
    // The location the set names is held by the window that holds the game, which reads it too.
    explicit FileStagePictures(StageSet stages);
    // The original stages, in the folders `data` names.
    explicit FileStagePictures(const DataLocation &data);
    explicit FileStagePictures(DataLocation &&) = delete;

    std::variant<StagePicture, StagePictureRefusal> load(int stage) override;

private:
    StageSet stages_;
};

} // namespace zam
