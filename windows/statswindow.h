// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/stagestats.h"
#include "windows/infodialog.h"
#include "widgets/lapchart/lapchartloader.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QThreadPool>

#include <memory>

class QLabel;
class QMessageBox;
class QPushButton;
class QScreen;
class QTableWidget;

namespace zam {

class HeatMapView;

// The player's own runs of one stage and mode: how many, how many cleared, the best laps, the
// laps over the attempts and where the lost runs ended, drawn over the stage picture. It opens at
// once; the figures are read on a thread of its own, with a connection of its own, and filled in
// when they arrive. Built once and shown again, like the ranking.
// The chart comes from a module looked for in `chartFolders` the first time it is shown; without
// one, a line of text stands in its place and the rest of the window is as ever.
class StatsWindow : public InfoDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::StatsWindow)
public:
    // `heatScale` 1 shows the stage picture whole, 0.5 at half its size.
    StatsWindow(double heatScale, QStringList chartFolders, QWidget *parent = nullptr);
    ~StatsWindow() override;

    // Full size when the window then fits on the screen, else half.
    static double heatScaleFor(const QScreen *screen);

    // The figures of `stage` in `mode` from `history`, which must outlive the read; a read that
    // fails is told in the game's message, with where and why.
    void showStats(const QString &caption, const QImage &picture, RunHistory &history, int stage, Mode mode);
private:
    // A history that could not be read: the figures empty, and the game's message saying why.
    void showFailure(const QString &caption, const QString &message, const QString &details,
                     const QImage &picture);
    void showRead(const HistoryRead<StageStats> &read, const QString &databasePath);
    void showFigures(const StageStats *stats);
    void showBestLaps(const std::vector<BestClear> &clears);
    void showChart(const StageStats &stats);
    void makeChart();

    QLabel *caption_ = nullptr;
    QLabel *attempts_ = nullptr;
    QLabel *clears_ = nullptr;
    QLabel *rate_ = nullptr;
    QLabel *best_ = nullptr;
    QLabel *status_ = nullptr; // reading, or the rows left out
    QTableWidget *bestLaps_ = nullptr;
    QPushButton *ok_ = nullptr;
    LapChartLoader chartLoader_;
    QRect chartPlace_;
    bool chartMade_ = false;
    QWidget *chart_ = nullptr; // null when the module could not be had
    HeatMapView *heatMap_ = nullptr;
    std::unique_ptr<QMessageBox> message_;
    QImage picture_;
    int reading_ = 0; // the read whose figures are awaited; an earlier one's are dropped
    // Last, so that it is the first to go: it waits for a read still running.
    QThreadPool reads_;
};

} // namespace zam
