// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lapchart/lapchartview.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <initializer_list>

namespace zam {
namespace {

// A step of 1, 2 or 5 times a power of ten that gives at most about six whole-number ticks.
int attemptStep(int last)
{
    for (int power = 1;; power *= 10)
        for (int step : {1, 2, 5})
            if (last / (step * power) <= 6)
                return step * power;
}

} // namespace

LapChartView::LapChartView(const LapChartFonts &fonts, QWidget *parent)
    : QChartView(parent)
{
    QChart *chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    const QColor lapColour(0x00, 0x60, 0xC0);
    laps_ = new QLineSeries(chart);
    laps_->setObjectName(QStringLiteral("statslaps"));
    laps_->setName(QStringLiteral("クリアタイム"));
    laps_->setColor(lapColour);
    // Each clear a mark of its own: a line's points are drawn only along a line, and a stage
    // cleared once has none.
    lapMarks_ = new QScatterSeries(chart);
    lapMarks_->setObjectName(QStringLiteral("statslapmarks"));
    lapMarks_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    lapMarks_->setMarkerSize(7);
    lapMarks_->setColor(lapColour);
    lapMarks_->setBorderColor(lapColour);
    bestLine_ = new QLineSeries(chart);
    bestLine_->setObjectName(QStringLiteral("statsbestline"));
    bestLine_->setName(QStringLiteral("ベスト"));
    QPen bestPen(QColor(0xE0, 0x20, 0x20));
    bestPen.setStyle(Qt::DashLine);
    bestPen.setWidth(2);
    bestLine_->setPen(bestPen);
    chart->addSeries(laps_);
    chart->addSeries(bestLine_);
    // Added last, so the marks stand over the best lap's dashes.
    chart->addSeries(lapMarks_);
    attemptAxis_ = new QValueAxis(chart);
    attemptAxis_->setObjectName(QStringLiteral("statsattemptaxis"));
    attemptAxis_->setTitleText(tr("試行"));
    attemptAxis_->setLabelFormat(QStringLiteral("%d"));
    attemptAxis_->setTickType(QValueAxis::TicksDynamic);
    attemptAxis_->setTickAnchor(0);
    secondsAxis_ = new QValueAxis(chart);
    secondsAxis_->setObjectName(QStringLiteral("statssecondsaxis"));
    secondsAxis_->setTitleText(tr("秒"));
    secondsAxis_->setLabelFormat(QStringLiteral("%.1f"));
    for (QValueAxis *axis : {attemptAxis_, secondsAxis_}) {
        axis->setLabelsFont(fonts.labels);
        axis->setTitleFont(fonts.titles);
    }
    chart->addAxis(attemptAxis_, Qt::AlignBottom);
    chart->addAxis(secondsAxis_, Qt::AlignLeft);
    for (QXYSeries *series : std::initializer_list<QXYSeries *>{laps_, bestLine_, lapMarks_}) {
        series->attachAxis(attemptAxis_);
        series->attachAxis(secondsAxis_);
    }
    setRenderHint(QPainter::Antialiasing);
}

void LapChartView::showLaps(const LapsOverAttempts &laps)
{
    laps_->replace(laps.laps);
    lapMarks_->replace(laps.laps);

    // A margin of one attempt each side keeps the first and last points off the frame.
    const int end = laps.lastAttempt + 1;
    attemptAxis_->setRange(0, end);
    attemptAxis_->setTickInterval(attemptStep(end));

    if (laps.best)
        bestLine_->replace({QPointF(0, *laps.best), QPointF(end, *laps.best)});
    else
        bestLine_->clear();

    if (laps.laps.isEmpty()) {
        secondsAxis_->setRange(0, 10);
        return;
    }
    const auto [low, high] = std::minmax_element(laps.laps.begin(), laps.laps.end(),
                                                 [](QPointF a, QPointF b) { return a.y() < b.y(); });
    const double spread = std::max(high->y() - low->y(), 1.0);
    secondsAxis_->setRange(std::max(0.0, low->y() - spread * 0.15), high->y() + spread * 0.15);
    secondsAxis_->applyNiceNumbers();
}

} // namespace zam
