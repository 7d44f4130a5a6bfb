// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "assetfiles.h"
#include "assets/resourcepath.h"

namespace zam::assets {

QImage titlePicture()
{
    // The format is named rather than guessed from the content. A missing or unreadable resource
    // gives a null image.
    return QImage(resourcePath(files::title), "BMP");
}

QPixmap leftTriangle()
{
    // These pixmaps take their format from the file itself. Like the pointers and icons, they need
    // the application to exist.
    return QPixmap(resourcePath(files::leftTriangle));
}

QPixmap rightTriangle()
{
    return QPixmap(resourcePath(files::rightTriangle));
}

QPixmap bentArrow()
{
    return QPixmap(resourcePath(files::bentArrow));
}

} // namespace zam::assets
