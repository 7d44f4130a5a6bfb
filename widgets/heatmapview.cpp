// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/heatmapview.h"

#include <QPainter>

#include <cmath>

namespace zam {
namespace {

constexpr QSize pictureSize{600, 400};

// Cool to hot: blue, green, yellow, red, more opaque as it warms so the road still shows
// through the places few runs ended.
QColor heatColour(double value)
{
    const double hue = (1.0 - value) * 240.0 / 360.0;
    QColor colour = QColor::fromHsvF(static_cast<float>(hue), 1.0f, 1.0f);
    colour.setAlphaF(static_cast<float>(0.35 + 0.45 * value));
    return colour;
}

} // namespace

HeatMapView::HeatMapView(double scale, QWidget *parent)
    : QWidget(parent)
    , scale_(scale)
{
    setFixedSize(static_cast<int>(std::lround(pictureSize.width() * scale)),
                 static_cast<int>(std::lround(pictureSize.height() * scale)));
}

void HeatMapView::showHeat(const QImage &picture, HeatMap heat)
{
    picture_ = picture;
    heat_ = std::move(heat);
    update();
}

void HeatMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1.0);
    if (!picture_.isNull())
        painter.drawImage(QPoint(0, 0), picture_);
    // A faint cell is noise; leaving it out keeps the picture readable where nothing happened.
    constexpr double faintest = 0.03;
    for (int row = 0; row < heat_.rows(); ++row)
        for (int column = 0; column < heat_.columns(); ++column)
            if (const double value = heat_.at(column, row); value >= faintest)
                painter.fillRect(heat_.cellArea(column, row), heatColour(value));
}

} // namespace zam
