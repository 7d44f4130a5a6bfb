#include "filestagepictures.h"

#include "gameassets.h"
#include "stagepicturefile.h"

#include <QImage>

#include <utility>

namespace zam {

StagePicture toStagePicture(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return StagePicture::fromQtRgb32(rgb.width(), rgb.height(),
                                     reinterpret_cast<const std::uint32_t *>(rgb.constBits()),
                                     rgb.bytesPerLine() / 4);
}

FileStagePictures::FileStagePictures(StageSet stages)
    : stages_(std::move(stages))
{
}

FileStagePictures::FileStagePictures(DataLocation data)
    : FileStagePictures(StageSet::original(std::move(data)))
{
}

std::variant<StagePicture, StagePictureRefusal> FileStagePictures::load(int stage)
{
    // The title is wanted at start and rarely after: decoded when asked, not kept.
    if (stage == 0)
        return toStagePicture(assets::titlePicture());
    const QString path = stages_.picturePath(stage);
    const auto loaded = loadStagePicture(path);
    if (const auto *refusal = std::get_if<PictureRefusal>(&loaded))
        return StagePictureRefusal{path, refusal->reason};
    return toStagePicture(std::get<QImage>(loaded));
}

} // namespace zam
