/*
 * Copies an image pixel by pixel into a StagePicture, turning each Qt colour into the game's value
 * with fromQtRgb.
 */
#include "imagepicture.h"

#include "colour.h"

namespace zam::draw {

StagePicture toStagePicture(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Black is only the starting fill; the loop below overwrites every pixel.
    StagePicture picture(rgb.width(), rgb.height(), colours::black);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            picture.set(x, y, fromQtRgb(rgb.pixel(x, y)));
    return picture;
}

} // namespace zam::draw
