// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/imagepicture.h"

#include <QImage>

#include <cstdint>

namespace zam {

StagePicture toStagePicture(const QImage &image)
{
    // Converting to RGB32 drops any alpha and gives 4-byte pixels. A row's length in pixels is
    // therefore its byte stride divided by four, padding included.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return StagePicture::fromQtRgb32(rgb.width(), rgb.height(),
                                     reinterpret_cast<const std::uint32_t *>(rgb.constBits()),
                                     rgb.bytesPerLine() / 4);
}

} // namespace zam
