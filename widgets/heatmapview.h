// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/heatmap.h"

#include <QImage>
#include <QWidget>

namespace zam {

// A stage picture with the places runs ended laid over it as warm colours, at a whole or half
// scale of the picture.
class HeatMapView : public QWidget {
public:
    HeatMapView(double scale, QWidget *parent = nullptr);

    void showHeat(const QImage &picture, HeatMap heat);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale_;
    QImage picture_;
    HeatMap heat_{std::span<const QPoint>{}, QSize()};
};

} // namespace zam
