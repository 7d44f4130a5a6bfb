// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/statswindow.h"

#include "logic/history/runhistory.h"
#include "logic/messagedetails.h"
#include "widgets/heatmapview.h"
#include "widgets/lapchart/lapchartplugin.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zam {
namespace {

constexpr int margin = 8;
constexpr int rightWidth = 380;
constexpr int windowHeight = 545;
constexpr QSize pictureSize{600, 400};
constexpr Colour titleBackground = 0x404040;
constexpr Colour valueBackground = colours::black;

// Under the pointer on a time shown in seconds: the ticks it was counted in.
QString ticksTip(LapTime lap) { return QCoreApplication::translate("zam::StatsWindow", "%1 ティック").arg(lap); }

// At scale 1 the left column is 600 wide and at 0.5 it is 300. rightColumn(1) is 8 + 600 + 8 =
// 616, and windowSize(1) is 616 + 380 + 8 = 1004 by 545; at 0.5 it is 704 by 545.
int leftWidth(double scale) { return static_cast<int>(std::lround(pictureSize.width() * scale)); }
int rightColumn(double scale) { return margin + leftWidth(scale) + margin; }
QSize windowSize(double scale) { return {rightColumn(scale) + rightWidth + margin, windowHeight}; }

} // namespace

StatsWindow::StatsWindow(double heatScale, QStringList chartFolders, QWidget *parent)
    : InfoDialog(parent, QStringLiteral("statswindow"), windowSize(heatScale), colours::lightGrey)
    , chartLoader_(std::move(chartFolders))
{
    setWindowTitle(tr("成績"));
    const int left = leftWidth(heatScale);
    const int right = rightColumn(heatScale);

    caption_ = addLabel(this, QStringLiteral("statscaption"), QRect(margin, margin, left, 41),
                        {.points = 18, .foreground = colours::white, .background = 0x00C000});

    // The heat map must exist before the figures, because figuresTop below depends on its height,
    // which follows from the scale.
    heatMap_ = new HeatMapView(heatScale, this);
    heatMap_->setObjectName(QStringLiteral("statsheatmap"));
    heatMap_->move(margin, 56);
    heatMap_->setToolTip(tr("負けた場所"));

    // Two rows of two figures under the picture, each a title and its value.
    const int figuresTop = 56 + heatMap_->height() + margin;
    // Each figure is a title cell and then a value cell, so two figures fill the left width. With
    // cell 150 at scale 1, index 0 sits at x 8, index 1 at x 308, and indices 2 and 3 repeat these
    // 40 pixels lower.
    const int cell = left / 4;
    auto addFigure = [&](int index, const QString &title, const QString &name) {
        const int x = margin + (index % 2) * 2 * cell;
        const int y = figuresTop + (index / 2) * 40;
        addLabel(this, name + QStringLiteral("title"), QRect(x, y, cell, 33),
                 {.text = title, .points = 12, .foreground = colours::white, .background = titleBackground});
        return addLabel(this, name, QRect(x + cell, y, cell, 33),
                        {.points = 14, .foreground = 0x80FFFF, .background = valueBackground});
    };
    //: How many runs were started.
    attempts_ = addFigure(0, tr("試行"), QStringLiteral("statsattempts"));
    //: How many runs reached the goal.
    clears_ = addFigure(1, tr("クリア"), QStringLiteral("statsclears"));
    rate_ = addFigure(2, tr("クリア率"), QStringLiteral("statsrate"));
    //: The best lap.
    best_ = addFigure(3, tr("ベスト"), QStringLiteral("statsbest"));

    // No rows yet; showBestLaps sets the row count each time.
    bestLaps_ = new QTableWidget(0, 3, this);
    bestLaps_->setObjectName(QStringLiteral("statsbestlaps"));
    bestLaps_->setGeometry(right, margin, rightWidth, 262);
    bestLaps_->setHorizontalHeaderLabels({tr("順位"), tr("タイム"), tr("日付")});
    // Read-only, unselectable and out of the focus chain, so the table only displays.
    bestLaps_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bestLaps_->setSelectionMode(QAbstractItemView::NoSelection);
    bestLaps_->setFocusPolicy(Qt::NoFocus);
    bestLaps_->verticalHeader()->hide();
    bestLaps_->verticalHeader()->setDefaultSectionSize(23);
    bestLaps_->horizontalHeader()->setFont(gameFont(10));
    bestLaps_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rank and time keep the fixed widths set below, and the date column takes what is left.
    bestLaps_->horizontalHeader()->setStretchLastSection(true);
    bestLaps_->setColumnWidth(0, 60);
    bestLaps_->setColumnWidth(1, 110);
    bestLaps_->setFont(gameFont(10));

    // Made the first time there is a chart to show, from its module.
    chartPlace_ = QRect(right, 278, rightWidth, 214);

    // Beside the OK button: that the figures are on their way, then how many rows of the
    // history they leave out.
    status_ = addLabel(this, QStringLiteral("statsstatus"), QRect(right, 500, rightWidth - 160 - margin, 37),
                       {.points = 10, .foreground = colours::black, .transparent = true, .border = false,
                        .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    status_->setWordWrap(true);
    // One thread, so reads run one at a time in the order they were queued.
    reads_.setMaxThreadCount(1);

    // Right-aligned with the table: at scale 1, x is 616 + 380 - 160 = 836.
    ok_ = addOkButton(QStringLiteral("statsok"), QRect(right + rightWidth - 160, 500, 160, 37), tr("ＯＫ"), 18);
}

StatsWindow::~StatsWindow() = default;

double StatsWindow::heatScaleFor(const QScreen *screen)
{
    // Room for the window's frame as well.
    const QSize needed = windowSize(1.0) + QSize(40, 80);
    // At scale 1 this needs 1044 by 625 of free space. A null screen, or a smaller one, gets half
    // scale.
    if (screen && screen->availableSize().width() >= needed.width()
        && screen->availableSize().height() >= needed.height())
        return 1.0;
    return 0.5;
}

void StatsWindow::showStats(const QString &caption, const QImage &picture, RunHistory &history, int stage, Mode mode)
{
    caption_->setText(caption);
    picture_ = picture;
    // Everything is cleared first, so the previous stage's figures do not linger while this one is
    // read.
    showFigures(nullptr);
    showBestLaps({});
    showChart({});
    heatMap_->showHeat(picture, HeatMap(std::span<const QPoint>{}, pictureSize));
    status_->setText(tr("読み込み中…"));
    // Each call takes a new number. A result is used only if no later showStats or showFailure has
    // moved reading_ on. For example, if stage 1 (read 1) is still loading when stage 2 (read 2)
    // is opened, read 1's result arrives with 1 ≠ 2 and is dropped.
    const int reading = ++reading_;
    readStageStatsLater(reads_, history, stage, mode)
        .then(this, [this, reading, path = history.databasePath()](const HistoryRead<StageStats> &read) {
            if (reading == reading_)
                showRead(read, path);
        });
}

void StatsWindow::showRead(const HistoryRead<StageStats> &read, const QString &databasePath)
{
    if (!read) {
        showFailure(caption_->text(), tr("履歴を読み込めませんでした。"), whereAndWhy(databasePath, read.failure), picture_);
        return;
    }
    const StageStats &stats = read.value;
    showFigures(&stats);
    showBestLaps(stats.bestClears);
    showChart(stats);
    // With no stage picture, the heat map is laid over the fixed picture size.
    heatMap_->showHeat(picture_, HeatMap::ofCounts(stats.endPoints, picture_.isNull() ? pictureSize : picture_.size()));
    // When no rows were left out, the status line is emptied.
    status_->setText(stats.leftOut > 0 ? tr("範囲外の記録 %1 件は除きました").arg(stats.leftOut) : QString());
}

void StatsWindow::showFailure(const QString &caption, const QString &message, const QString &details,
                              const QImage &picture)
{
    ++reading_; // whatever was on its way is no longer wanted
    caption_->setText(caption);
    showFigures(nullptr);
    showBestLaps({});
    showChart({});
    heatMap_->showHeat(picture, HeatMap(std::span<const QPoint>{}, pictureSize));
    status_->clear();
    // Over this window, once it is there.
    message_ = makeGameMessage(this, message, details);
    connect(message_.get(), &QDialog::finished, this, [this] { message_.release()->deleteLater(); });
    // Queued so the box opens after the current call has returned. By then message_ may already
    // have been released, hence the check.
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
        best_->setToolTip({});
        return;
    }
    attempts_->setText(QString::number(stats->counts.attempts));
    clears_->setText(QString::number(stats->counts.clears));
    rate_->setText(stats->clearRateText());
    // With no best lap, a dash is shown and the tooltip is cleared.
    best_->setText(stats->best ? secondsText(*stats->best) : QStringLiteral("—"));
    best_->setToolTip(stats->best ? ticksTip(*stats->best) : QString());
}

void StatsWindow::showBestLaps(const std::vector<BestClear> &clears)
{
    // Setting the row count drops rows from an earlier stage. Ranks are 1-based in the order
    // `clears` gives.
    bestLaps_->setRowCount(static_cast<int>(clears.size()));
    for (int row = 0; row < static_cast<int>(clears.size()); ++row) {
        const BestClear &clear = clears[static_cast<std::size_t>(row)];
        const QStringList texts{QString::number(row + 1), secondsText(clear.lap),
                                clear.started.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"))};
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(column == 2 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (column == 1)
                item->setToolTip(ticksTip(clear.lap));
            bestLaps_->setItem(row, column, item);
        }
    }
}

void StatsWindow::showChart(const StageStats &stats)
{
    // The chart is made on the first call, even from the empty reset in showStats, so the module
    // is looked for when the window first opens.
    if (!chartMade_)
        makeChart();
    const LapChartPlugin *plugin = chartLoader_.plugin();
    if (!chart_ || !plugin)
        return;
    LapsOverAttempts laps;
    for (const ClearAtAttempt &clear : stats.clears)
        laps.laps << QPointF(clear.attempt, clear.lap / 100.0);
    // The x range reaches the later of the attempt count and the last clear's attempt. For
    // example, 10 attempts with a last clear at attempt 12 gives 12.
    laps.lastAttempt = std::max(stats.counts.attempts, stats.clears.empty() ? 0 : stats.clears.back().attempt);
    if (stats.best)
        laps.best = *stats.best / 100.0;
    plugin->showLaps(chart_, laps);
}

void StatsWindow::makeChart()
{
    chartMade_ = true;
    if (const LapChartPlugin *plugin = chartLoader_.plugin())
        chart_ = plugin->makeChart(this, {gameFont(8), gameFont(9)});
    if (chart_) {
        chart_->setObjectName(QStringLiteral("statschart"));
        chart_->setGeometry(chartPlace_);
        // In the focus chain ahead of the OK button, as it is on the window.
        setTabOrder(chart_, ok_);
        // Children added to a window that may already be visible stay hidden until shown.
        chart_->show();
        return;
    }
    // The figures, best laps and heat map are all there; only the chart is missing.
    QLabel *missing = addLabel(this, QStringLiteral("statsnochart"), chartPlace_,
                               {.text = tr("グラフを表示できません。"), .points = 12, .foreground = colours::black,
                                .background = colours::white,
                                .toolTip = chartLoader_.failure()});
    // Shown for the same reason as the chart. Its tooltip carries the loader's failure text.
    missing->show();
}

} // namespace zam
