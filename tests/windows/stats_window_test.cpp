// SPDX-License-Identifier: GPL-3.0-or-later
// The 成績 window and the CSV export, from a run history written beside the record file.
#include "logic/history/runhistory.h"
#include "logic/history/sqliteconnection.h"
#include "logic/packs/stagepack.h"
#include "tests/windows/mainwindow_fixture.h"
#include "process/preferences.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include <sys/stat.h>

// Failures name the texts, not their bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using zam::Mode;
using zam::RunEnding;
using How = RunEnding::How;

// The status label shows this text while the figures are being read; openStats waits until it
// changes.
const QString loading = QStringLiteral("読み込み中…");

// A moment of play, `minutes` after 2026-12-13 02:20 UTC.
QDateTime playedAt(int minutes) { return QDateTime(QDate(2026, 12, 13), QTime(2, 20), Qt::UTC).addSecs(60 * minutes); }

// "2026/12/13 11:20" in the player's own time zone, spelled out field by field.
QString localDate(const QDateTime &moment)
{
    // The time is converted to the local zone before formatting, so the expected text matches the
    // window in whatever time zone the tests run. %02d pads each field, so minute 5 is written
    // "05".
    const QDateTime local = moment.toLocalTime();
    return QString::asprintf("%04d/%02d/%02d %02d:%02d", local.date().year(), local.date().month(), local.date().day(),
                             local.time().hour(), local.time().minute());
}

