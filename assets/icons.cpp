// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "assetfiles.h"
#include "assets/resourcepath.h"

namespace zam::assets {

namespace {

// Builds an icon from one resource file for each listed size, each added under its square size. N
// lets the size lists be arrays of any length.
template<std::size_t N>
QIcon iconOf(const char *stem, const std::array<int, N> &sizes)
{
    QIcon icon;
    for (const int size : sizes)
        icon.addFile(sizedResourcePath(stem, size), QSize(size, size));
    return icon;
}

} // namespace

QIcon gameIcon()
{
    return iconOf(files::gameIconStem, files::gameIconSizes);
}

// Decodes each size of the game icon as PNG straight into a QImage, in the order of gameIconSizes.
// A file that fails to decode leaves a null image in its place rather than shortening the list.
std::vector<QImage> gameIconImages()
{
    std::vector<QImage> images;
    for (const int size : files::gameIconSizes)
        images.emplace_back(sizedResourcePath(files::gameIconStem, size), "PNG");
    return images;
}

// Each pixmap is added under its own size, so the images from gameIconImages() give the same sizes
// as gameIcon(). The QPixmap step is the part that needs the application.
QIcon gameIconFrom(const std::vector<QImage> &images)
{
    QIcon icon;
    for (const QImage &image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon versionWindowIcon()
{
    return iconOf(files::versionIconStem, files::versionIconSizes);
}

} // namespace zam::assets
