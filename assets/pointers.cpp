// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "assetfiles.h"
#include "assets/resourcepath.h"

#include <QBitmap>

namespace zam::assets {

namespace {

// The fingertips of the drawn hands.
constexpr QPoint handTip{5, 0};
constexpr QPoint mapHandTip{4, 0};

QCursor handCursor(const char *file)
{
    return QCursor(QPixmap(resourcePath(file)), handTip.x(), handTip.y());
}

} // namespace

QCursor surfacePointer()
{
    return handCursor(files::surfacePointer);
}

QCursor buttonPointer()
{
    return handCursor(files::buttonPointer);
}

QCursor mapPointer()
{
    // Bitmap 1 with mask 0 inverts what lies under the pointer, so the hand shows on any stage
    // colour. Qt promises that only where the window system has inverting pointers (Windows);
    // elsewhere, X11 included, the body may come out transparent or black, leaving the black
    // outline to carry the shape.
    const QBitmap bitmap = QBitmap::fromImage(QImage(resourcePath(files::mapPointerBitmap)));
    const QBitmap mask = QBitmap::fromImage(QImage(resourcePath(files::mapPointerMask)));
    return QCursor(bitmap, mask, mapHandTip.x(), mapHandTip.y());
}

QCursor mouseIconPointer()
{
    const QPixmap icon(sizedResourcePath(files::gameIconStem, 32));
    return QCursor(icon, icon.width() / 2, icon.height() / 2);
}

} // namespace zam::assets
