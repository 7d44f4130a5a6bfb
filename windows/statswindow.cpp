// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/statswindow.h"

#include "windows/heatmapview.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QScreen>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zam {
namespace {

constexpr int margin = 8;
constexpr int rightWidth = 380;
constexpr int windowHeight = 545;
constexpr QSize pictureSize{600, 400};
constexpr Colour titleBackground = 0x404040;
constexpr Colour valueBackground = colours::black;

int leftWidth(double scale) { return static_cast<int>(std::lround(pictureSize.width() * scale)); }
int rightColumn(double scale) { return margin + leftWidth(scale) + margin; }
QSize windowSize(double scale) { return {rightColumn(scale) + rightWidth + margin, windowHeight}; }

// A step of 1, 2 or 5 times a power of ten that gives at most about six whole-number ticks.
int attemptStep(int last)
{
    for (int power = 1;; power *= 10)
        for (int step : {1, 2, 5})
            if (last / (step * power) <= 6)
                return step * power;
}

} // namespace

StatsWindow::StatsWindow(double heatScale, QWidget *parent)
    : InfoDialog(parent, u"statswindow"_s, windowSize(heatScale), colours::lightGrey)
{
    setWindowTitle(u"成績"_s);
    const int left = leftWidth(heatScale);
    const int right = rightColumn(heatScale);

    caption_ = addLabel(this, u"statscaption"_s, QRect(margin, margin, left, 41),
                        {.points = 18, .foreground = colours::white, .background = 0x00C000});

    heatMap_ = new HeatMapView(heatScale, this);
    heatMap_->setObjectName(u"statsheatmap"_s);
    heatMap_->move(margin, 56);
    heatMap_->setToolTip(u"負けた場所"_s);

    // Two rows of two figures under the picture, each a title and its value.
    const int figuresTop = 56 + heatMap_->height() + margin;
    const int cell = left / 4;
    auto addFigure = [&](int index, const QString &title, const QString &name) {
        const int x = margin + (index % 2) * 2 * cell;
        const int y = figuresTop + (index / 2) * 40;
        addLabel(this, name + u"title"_s, QRect(x, y, cell, 33),
                 {.text = title, .points = 12, .foreground = colours::white, .background = titleBackground});
        return addLabel(this, name, QRect(x + cell, y, cell, 33),
                        {.points = 14, .foreground = 0x80FFFF, .background = valueBackground});
    };
    attempts_ = addFigure(0, u"試行"_s, u"statsattempts"_s);
    clears_ = addFigure(1, u"クリア"_s, u"statsclears"_s);
    rate_ = addFigure(2, u"クリア率"_s, u"statsrate"_s);
    best_ = addFigure(3, u"ベスト"_s, u"statsbest"_s);

    bestLaps_ = new QTableWidget(0, 3, this);
    bestLaps_->setObjectName(u"statsbestlaps"_s);
    bestLaps_->setGeometry(right, margin, rightWidth, 262);
    bestLaps_->setHorizontalHeaderLabels({u"順位"_s, u"タイム"_s, u"日付"_s});
    bestLaps_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bestLaps_->setSelectionMode(QAbstractItemView::NoSelection);
    bestLaps_->setFocusPolicy(Qt::NoFocus);
    bestLaps_->verticalHeader()->hide();
    bestLaps_->verticalHeader()->setDefaultSectionSize(23);
    bestLaps_->horizontalHeader()->setFont(gameFont(10));
    bestLaps_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    bestLaps_->horizontalHeader()->setStretchLastSection(true);
    bestLaps_->setColumnWidth(0, 60);
    bestLaps_->setColumnWidth(1, 110);
    bestLaps_->setFont(gameFont(10));

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->hide();
    chart_->setMargins(QMargins(2, 2, 2, 2));
    laps_ = new QLineSeries(chart_);
    laps_->setObjectName(u"statslaps"_s);
    laps_->setName(u"クリアタイム"_s);
    laps_->setPointsVisible(true);
    laps_->setColor(QColor(0x00, 0x60, 0xC0));
    bestLine_ = new QLineSeries(chart_);
    bestLine_->setObjectName(u"statsbestline"_s);
    bestLine_->setName(u"ベスト"_s);
    QPen bestPen(QColor(0xE0, 0x20, 0x20));
    bestPen.setStyle(Qt::DashLine);
    bestPen.setWidth(2);
    bestLine_->setPen(bestPen);
    chart_->addSeries(laps_);
    chart_->addSeries(bestLine_);
    attemptAxis_ = new QValueAxis(chart_);
    attemptAxis_->setObjectName(u"statsattemptaxis"_s);
    attemptAxis_->setTitleText(u"試行"_s);
    attemptAxis_->setLabelFormat(u"%d"_s);
    attemptAxis_->setTickType(QValueAxis::TicksDynamic);
    attemptAxis_->setTickAnchor(0);
    secondsAxis_ = new QValueAxis(chart_);
    secondsAxis_->setObjectName(u"statssecondsaxis"_s);
    secondsAxis_->setTitleText(u"秒"_s);
    secondsAxis_->setLabelFormat(u"%.1f"_s);
    for (QValueAxis *axis : {attemptAxis_, secondsAxis_}) {
        axis->setLabelsFont(gameFont(8));
        axis->setTitleFont(gameFont(9));
    }
    chart_->addAxis(attemptAxis_, Qt::AlignBottom);
    chart_->addAxis(secondsAxis_, Qt::AlignLeft);
    for (QLineSeries *series : {laps_, bestLine_}) {
        series->attachAxis(attemptAxis_);
        series->attachAxis(secondsAxis_);
    }
    chartView_ = new QChartView(chart_, this);
    chartView_->setObjectName(u"statschart"_s);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setGeometry(right, 278, rightWidth, 214);

    addOkButton(u"statsok"_s, QRect(right + rightWidth - 160, 500, 160, 37), u"ＯＫ"_s, 18);
}

