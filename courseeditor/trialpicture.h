// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicturesource.h"

#include <utility>

namespace zam {

// A trial's one picture, held in memory: the game asks for it as for a file, and gets it
// afresh each time, so the trail of the last run is gone. The title is the same picture.
class TrialPicture : public StagePictureSource {
public:
    explicit TrialPicture(StagePicture picture) : picture_(std::move(picture)) {}

    std::variant<StagePicture, StagePictureRefusal> load(int) override { return picture_; }

private:
    StagePicture picture_;
};

} // namespace zam
