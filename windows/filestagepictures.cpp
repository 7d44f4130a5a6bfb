// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/filestagepictures.h"

#include "assets/gameassets.h"
#include "assets/imagepicture.h"
#include "windows/stagepicturefile.h"

#include <QImage>

#include <utility>

namespace zam {

FileStagePictures::FileStagePictures(StageSet stages)
    : stages_(stages)
{
}

FileStagePictures::FileStagePictures(const DataLocation &data)
    : FileStagePictures(StageSet::original(data))
{
}

std::variant<StagePicture, StagePictureRefusal> FileStagePictures::load(int stage)
{
    // The title is wanted at start and rarely after: decoded when asked, not kept.
    if (stage == 0)
        return toStagePicture(assets::titlePicture());
    auto loaded = loadStagePicture(stages_.picturePath(stage));
    if (auto *refusal = std::get_if<StagePictureRefusal>(&loaded))
        return std::move(*refusal);
    return toStagePicture(std::get<QImage>(loaded));
}

} // namespace zam
