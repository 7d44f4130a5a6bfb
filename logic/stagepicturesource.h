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

    // A fresh copy on every call, unpainted. The built-in stages are read afresh, so that a
    // picture edited while the game runs shows at the next screen update; a pack plays its
    // pictures as they were when it was opened, as its records are filed under them. Stage 0 is
    // the title picture, which never fails.
    virtual std::variant<StagePicture, StagePictureRefusal> load(int stage) = 0;
};

} // namespace zam
