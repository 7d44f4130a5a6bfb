#pragma once

#include "datalocation.h"
#include "stagepicturesource.h"
#include "stageset.h"

class QImage;

namespace zam {

// The pictures of a set's stages as the game finds them, read afresh on every call; stage 0 is
// the title picture built into the game.
class FileStagePictures : public StagePictureSource {
public:
    explicit FileStagePictures(StageSet stages);
    // The original stages, in the folders `data` names.
    explicit FileStagePictures(DataLocation data);

    std::variant<StagePicture, StagePictureRefusal> load(int stage) override;

private:
    StageSet stages_;
};

// The game's copy of a picture's pixels.
StagePicture toStagePicture(const QImage &image);

} // namespace zam
