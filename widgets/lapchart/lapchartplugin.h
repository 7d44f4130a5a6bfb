// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 成績 window's chart of the laps over the attempts lives in a module of its own, loaded the
// first time the window shows it: only that module links Qt Charts, so a game that never opens
// the window never loads it. This is all the window and the module know of each other.

#include <QFont>
#include <QList>
#include <QPointF>
#include <QtPlugin>

#include <optional>

class QWidget;

namespace zam {

// A stage's laps as the chart shows them.
struct LapsOverAttempts {
    QList<QPointF> laps;        // each clear: the attempt it was and its lap in seconds
    int lastAttempt = 0;        // the axis runs to one past it
    std::optional<double> best; // in seconds, a line across every attempt
};

// The chart's fonts, the window's own.
struct LapChartFonts {
    QFont labels;
    QFont titles;
};

class LapChartPlugin {
public:
    virtual ~LapChartPlugin() = default;

    // An empty chart owned by `parent`; the window names and places it.
    virtual QWidget *makeChart(QWidget *parent, const LapChartFonts &fonts) const = 0;
    // On a chart made above: the laps replace what it showed.
    virtual void showLaps(QWidget *chart, const LapsOverAttempts &laps) const = 0;
};

} // namespace zam

#define ZAM_LAP_CHART_PLUGIN_IID "org.zamroku.LapChartPlugin/1.0"
Q_DECLARE_INTERFACE(zam::LapChartPlugin, ZAM_LAP_CHART_PLUGIN_IID)
