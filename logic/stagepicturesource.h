// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"
#include "logic/stagepicturerefusal.h"

#include <variant>

namespace zam {

// Where the game's pictures come from: files in the game, text pictures in tests.
class StagePictureSource {
public:
    virtual ~StagePictureSource() = default;

    // Read afresh on every call, so that a picture edited while the game runs shows at the next
    // screen update. Stage 0 is the title picture, which never fails.
    virtual std::variant<StagePicture, StagePictureRefusal> load(int stage) = 0;
};

} // namespace zam