// Each test begins and ends without a preferences file, so no choice remembered by one test
// reaches the next.
class StatsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QFile::remove(zam::Preferences::filePath());
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(zam::Preferences::filePath());
    }

    // Runs as the game would have written them, in the order given.
    void writeHistory(const std::vector<RunEnding> &runs)
    {
        // Runs go through runEnded in the vector's order. The export test relies on this, since
        // its rows come out with ids 1 and 2 in that order.
        zam::RunHistory history(data().historyFilePath());
        for (const RunEnding &run : runs)
            history.runEnded(run);
        // An ASSERT inside a void helper returns only from the helper; the calling test goes on,
        // but it is already marked failed.
        ASSERT_FALSE(history.lastWriteFailed());
    }

    QAction *action(const char *name) const { return child<QAction>(QString::fromUtf8(name)); }

    // The 成績 window opened from its menu item, once it shows; its chart's module looked for in
    // `chartFolders`.
    QDialog *openStats()
    {
        // The folders are set before the menu item fires, so the window looks for the module in
        // them.
        window->setChartFolders(chartFolders);
        action("menustatswindow")->trigger();
        auto *stats = window->findChild<QDialog *>(QStringLiteral("statswindow"));
        // EXPECT rather than ASSERT so that the helper can still return a pointer; every caller
        // ASSERTs that it is not null.
        EXPECT_NE(stats, nullptr);
        if (stats) {
            // qWaitFor keeps processing events while it polls, and gives false once the 10 seconds
            // run out.
            EXPECT_TRUE(QTest::qWaitFor([stats] { return stats->isVisible(); }, 10'000));
            // The figures follow from a thread of the window's own.
            EXPECT_TRUE(QTest::qWaitFor([stats] { return figure(stats, "statsstatus") != loading; }, 10'000));
        }
        return stats;
    }

    // Gives the text of the label with that object name, or an empty string with a recorded
    // failure when there is no such label.
    static QString figure(QDialog *stats, const char *name)
    {
        auto *label = stats->findChild<QLabel *>(QString::fromUtf8(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }

    // Gives the points of the chart's series with that object name; a missing chart view or series
    // gives an empty list and a recorded failure.
    static QList<QPointF> seriesPoints(QDialog *stats, const char *name)
    {
        auto *view = stats->findChild<QChartView *>(QStringLiteral("statschart"));
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        for (QAbstractSeries *series : view->chart()->series())
            if (series->objectName() == QString::fromUtf8(name))
                return qobject_cast<QLineSeries *>(series)->points();
        ADD_FAILURE() << "no series " << name;
        return {};
    }

    static void closeWithOk(QDialog *stats)
    {
        // OK only hides the dialog; tests that open the window again find the same dialog and
        // expect its figures redone.
        QTest::mouseClick(stats->findChild<QPushButton *>(QStringLiteral("statsok")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([stats] { return !stats->isVisible(); }, 10'000));
    }

    // Whether the file at `path` is loaded into this process.
    static bool loaded(const QString &path)
    {
        // /proc/self/maps lists every file mapped into this process. The path is compared in
        // canonical form, so a relative or symlinked path still matches the one shown there.
        QFile maps(QStringLiteral("/proc/self/maps"));
        EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
        return maps.readAll().contains(QFile::encodeName(QFileInfo(path).canonicalFilePath()));
    }

    // Where the chart belongs: under the best laps, as wide.
    static QRect chartPlace(QDialog *stats)
    {
        auto *table = stats->findChild<QTableWidget *>(QStringLiteral("statsbestlaps"));
        EXPECT_NE(table, nullptr);
        // The chart's place is the best-laps table's x and width, from y 278, 214 pixels high. The
        // chart and the missing-chart line must both fill exactly this rectangle.
        return table ? QRect(table->x(), 278, table->width(), 214) : QRect();
    }

    static RunEnding clear(int minutes, zam::LapTime lap, Mode mode = Mode::Normal)
    {
        // A clear of stage 1 that ends at the goal, with its lap in ticks; the optional mode
        // defaults to normal.
        return {1, mode, playedAt(minutes), How::Clear, lap, goal, {}};
    }
    static RunEnding lost(int minutes, QPoint at, How how = How::Wall, int stage = 1)
    {
        // A lost run that ends at `at`, with a lap of 40 ticks; by default it hit a wall on stage
        // 1.
        return {stage, Mode::Normal, playedAt(minutes), how, 40, at, {}};
    }

    // The chart's module as the build made it, beside the game.
    const QFileInfo builtModule{QStringLiteral(ZAM_CHART_MODULE)};
    // By default the module is looked for only in the folder it was built in; tests replace this
    // list before calling openStats.
    QStringList chartFolders{builtModule.absolutePath()};
};

TEST_F(StatsWindowTest, ShowsTheFiguresTheTenBestAndTheLapsOverTheAttempts)
{
    // Fourteen runs of stage 1 normal, eleven of them clears; others on other stages and modes.
    const std::vector<zam::LapTime> laps{1500, 1234, 1800, 1299, 1400, 1250, 2000, 1600, 1350, 1700, 1900};
    std::vector<RunEnding> runs;
    std::vector<QPointF> expectedLaps;
    int attempt = 0;
    // A loss goes before the 2nd, 6th and 9th clears, so 11 clears and 3 losses make 14 attempts.
    // Each clear is charted at its attempt number with its lap in seconds; for example, i = 1 puts
    // a loss at attempt 2 and 1234 at (3, 12.34).
    for (std::size_t i = 0; i < laps.size(); ++i) {
        if (i == 1 || i == 5 || i == 8) {
            runs.push_back(lost(++attempt * 10, wall));
        }
        runs.push_back(clear(++attempt * 10, laps[i]));
        expectedLaps.emplace_back(attempt, laps[i] / 100.0);
    }
    // A reverse clear and a stage 2 loss must count nowhere in stage 1 normal.
    runs.push_back(clear(500, 900, Mode::Reverse));
    runs.push_back(lost(510, wall, How::Wall, 2));
    writeHistory(runs);

    openWindow();
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->windowTitle(), QStringLiteral("成績"));
    EXPECT_EQ(figure(stats, "statscaption"), QStringLiteral("ステージ1　ノーマル")) << "stage 1 on the title";
    EXPECT_EQ(figure(stats, "statsattempts"), QStringLiteral("14"));
    EXPECT_EQ(figure(stats, "statsclears"), QStringLiteral("11"));
    // 11 clears out of 14 attempts is 0.7857, shown to one decimal as 78.6%.
    EXPECT_EQ(figure(stats, "statsrate"), QStringLiteral("78.6%"));
    // The best lap of 1234 ticks is shown as seconds with two decimals; the tooltip keeps the raw
    // ticks.
    EXPECT_EQ(figure(stats, "statsbest"), QStringLiteral("12.34"));
    EXPECT_EQ(stats->findChild<QLabel *>(QStringLiteral("statsbest"))->toolTip(), QStringLiteral("1234 ティック"));
    EXPECT_EQ(figure(stats, "statsstatus"), QString()) << "nothing left out";

    auto *table = stats->findChild<QTableWidget *>(QStringLiteral("statsbestlaps"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("順位"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("タイム"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("日付"));
    // The ten best, the best first, each with the moment its run started.
    std::vector<std::pair<zam::LapTime, QDateTime>> best;
    for (const RunEnding &run : runs)
        if (run.stage == 1 && run.mode == Mode::Normal && run.how == How::Clear)
            best.emplace_back(run.lap, run.started);
    // Pairs sort by lap first, so `best` lists the laps from fastest to slowest.
    std::sort(best.begin(), best.end());
    ASSERT_EQ(table->rowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        const auto &[lap, started] = best[static_cast<std::size_t>(row)];
        EXPECT_EQ(table->item(row, 0)->text(), QString::number(row + 1));
        // Whole seconds, then two-digit hundredths: 1900 ticks is "19.00" and 1234 is "12.34".
        EXPECT_EQ(table->item(row, 1)->text(), QString::asprintf("%d.%02d", lap / 100, lap % 100));
        EXPECT_EQ(table->item(row, 1)->toolTip(), QStringLiteral("%1 ティック").arg(lap));
        EXPECT_EQ(table->item(row, 2)->text(), localDate(started));
    }
    // Sorted, the tenth lap is 1900; 2000, the slowest of the eleven, does not make the table.
    EXPECT_EQ(table->item(9, 1)->text(), QStringLiteral("19.00")) << "20.00, the eleventh, left out";

    EXPECT_EQ(seriesPoints(stats, "statslaps"), QList<QPointF>(expectedLaps.begin(), expectedLaps.end()));
    // The best-lap line is flat at 12.34 and reaches from attempt 1 or before to attempt 14 or
    // after.
    const QList<QPointF> bestLine = seriesPoints(stats, "statsbestline");
    ASSERT_GE(bestLine.size(), 2);
    for (const QPointF &p : bestLine)
        EXPECT_DOUBLE_EQ(p.y(), 12.34);
    EXPECT_LE(bestLine.front().x(), 1.0);
    EXPECT_GE(bestLine.back().x(), 14.0) << "across every attempt";
    closeWithOk(stats);
}

// The chart is the module's, loaded when the window first shows it, and stands where it always has.
TEST_F(StatsWindowTest, TheChartComesFromItsModuleWhenTheWindowFirstShowsIt)
{
    // A copy of its own, so that no earlier test of this process can have loaded it.
    const QDir modules(dir.filePath(QStringLiteral("modules")));
    ASSERT_TRUE(modules.mkpath(QStringLiteral(".")));
    const QString module = modules.filePath(builtModule.fileName());
    // The module is copied into a fresh folder, so its path in the maps file can only be there if
    // this test loaded it.
    ASSERT_TRUE(QFile::copy(builtModule.filePath(), module));
    // The first folder does not exist; the window must go on to the next one rather than give up.
    chartFolders = {dir.filePath(QStringLiteral("nothing here")), modules.path()};
    // Four attempts, with clears at attempts 1 and 3.
    writeHistory({clear(0, 1234), lost(1, wall), clear(2, 1500), lost(3, wall)});

    openWindow();
    // The window is open and its module still is not mapped; it is loaded only when the statistics
    // window first shows.
    EXPECT_FALSE(loaded(module)) << "the game starts without it";
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(loaded(module));
    auto *view = stats->findChild<QChartView *>(QStringLiteral("statschart"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), chartPlace(stats));
    EXPECT_EQ(stats->findChild<QLabel *>(QStringLiteral("statsnochart")), nullptr);

    EXPECT_EQ(seriesPoints(stats, "statslaps"), (QList<QPointF>{{1, 12.34}, {3, 15.0}}));
    // The best line runs from 0 to 5, one attempt to either side of the four; the attempt axis
    // below has the same range.
    EXPECT_EQ(seriesPoints(stats, "statsbestline"), (QList<QPointF>{{0, 12.34}, {5, 12.34}}))
        << "across the four attempts and one more";
    const QList<QAbstractAxis *> axes = view->chart()->axes();
    // Finds an axis by object name; gives nullptr when there is none, or when it is not a
    // QValueAxis.
    auto axisNamed = [&axes](const char *name) -> QValueAxis * {
        for (QAbstractAxis *axis : axes)
            if (axis->objectName() == QString::fromUtf8(name))
                return qobject_cast<QValueAxis *>(axis);
        return nullptr;
    };
    QValueAxis *attempts = axisNamed("statsattemptaxis");
    QValueAxis *seconds = axisNamed("statssecondsaxis");
    ASSERT_NE(attempts, nullptr);
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(axes.size(), 2);
    EXPECT_EQ(attempts->alignment(), Qt::AlignBottom);
    EXPECT_EQ(attempts->titleText(), QStringLiteral("試行"));
    EXPECT_EQ(attempts->min(), 0);
    EXPECT_EQ(attempts->max(), 5);
    EXPECT_EQ(seconds->alignment(), Qt::AlignLeft);
    EXPECT_EQ(seconds->titleText(), QStringLiteral("秒"));
    // The seconds axis must at least cover the laps from 12.34 to 15.0; it may have room beyond
    // them.
    EXPECT_LE(seconds->min(), 12.34);
    EXPECT_GE(seconds->max(), 15.0);
    for (QAbstractSeries *series : view->chart()->series())
        EXPECT_EQ(series->attachedAxes(), (QList<QAbstractAxis *>{attempts, seconds})) << series->objectName().toStdString();
    closeWithOk(stats);
}

// Every clear is a mark in the laps' colour where the chart puts it, over the best lap's dashes:
// a lone clear as much as one of many, where no line leads to it.
struct ChartedClears {
    const char *name;
    std::vector<std::optional<zam::LapTime>> runs; // in the order run: a clear's lap, or none for a loss
};

void PrintTo(const ChartedClears &c, std::ostream *os) { *os << c.name; }

// The statistics fixture, with one ChartedClears per instantiation.
class ClearMarks : public StatsWindowTest, public ::testing::WithParamInterface<ChartedClears> {};

TEST_P(ClearMarks, EachClearIsAMarkOnTheChart)
{
    std::vector<RunEnding> runs;
    for (const std::optional<zam::LapTime> &lap : GetParam().runs) {
        // A run's index is its minute, so the runs are one minute apart in the order given.
        const int minutes = static_cast<int>(runs.size());
        runs.push_back(lap ? clear(minutes, *lap) : lost(minutes, wall));
    }
    writeHistory(runs);
    openWindow();
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    auto *view = stats->findChild<QChartView *>(QStringLiteral("statschart"));
    ASSERT_NE(view, nullptr);
    QLineSeries *laps = nullptr;
    for (QAbstractSeries *series : view->chart()->series())
        if (series->objectName() == QStringLiteral("statslaps"))
            laps = qobject_cast<QLineSeries *>(series);
    ASSERT_NE(laps, nullptr);
    const QList<QPointF> points = laps->points();
    ASSERT_FALSE(points.isEmpty());

    // The image may be larger than the widget on a high-DPI screen; positions are multiplied by
    // devicePixelRatio before reading pixels.
    const QImage drawn = view->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    // The laps' blue (0x0060C0), give or take the edge of a mark; not the plot's white, not the
    // best lap's red.
    auto isLapBlue = [](QColor c) { return c.blue() >= 0x90 && c.red() <= 0x40 && c.green() <= 0x90; };
    for (const QPointF &lap : points) {
        // mapToPosition gives the data point in scene coordinates, and mapFromScene turns that
        // into the view's own coordinates, which match the grabbed image.
        const QPointF centre = view->mapFromScene(view->chart()->mapToPosition(lap, laps));
        // The mark, not a single dot: its middle and the pixels above and below it.
        for (const int dy : {-1, 0, 1}) {
            const QColor at = drawn.pixelColor(((centre + QPointF(0, dy)) * dpr).toPoint());
            EXPECT_TRUE(isLapBlue(at)) << "attempt " << lap.x() << ", " << dy << " px down: " << at.name().toStdString();
        }
    }
    closeWithOk(stats);
}

// Lets the cases below read as a list of runs, with `loss` wherever a run was lost.
constexpr std::nullopt_t loss = std::nullopt;

INSTANTIATE_TEST_SUITE_P(, ClearMarks, ::testing::Values(
    ChartedClears{"ALoneClear", {1234}},
    ChartedClears{"ALoneClearAfterLosses", {loss, loss, 1500}},
    ChartedClears{"SeveralClears", {1500, loss, 1234, 1800}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(StatsWindowTest, FollowsTheStageAndModeOnScreenAndShowsDashesForNoRuns)
{
    writeHistory({clear(0, 1234), lost(1, wall)});
    openWindow();
    // After these clicks stage 2 in reverse is on screen, as the caption confirms. The history
    // holds only stage 1 normal runs, so the attempts are 0 and the rate and best are dashes.
    click(QStringLiteral("△R"));
    click(QStringLiteral("△R"));
    click(QStringLiteral("modeselectbutton"));
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(figure(stats, "statscaption"), QStringLiteral("ステージ2　リバース"));
    EXPECT_EQ(figure(stats, "statsattempts"), QStringLiteral("0"));
    EXPECT_EQ(figure(stats, "statsrate"), QStringLiteral("—"));
    EXPECT_EQ(figure(stats, "statsbest"), QStringLiteral("—"));
    EXPECT_EQ(stats->findChild<QTableWidget *>(QStringLiteral("statsbestlaps"))->rowCount(), 0);
    EXPECT_TRUE(seriesPoints(stats, "statslaps").isEmpty());
    EXPECT_TRUE(seriesPoints(stats, "statsbestline").isEmpty());
    closeWithOk(stats);

    // Back on stage 1 normal, the same dialog is shown again with its figures redone for that
    // stage.
    click(QStringLiteral("△L"));
    click(QStringLiteral("modeselectbutton"));
    stats = openStats();
    EXPECT_EQ(figure(stats, "statscaption"), QStringLiteral("ステージ1　ノーマル")) << "the same window, shown again";
    EXPECT_EQ(figure(stats, "statsattempts"), QStringLiteral("2"));
    // 1 clear out of 2 attempts is 50.0%.
    EXPECT_EQ(figure(stats, "statsrate"), QStringLiteral("50.0%"));
    closeWithOk(stats);
}

// The window is there at once; its figures fill it as they arrive.
TEST_F(StatsWindowTest, OpensAtOnceAndItsFiguresFollow)
{
    writeHistory({clear(0, 1234), lost(1, wall), clear(2, 1500)});
    openWindow();
    // The item is triggered directly rather than through openStats, so the first wait covers only
    // the window showing, not the figures.
    window->setChartFolders(chartFolders);
    action("menustatswindow")->trigger();
    // Waited for as QTRY_ would, but failing the test when it does not come.
    QDialog *stats = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        stats = window->findChild<QDialog *>(QStringLiteral("statswindow"));
        return stats && stats->isVisible();
    }, 10'000));
    // The attempts only reach "3" once the figures have arrived from the reading thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return figure(stats, "statsattempts") == QStringLiteral("3"); }, 10'000))
        << figure(stats, "statsattempts").toStdString();
    EXPECT_EQ(figure(stats, "statsstatus"), QString()) << "no longer reading";
    EXPECT_EQ(figure(stats, "statsclears"), QStringLiteral("2"));
    // 2 clears out of 3 attempts is 0.6667, shown as 66.7%.
    EXPECT_EQ(figure(stats, "statsrate"), QStringLiteral("66.7%"));
    EXPECT_EQ(figure(stats, "statsbest"), QStringLiteral("12.34"));
    EXPECT_EQ(seriesPoints(stats, "statslaps"), (QList<QPointF>{{1, 12.34}, {3, 15.0}}));
    closeWithOk(stats);
}

// A history edited by hand: rows outside the game's own ranges count nowhere, and the window says
// how many it left out.
TEST_F(StatsWindowTest, RowsOutsideTheGamesRangesAreLeftOutAndCounted)
{
    writeHistory({clear(0, 1234), lost(1, wall)});
    {
        // The history is opened directly to add rows the game itself would never write.
        zam::SqliteConnection db(data().historyFilePath());
        ASSERT_TRUE(db.open());
        QSqlQuery edit(db.database());
        // Four rows, each outside the game's ranges in one way: a negative lap, a lap too large,
        // end coordinates that are text, and end coordinates too large.
        ASSERT_TRUE(edit.exec(QStringLiteral(
            "INSERT INTO runs (stage, mode, started, ending, lap, end_x, end_y) VALUES"
            " (1, 0, '2026-12-13T02:30:00.000Z', 'clear', -5, 540, 120),"
            " (1, 0, '2026-12-13T02:31:00.000Z', 'clear', 4294967346, 540, 120),"
            " (1, 0, '2026-12-13T02:32:00.000Z', 'wall', 40, 'abc', 'abc'),"
            " (1, 0, '2026-12-13T02:33:00.000Z', 'wall', 40, 1099511627776, 1099511627776)")))
            << edit.lastError().text().toStdString();
    }
    openWindow();
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    // The four rows left out are counted in the status line; the two runs the game wrote still
    // give 2 attempts and 1 clear.
    EXPECT_EQ(figure(stats, "statsstatus"), QStringLiteral("範囲外の記録 4 件は除きました"));
    EXPECT_EQ(figure(stats, "statsattempts"), QStringLiteral("2"));
    EXPECT_EQ(figure(stats, "statsclears"), QStringLiteral("1"));
    EXPECT_EQ(figure(stats, "statsbest"), QStringLiteral("12.34"));
    auto *table = stats->findChild<QTableWidget *>(QStringLiteral("statsbestlaps"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("12.34"));
    EXPECT_EQ(seriesPoints(stats, "statslaps"), (QList<QPointF>{{1, 12.34}}));

    // Only the wall the run hit is warm; nothing at the picture's corner.
    QWidget *heat = stats->findChild<QWidget *>(QStringLiteral("statsheatmap"));
    ASSERT_NE(heat, nullptr);
    // The heat map is drawn from the 600-wide stage picture, so width / 600 is its scale.
    const double scale = heat->width() / 600.0;
    const QImage drawn = heat->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    // A point of the picture becomes an image pixel by multiplying by the scale and then the
    // device pixel ratio.
    auto drawnAt = [&](QPoint p) { return drawn.pixelColor((QPointF(p) * scale * dpr).toPoint()); };
    // Masking with 0xFFFFFF drops alpha, so only colour is compared. The wall point is tinted by
    // the loss that was kept; the corner stays black, so none of the rows left out put heat there.
    EXPECT_NE(drawnAt(wall).rgb() & 0xFFFFFF, 0u);
    EXPECT_EQ(drawnAt({2, 2}).rgb() & 0xFFFFFF, 0u) << "the black wall at the corner as it is";
    closeWithOk(stats);

    // Opened again on a history with none left out, the line goes.
    {
        zam::SqliteConnection db(data().historyFilePath());
        ASSERT_TRUE(db.open());
        QSqlQuery edit(db.database());
        // The two runs written by the game have ids 1 and 2, and the inserted rows came after
        // them, so this removes only the inserted rows.
        ASSERT_TRUE(edit.exec(QStringLiteral("DELETE FROM runs WHERE id > 2")));
    }
    // Showing the dialog again reads the history again, so the status line now clears.
    stats = openStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(figure(stats, "statsstatus"), QString());
    closeWithOk(stats);
}

// Where runs were lost is drawn over the stage picture: warm where they ended, the picture
// itself far from every end.
TEST_F(StatsWindowTest, TheHeatMapIsWarmWhereRunsEndedOverThePicture)
{
    const QPoint lostThere{150, 90}; // on the wall above the road, black
    const QPoint farAway{450, 320};  // black, far from every end
    // Three runs end within a few pixels of lostThere, and one ends outside the picture at x -5,
    // where nothing of the picture can be tinted.
    writeHistory({lost(0, lostThere), lost(1, lostThere), lost(2, lostThere + QPoint(3, 2)),
                  lost(3, {-5, 120}, How::Outside)});
    openWindow();
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    QWidget *heat = stats->findChild<QWidget *>(QStringLiteral("statsheatmap"));
    ASSERT_NE(heat, nullptr);
    const double scale = heat->width() / 600.0;
    // The heat map is either whole or halved, never any other size.
    ASSERT_TRUE(scale == 1.0 || scale == 0.5) << scale;
    // Whole when there is room, else halved: the window fits on the screen either way.
    const QSize room = stats->screen()->availableSize();
    EXPECT_LE(stats->width(), room.width());
    EXPECT_LE(stats->height(), room.height());
    // When the screen has 1200 by 800 to spare, the picture must be shown whole.
    if (room.width() >= 1200 && room.height() >= 800) {
        EXPECT_EQ(scale, 1.0) << "room enough for the whole picture";
    }
    const QImage drawn = heat->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    auto drawnAt = [&](QPoint p) { return drawn.pixelColor((QPointF(p) * scale * dpr).toPoint()); };

    const QColor warm = drawnAt(lostThere);
    EXPECT_NE(warm.rgb() & 0xFFFFFF, 0u) << "tinted where the runs ended";
    // Where the runs ended most, the tint leans to red rather than blue.
    EXPECT_GT(warm.red(), warm.blue()) << "the hottest place is red";
    EXPECT_EQ(drawnAt(farAway).rgb() & 0xFFFFFF, 0u) << "the black wall as it is";
    // Far from every end, the road keeps its grey of 0xC0C0C0.
    EXPECT_EQ(drawnAt(road + QPoint(300, 0)).rgb() & 0xFFFFFF, 0xC0C0C0u) << "the road as it is";
    closeWithOk(stats);
}

TEST_F(StatsWindowTest, AHistoryThatCannotBeReadIsToldAndShowsNoFigures)
{
    // A folder where the history file should be makes reading it fail.
    ASSERT_TRUE(QDir().mkpath(data().historyFilePath())); // a folder where the file should be
    openWindow();
    QString said;
    QDialog *stats = nullptr;
    // `said` holds the box's texts joined by '|': the message comes first, and the details, path
    // and then reason, come last. The window still shows once OK is clicked.
    ASSERT_TRUE(clickOnModal([&] { stats = openStats(); }, QStringLiteral("OK"), &said));
    EXPECT_TRUE(said.startsWith(QStringLiteral("履歴を読み込めませんでした。|"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("|%1\n理由：ファイルではなくフォルダーです")
                                  .arg(QDir::toNativeSeparators(data().historyFilePath()))))
        << "where and why unfold under it: " << said.toStdString();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    // An unreadable history leaves the figures empty rather than showing dashes, which would mean
    // no runs.
    for (const char *name : {"statsattempts", "statsclears", "statsrate", "statsbest"})
        EXPECT_EQ(figure(stats, name), QString()) << name;
    closeWithOk(stats);
}

TEST_F(StatsWindowTest, TheMenuComesAfterTheStageMenuAndWaitsForAPendingName)
{
    openWindow();
    auto *menu = child<QMenu>(QStringLiteral("menustats"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("成績"));
    const QList<QAction *> bar = window->menuBar()->actions();
    // In the menu bar, the statistics menu sits right after the stage menu.
    EXPECT_EQ(bar.indexOf(menu->menuAction()), bar.indexOf(child<QMenu>(QStringLiteral("menustage"))->menuAction()) + 1);
    EXPECT_EQ(menu->actions(), (QList<QAction *>{action("menustatswindow"), action("menuexportcsv")}));
    EXPECT_EQ(action("menustatswindow")->text(), QStringLiteral("このステージの成績"));
    EXPECT_EQ(action("menuexportcsv")->text(), QStringLiteral("履歴をCSVに書き出す…"));

    int asked = 0;
    // This chooser only counts how often the window asks for a file to export to.
    window->setCsvFileChooser([&asked](QWidget *, const QString &) {
        ++asked;
        return QString();
    });
    click(QStringLiteral("△R"));
    // Finishing stage 2 leaves the name entry waiting for a name.
    runToGoal(2);
    ASSERT_TRUE(child(QStringLiteral("入力欄"))->isVisible()) << "the name is pending";
    {
        // While the name is pending, neither item may open anything: no modal opens and the
        // chooser is never asked.
        ModalWatch watch;
        action("menustatswindow")->trigger();
        action("menuexportcsv")->trigger();
        EXPECT_EQ(watch.opened, 0);
        EXPECT_EQ(asked, 0);
    }
    enterName(QStringLiteral("ABC"));
    action("menuexportcsv")->trigger();
    EXPECT_EQ(asked, 1) << "once the name is in";
    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    // Stage 2 is still on screen, and its one clear, made before the name was entered, is counted.
    EXPECT_EQ(figure(stats, "statsclears"), QStringLiteral("1"));
    closeWithOk(stats);
}

TEST_F(StatsWindowTest, BothItemsAreOffWhileNothingIsSaved)
{
    // The Start carries a text saying the history cannot be saved. clickOnNextModal is armed
    // before start(), so the message box that comes up is answered with OK; both items must then
    // be disabled.
    window = std::make_unique<zam::MainWindow>(
        data(), zam::MainWindow::Start{zam::Preferences::read(), QStringLiteral("ほかのゲームが使っています"), {}});
    clickOnNextModal(QStringLiteral("OK"));
    window->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isVisible(); }, 10'000));
    EXPECT_FALSE(action("menustatswindow")->isEnabled());
    EXPECT_FALSE(action("menuexportcsv")->isEnabled());
}

TEST_F(StatsWindowTest, ExportWritesEveryRunToTheChosenFile)
{
    writeHistory({clear(0, 1234), lost(1, wall)});
    openWindow();
    QString offered;
    const QString csv = dir.filePath(QStringLiteral("exports/runs.csv"));
    // The chooser records the suggested path and gives one inside an "exports" folder that does
    // not exist yet, so the export must create that folder.
    window->setCsvFileChooser([&](QWidget *, const QString &suggested) {
        offered = suggested;
        return csv;
    });
    QString said;
    ASSERT_TRUE(clickOnModal([this] { action("menuexportcsv")->trigger(); }, QStringLiteral("OK"), &said));
    // The first '|'-separated section is the message, which names where the file went.
    EXPECT_EQ(said.section(u'|', 0, 0), QStringLiteral("CSVを書き出しました: %1").arg(QDir::toNativeSeparators(csv)))
        << "where it went";
    // The suggestion is a fixed file name in the home folder.
    EXPECT_EQ(offered, QDir::home().filePath(QStringLiteral("zamroku-history.csv")));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // Splitting on '\n' gives the header, two rows and an empty piece after the final newline.
    // Each line keeps a trailing '\r', because rows end in CRLF.
    ASSERT_EQ(lines.size(), 4) << "a header, two runs, the end of the last line";
    EXPECT_EQ(lines[0], "id,stage,mode,started,ending,lap,end_x,end_y,path\r");
    // The start time is written in UTC, ISO form with milliseconds, and mode 0 is the normal mode
    // that clear() uses by default.
    EXPECT_TRUE(lines[1].startsWith("1,1,0,2026-12-13T02:20:00.000Z,clear,1234,")) << lines[1].toStdString();
    // The loss row has its 40-tick lap and the wall point it ended on.
    EXPECT_TRUE(lines[2].startsWith("2,1,0,2026-12-13T02:21:00.000Z,wall,40,150,90,")) << lines[2].toStdString();
}

// A stage pack keeps a history of its own: the figures and the export are of the set played.
TEST_F(StatsWindowTest, FiguresAndExportAreOfTheSetPlayed)
{
    // Two runs go into the built-in stages' history; the pack's history must not count them.
    writeHistory({clear(0, 1234), lost(1, wall)}); // the built-in stages'
    const QString pack = dir.filePath(QStringLiteral("my-pack"));
    ASSERT_TRUE(QDir().mkpath(pack));
    // A pack with a single stage: only its picture is saved, as BMP.
    ASSERT_TRUE(coursePicture().save(zam::packPicturePath(pack, 1), "BMP"));
    openWindow();
    // The chooser gives the pack folder, and opening it switches play to that set.
    window->setPackChooser([pack](QWidget *) { return pack; });
    action("menuopenpack")->trigger();
    click(QStringLiteral("△R"));
    pressMap(start);
    moveMap(road);
    ASSERT_TRUE(waitForTime(1));
    // A single run of the pack's stage, lost on the wall and closed with the game-over OK.
    ASSERT_TRUE(clickOnModal([this] { moveMap(wall); }, QStringLiteral("gameoverokbutton")));

    QDialog *stats = openStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(figure(stats, "statsattempts"), QStringLiteral("1"));
    EXPECT_EQ(figure(stats, "statsclears"), QStringLiteral("0"));
    EXPECT_EQ(figure(stats, "statsbest"), QStringLiteral("—"));
    closeWithOk(stats);

    const QString csv = dir.filePath(QStringLiteral("pack-runs.csv"));
    window->setCsvFileChooser([csv](QWidget *, const QString &) { return csv; });
    ASSERT_TRUE(clickOnModal([this] { action("menuexportcsv")->trigger(); }, QStringLiteral("OK")));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // The header, one row and the empty piece after the final newline.
    ASSERT_EQ(lines.size(), 3) << "a header and the pack's one run";
    // The pack's run is id 1, because its history is separate from the built-in one.
    EXPECT_TRUE(lines[1].startsWith("1,1,0,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(",wall,")) << lines[1].toStdString();
}

// Without its module, or with one that will not load, the window still opens with everything
// but the chart, and a line where the chart would be says so. The module is looked for once a
// game: one put in place afterwards is not picked up.
struct MissingChart {
    const char *name;
    // Makes what the case finds in `folder`; gives the folders to search and a part of the reason.
    std::function<std::pair<QStringList, QString>(const QString &folder, const QString &module)> place;
};

void PrintTo(const MissingChart &c, std::ostream *os) { *os << c.name; }

// TearDown also returns to the folder the process started in, because one case changes the current
// folder.
class MissingCharts : public StatsWindowTest, public ::testing::WithParamInterface<MissingChart> {
protected:
    void TearDown() override
    {
        StatsWindowTest::TearDown();
        QDir::setCurrent(startedIn);
    }
    // Taken when the fixture is built, before any case changes the current folder.
    const QString startedIn = QDir::currentPath();
};

TEST_P(MissingCharts, TheWindowSaysSoWhereTheChartWouldBeAndShowsTheRest)
{
    const QString folder = dir.filePath(QStringLiteral("modules"));
    const QString module = QDir(folder).filePath(builtModule.fileName());
    QString reason;
    // Each case sets up its own folders and gives the part of the tooltip it expects.
    std::tie(chartFolders, reason) = GetParam().place(folder, builtModule.filePath());
    writeHistory({clear(0, 1234), lost(1, wall), lost(2, wall)});
    openWindow();

    // Between the openings a working module is copied into place, and the second opening must
    // still show no chart, because the module is looked for only once a game.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening == 1 ? "first opening" : "opened again, the module in its place meanwhile");
        QDialog *stats = openStats();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(figure(stats, "statsattempts"), QStringLiteral("3"));
        EXPECT_EQ(figure(stats, "statsclears"), QStringLiteral("1"));
        EXPECT_EQ(figure(stats, "statsrate"), QStringLiteral("33.3%"));
        EXPECT_EQ(figure(stats, "statsbest"), QStringLiteral("12.34"));
        auto *table = stats->findChild<QTableWidget *>(QStringLiteral("statsbestlaps"));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 1);
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("12.34"));
        QWidget *heat = stats->findChild<QWidget *>(QStringLiteral("statsheatmap"));
        ASSERT_NE(heat, nullptr);
        EXPECT_TRUE(heat->isVisible());

        auto *missing = stats->findChild<QLabel *>(QStringLiteral("statsnochart"));
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->isVisible());
        EXPECT_EQ(missing->text(), QStringLiteral("グラフを表示できません。"));
        EXPECT_EQ(missing->geometry(), chartPlace(stats));
        EXPECT_TRUE(missing->toolTip().contains(reason)) << missing->toolTip().toStdString();
        EXPECT_EQ(stats->findChild<QChartView *>(), nullptr);
        closeWithOk(stats);

        // QFile::copy does not overwrite, so whatever the case left at the module's path is
        // removed first.
        QFile::remove(module);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(builtModule.filePath(), module));
    }
    // The copy put in place during the test is never loaded.
    EXPECT_FALSE(loaded(module));
}

INSTANTIATE_TEST_SUITE_P(, MissingCharts, ::testing::Values(
    MissingChart{"AnEmptyFolder", [](const QString &folder, const QString &) {
        QDir().mkpath(folder);
        // When nothing is found, the tooltip names the folder that was searched.
        return std::pair{QStringList{folder}, QDir::toNativeSeparators(folder)};
    }},
    MissingChart{"AFolderThatIsNotThere", [](const QString &folder, const QString &) {
        return std::pair{QStringList{folder}, QDir::toNativeSeparators(folder)};
    }},
    MissingChart{"AFileThatIsNoModule", [](const QString &folder, const QString &built) {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QFileInfo(built).fileName());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a module\n");
        // A file that is no module is named in the tooltip, followed by a line giving the reason.
        return std::pair{QStringList{folder}, QDir::toNativeSeparators(path) + QStringLiteral("\n理由：")};
    }},
    MissingChart{"AModuleCutShort", [](const QString &folder, const QString &built) {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QFileInfo(built).fileName());
        QFile whole(built);
        QFile cut(path);
        if (whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly))
            cut.write(whole.read(4096)); // its headers, the code missing
        return std::pair{QStringList{folder}, QDir::toNativeSeparators(path) + QStringLiteral("\n理由：ファイルが途中で切れています")};
    }},
    // Code is loaded only from where the game lives, never from wherever it was started.
    MissingChart{"OnlyInTheCurrentFolder", [](const QString &folder, const QString &built) {
        QDir().mkpath(folder);
        QFile::copy(built, QDir(folder).filePath(QFileInfo(built).fileName()));
        QDir::setCurrent(folder);
        // The empty entry, "." and "../modules" all lead to the current folder, which holds a real
        // copy of the module; it must not be found, and the tooltip says nothing was found.
        return std::pair{QStringList{QString(), QStringLiteral("."), QStringLiteral("../modules")},
                         QStringLiteral("が見つかりません")};
    }}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

struct FailingExport {
    const char *name;
    // The case gives the path the chooser hands to the export.
    std::function<QString(const QDir &)> place; // makes what stands in the way, gives the path
};

void PrintTo(const FailingExport &c, std::ostream *os) { *os << c.name; }

class FailingExports : public StatsWindowTest, public ::testing::WithParamInterface<FailingExport> {};

TEST_P(FailingExports, AreToldWithTheReasonAndLeaveNothingBehind)
{
    writeHistory({clear(0, 1234)});
    openWindow();
    const QDir out(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    const QString path = GetParam().place(out);
    // The listing includes hidden entries, so a hidden half-written file left by the export would
    // show up.
    const QStringList before = out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    window->setCsvFileChooser([path](QWidget *, const QString &) { return path; });

    QString details;
    QString said;
    // withNextModal hands the box that comes up to this lambda; an ASSERT in it returns only from
    // the lambda.
    ASSERT_TRUE(withNextModal([this] { action("menuexportcsv")->trigger(); }, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        said = box->text();
        details = box->detailedText();
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    }));
    EXPECT_EQ(said, QStringLiteral("履歴を書き出せませんでした。"));
    EXPECT_TRUE(details.startsWith(QDir::toNativeSeparators(path) + QStringLiteral("\n理由："))) << details.toStdString();
    // The 4 is the newline plus the three characters of the reason label, so the details must hold
    // something more: the reason itself.
    EXPECT_GT(details.size(), QDir::toNativeSeparators(path).size() + 4) << "a reason is given";
    EXPECT_EQ(out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before) << "nothing half-written";
}

INSTANTIATE_TEST_SUITE_P(, FailingExports, ::testing::Values(
    FailingExport{"AFolderInItsPlace", [](const QDir &out) {
        // A folder takes the file's place, so the export cannot write there.
        out.mkpath(QStringLiteral("runs.csv"));
        return out.filePath(QStringLiteral("runs.csv"));
    }},
    FailingExport{"AFileWhereItsFolderShouldBe", [](const QDir &out) {
        // An empty plain file stands where the export's folder should be.
        QFile file(out.filePath(QStringLiteral("notafolder")));
        (void)file.open(QIODevice::WriteOnly);
        return out.filePath(QStringLiteral("notafolder/runs.csv"));
    }},
    // Never opened: the export refuses it and it stays a FIFO, not a file of runs.
    FailingExport{"AFifoInItsPlace", [](const QDir &out) {
        const QString path = out.filePath(QStringLiteral("runs.csv"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
