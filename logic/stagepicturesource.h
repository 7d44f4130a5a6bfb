#pragma once

#include "stagepicture.h"

#include <QString>

#include <variant>

namespace zam {

// Why a stage picture could not be had, for the player: which file, and what was wrong with it.
struct StagePictureRefusal {
    QString where;
    QString reason;
};

// Where the game's pictures come from: files in the game, text pictures in tests.
class StagePictureSource {
public:
    virtual ~StagePictureSource() = default;

    // Read afresh on every call, so that a picture edited while the game runs shows at the next
    // screen update. Stage 0 is the title picture, which never fails.
    virtual std::variant<StagePicture, StagePictureRefusal> load(int stage) = 0;
};

} // namespace zam
