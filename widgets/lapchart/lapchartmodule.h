// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/lapchart/lapchartplugin.h"

#include <QObject>

namespace zam {

// What the game finds in the module: it makes the chart and fills it.
class LapChartModule : public QObject, public LapChartPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZAM_LAP_CHART_PLUGIN_IID)
    Q_INTERFACES(zam::LapChartPlugin)
public:
    QWidget *makeChart(QWidget *parent, const LapChartFonts &fonts) const override;
    void showLaps(QWidget *chart, const LapsOverAttempts &laps) const override;
};

} // namespace zam
