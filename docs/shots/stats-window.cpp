// SPDX-License-Identifier: GPL-3.0-or-later
// zam-stats-shot STAGE.BMP PNG: draws the 成績 window for the README, over a history of a few
// weeks' play on that stage: laps that get better with the odd bad day, and lost runs that end
// on a few hard places of the course. Run on Qt's offscreen platform.

#include "logic/history/runhistory.h"
#include "logic/history/stagestats.h"
#include "widgets/formkit.h"
#include "windows/statswindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Wall pixels that touch the road: where a run that slips ends.
std::vector<QPoint> roadEdges(const QImage &picture)
{
    auto isRoad = [&picture](int x, int y) {
        return picture.rect().contains(x, y) && (picture.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0;
    };
    std::vector<QPoint> edges;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == 0
                && (isRoad(x - 1, y) || isRoad(x + 1, y) || isRoad(x, y - 1) || isRoad(x, y + 1)))
                edges.emplace_back(x, y);
    return edges;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: zam-stats-shot STAGE.BMP PNG\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zam::installGameFonts();

    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const std::vector<QPoint> edges = roadEdges(picture);
    QTemporaryDir dir;
    if (picture.isNull() || edges.empty() || !dir.isValid())
        return 1;

    QRandomGenerator random(20261213);
    const std::vector<QPoint> hardPlaces{edges[edges.size() / 5], edges[edges.size() * 11 / 20], edges[edges.size() * 4 / 5]};
    zam::RunHistory history(dir.filePath(QStringLiteral("history.sqlite")));
    QDateTime played(QDate(2026, 11, 20), QTime(19, 5), Qt::LocalTime);
    for (int attempt = 0; attempt < 64; ++attempt) {
        played = played.addSecs(attempt % 6 == 5 ? 86400 * 2 + 3600 : 95 + random.bounded(240));
        zam::RunEnding run{3, zam::Mode::Normal, played.toUTC(), zam::RunEnding::How::Clear, 0, std::nullopt, {}};
        const bool cleared = random.bounded(100) < 25 + attempt;
        if (cleared) {
            // From about 24 s down towards 14 s, never quite the same twice.
            const double seconds = 14.0 + 10.0 * std::exp(-attempt / 22.0) + random.bounded(2.6);
            run.lap = static_cast<zam::LapTime>(seconds * 100);
            run.at = QPoint(540, 120);
        } else {
            const QPoint place = hardPlaces[static_cast<std::size_t>(random.bounded(100) < 55 ? 1 : random.bounded(3))];
            // The nearest edge pixel to a point a little off the hard place.
            const QPoint aim = place + QPoint(random.bounded(-14, 15), random.bounded(-14, 15));
            QPoint end = place;
            for (const QPoint edge : edges)
                if ((edge - aim).manhattanLength() < (end - aim).manhattanLength())
                    end = edge;
            run.how = zam::RunEnding::How::Wall;
            run.lap = random.bounded(200, 1400);
            run.at = end;
        }
        history.runEnded(run);
    }
    // The chart's module from the build folder, beside the game.
    zam::StatsWindow window(1.0, {QStringLiteral(ZAM_CHART_MODULE_BUILD_DIR)});
    window.showStats(QStringLiteral("ステージ3　ノーマル"), picture, history, 3, zam::Mode::Normal);
    // The figures come from a thread of the window's own.
    const auto *attempts = window.findChild<QLabel *>(QStringLiteral("statsattempts"));
    if (!attempts || !QTest::qWaitFor([attempts] { return !attempts->text().isEmpty(); }, 30'000)) {
        std::fputs("zam-stats-shot: the figures did not come\n", stderr);
        return 1;
    }
    if (!window.findChild<QWidget *>(QStringLiteral("statschart"))) {
        std::fputs("zam-stats-shot: the chart's module did not load\n", stderr);
        return 1;
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
