#pragma once

#include "datalocation.h"
#include "stagepicturesource.h"

namespace zam {

// The stage pictures as the game finds them in its data folders, read afresh on every call;
// stage 0 is the title picture built into the game.
class FileStagePictures : public StagePictureSource {
public:
    explicit FileStagePictures(const DataLocation &data);
    // The location is held by the window that holds the game, which reads it too.
    explicit FileStagePictures(DataLocation &&) = delete;

    std::variant<StagePicture, StagePictureRefusal> load(int stage) override;

private:
    const DataLocation &data_;
};

} // namespace zam
