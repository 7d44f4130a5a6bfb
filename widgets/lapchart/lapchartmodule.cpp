// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lapchart/lapchartmodule.h"

#include "widgets/lapchart/lapchartview.h"

namespace zam {

QWidget *LapChartModule::makeChart(QWidget *parent, const LapChartFonts &fonts) const
{
    return new LapChartView(fonts, parent);
}

void LapChartModule::showLaps(QWidget *chart, const LapsOverAttempts &laps) const
{
    // Only a chart of this module's own making; anything else is left alone.
    if (auto *view = qobject_cast<LapChartView *>(chart))
        view->showLaps(laps);
}

} // namespace zam
