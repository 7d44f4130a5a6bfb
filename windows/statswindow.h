// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/stagestats.h"
#include "windows/infodialog.h"

#include <QImage>

#include <memory>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QMessageBox;
class QScreen;
class QTableWidget;
class QValueAxis;

namespace zam {

class HeatMapView;

// The player's own runs of one stage and mode: how many, how many cleared, the best laps, the
// laps over the attempts and where the lost runs ended, drawn over the stage picture. It shows
// what it is given and reads nothing itself. Built once and shown again, like the ranking.
class StatsWindow : public InfoDialog {
public:
    // `heatScale` 1 shows the stage picture whole, 0.5 at half its size.
    explicit StatsWindow(double heatScale, QWidget *parent = nullptr);
    ~StatsWindow() override;

    // Full size when the window then fits on the screen, else half.
    static double heatScaleFor(const QScreen *screen);

    void showStats(const QString &caption, const StageStats &stats, const QImage &picture);
    // A history that could not be read: the figures empty, and the game's message saying why.
    void showFailure(const QString &caption, const QString &message, const QString &details,
                     const QImage &picture);

private:
    void showFigures(const StageStats *stats);
    void showBestLaps(const std::vector<BestClear> &clears);
    void showChart(const StageStats &stats);

    QLabel *caption_ = nullptr;
    QLabel *attempts_ = nullptr;
    QLabel *clears_ = nullptr;
    QLabel *rate_ = nullptr;
    QLabel *best_ = nullptr;
    QTableWidget *bestLaps_ = nullptr;
    QChartView *chartView_ = nullptr;
    QChart *chart_ = nullptr;
    QLineSeries *laps_ = nullptr;
    QLineSeries *bestLine_ = nullptr;
    QValueAxis *attemptAxis_ = nullptr;
    QValueAxis *secondsAxis_ = nullptr;
    HeatMapView *heatMap_ = nullptr;
    std::unique_ptr<QMessageBox> message_;
};

} // namespace zam
