// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/lapchart/lapchartplugin.h"

#include <QChartView>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace zam {

// The laps of the clears over the attempts, marks joined by a line, and the best lap dashed across.
class LapChartView : public QChartView {
    Q_OBJECT
public:
    LapChartView(const LapChartFonts &fonts, QWidget *parent);

    void showLaps(const LapsOverAttempts &laps);

private:
    QLineSeries *laps_ = nullptr;
    QScatterSeries *lapMarks_ = nullptr;
    QLineSeries *bestLine_ = nullptr;
    QValueAxis *attemptAxis_ = nullptr;
    QValueAxis *secondsAxis_ = nullptr;
};

} // namespace zam