StatsWindow::~StatsWindow() = default;

double StatsWindow::heatScaleFor(const QScreen *screen)
{
    // Room for the window's frame as well.
    const QSize needed = windowSize(1.0) + QSize(40, 80);
    if (screen && screen->availableSize().width() >= needed.width()
        && screen->availableSize().height() >= needed.height())
        return 1.0;
    return 0.5;
}

void StatsWindow::showStats(const QString &caption, const StageStats &stats, const QImage &picture)
{
    caption_->setText(caption);
    showFigures(&stats);
    showBestLaps(stats.bestClears);
    showChart(stats);
    heatMap_->showHeat(picture, HeatMap(stats.endPoints, picture.isNull() ? pictureSize : picture.size()));
}

void StatsWindow::showFailure(const QString &caption, const QString &message, const QString &details,
                              const QImage &picture)
{
    caption_->setText(caption);
    showFigures(nullptr);
    showBestLaps({});
    showChart({});
    heatMap_->showHeat(picture, HeatMap({}, pictureSize));
    // Over this window, once it is there.
    message_ = makeGameMessage(this, message, details);
    connect(message_.get(), &QDialog::finished, this, [this] { message_.release()->deleteLater(); });
    QMetaObject::invokeMethod(this, [this] {
        if (message_)
            openModal(*message_);
    }, Qt::QueuedConnection);
}

void StatsWindow::showFigures(const StageStats *stats)
{
    if (!stats) {
        for (QLabel *figure : {attempts_, clears_, rate_, best_})
            figure->clear();
        return;
    }
    attempts_->setText(QString::number(stats->counts.attempts));
    clears_->setText(QString::number(stats->counts.clears));
    rate_->setText(stats->clearRateText());
    best_->setText(stats->best ? secondsText(*stats->best) : u"—"_s);
}

void StatsWindow::showBestLaps(const std::vector<BestClear> &clears)
{
    bestLaps_->setRowCount(static_cast<int>(clears.size()));
    for (int row = 0; row < static_cast<int>(clears.size()); ++row) {
        const BestClear &clear = clears[static_cast<std::size_t>(row)];
        const QStringList texts{QString::number(row + 1), secondsText(clear.lap),
                                clear.started.toLocalTime().toString(u"yyyy/MM/dd HH:mm"_s)};
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(column == 2 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            bestLaps_->setItem(row, column, item);
        }
    }
}

void StatsWindow::showChart(const StageStats &stats)
{
    QList<QPointF> points;
    for (const ClearAtAttempt &clear : stats.clears)
        points << QPointF(clear.attempt, clear.lap / 100.0);
    laps_->replace(points);

    const int lastAttempt = std::max(stats.counts.attempts, stats.clears.empty() ? 0 : stats.clears.back().attempt);
    // A margin of one attempt each side keeps the first and last points off the frame.
    const int end = lastAttempt + 1;
    attemptAxis_->setRange(0, end);
    attemptAxis_->setTickInterval(attemptStep(end));

    if (stats.best)
        bestLine_->replace({QPointF(0, *stats.best / 100.0), QPointF(end, *stats.best / 100.0)});
    else
        bestLine_->clear();

    if (points.isEmpty()) {
        secondsAxis_->setRange(0, 10);
        return;
    }
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](QPointF a, QPointF b) { return a.y() < b.y(); });
    const double spread = std::max(high->y() - low->y(), 1.0);
    secondsAxis_->setRange(std::max(0.0, low->y() - spread * 0.15), high->y() + spread * 0.15);
    secondsAxis_->applyNiceNumbers();
}

} // namespace zam
