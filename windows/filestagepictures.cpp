#include "filestagepictures.h"

#include "gameassets.h"
#include "imagepicture.h"
#include "stagepicturefile.h"

#include <QImage>

#include <utility>

namespace zam {

FileStagePictures::FileStagePictures(DataLocation data)
    : data_(std::move(data))
{
}

std::variant<StagePicture, StagePictureRefusal> FileStagePictures::load(int stage)
{
    // The title is wanted at start and rarely after: decoded when asked, not kept.
    if (stage == 0)
        return toStagePicture(assets::titlePicture());
    const QString path = data_.stagePicturePath(stage);
    const auto loaded = loadStagePicture(path);
    if (const auto *refusal = std::get_if<PictureRefusal>(&loaded))
        return StagePictureRefusal{path, refusal->reason};
    return toStagePicture(std::get<QImage>(loaded));
}

} // namespace zam
