// SPDX-License-Identifier: GPL-3.0-or-later
// How long the game takes to judge one pointer move during a run, for the longest move there
// is: a jump across the whole 600-pixel picture, every pixel on the way looked at. A 1000 Hz
// mouse sends a sample every millisecond; the move must cost far less than that.
//
// Two ways: the game alone on its picture in memory, and the same move arriving as a mouse
// event at the real main window's map, through the window to the game and back to the map as
// one changed pixel. The repaint itself is left out: Qt gathers it for the next frame.

#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/datalocation.h"
#include "logic/game.h"
#include "logic/gameview.h"
#include "logic/ghost.h"
#include "windows/mainwindow.h"
#include "widgets/stagemap.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using zam::Colour;

constexpr QPoint corner{0, 0};
constexpr QPoint farCorner{599, 399};

// All road, the start in the top-left corner and the goal in the top-right, off the moves' way.
zam::StagePicture openRoad()
{
    zam::StagePicture picture(600, 400, zam::colours::lightGrey);
    picture.paint(corner, zam::colours::blue);
    picture.paint({599, 0}, zam::colours::red);
    return picture;
}

class OpenRoad : public zam::StagePictureSource {
public:
    std::variant<zam::StagePicture, zam::StagePictureRefusal> load(int) override { return openRoad(); }
};

// No window at all: only the judging is measured.
class NoWindow : public zam::GameView {
public:
    void showPicture(const zam::StagePicture &) override {}
    void pictureChanged(QRect) override {}
    void showGhost(std::optional<QPoint>) override {}
    void setTickInterval(int) override {}
    void setStatusBanner(const QString &, Colour) override {}
    void showLapTime(zam::LapTime) override {}
    void showRunEnd(zam::RunEnd) override {}
    void showScreen(const zam::ScreenContent &) override {}
    void showNameEntry() override {}
    void hideNameEntry() override {}
    void showMessage(const QString &, const QString & = {}) override {}
};

void BM_LongestMoveInMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    NoWindow view;
    OpenRoad pictures;
    const zam::DataLocation location = zam::DataLocation::portable(dir.path());
    zam::Game game(view, pictures, location);
    game.load();
    game.nextStage();
    game.pressOnMap(corner);
    bool across = true;
    for (auto _ : state) {
        game.moveOnMap(across ? farCorner : corner);
        across = !across;
    }
    if (!game.state().running)
        state.SkipWithError("the run ended: the moves were not judged in full");
    state.SetLabel("599 pixels walked per move");
}

void sendMouse(QWidget *map, QEvent::Type type, QPoint picturePoint)
{
    const QPointF at = picturePoint + QPoint(zam::StageMap::border, zam::StageMap::border);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, map->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(map, &event);
}

// A best lap on stage 1 whose ghost crosses the picture, so that the run races it.
bool writeRecordWithGhost(const zam::DataLocation &data)
{
    zam::RecordTable records = zam::RecordTable::fresh();
    records.besttimes[1] = 600;
    records.bestnames[1] = QStringLiteral("GST");
    records.besttimes[zam::checkValueSlot] = zam::checkValue(records);
    zam::Ghost ghost{600, QStringLiteral("GST"), {}};
    for (int tick = 0; tick <= 600; ++tick)
        ghost.path.push_back({tick, QPoint(tick % 600, (tick * 2) % 400)});
    return zam::saveBestLapFile(data.recordFilePath(), records)
           && zam::saveFileAtomically(data.ghostFilePath(1), zam::formatGhostFile(1, ghost));
}

void longestMovesThroughTheWindow(benchmark::State &state, bool withGhost)
{
    QTemporaryDir dir;
    const zam::DataLocation data = zam::DataLocation::portable(dir.path());
    QDir().mkpath(data.recordFolder());
    if (withGhost && !writeRecordWithGhost(data)) {
        state.SkipWithError("could not write the record and its ghost");
        return;
    }
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    picture.setPixelColor(corner, QColor(0, 0, 0xFF));
    picture.setPixelColor(599, 0, QColor(0xFF, 0, 0)); // a goal, off the moves' way, or no run starts
    if (!picture.save(data.stagePicturePath(1), "BMP")) {
        state.SkipWithError("could not write the stage picture");
        return;
    }

    zam::MainWindow window(data);
    window.start();
    window.findChild<QPushButton *>(QStringLiteral("△R"))->click();
    QWidget *map = window.findChild<zam::StageMap *>(QStringLiteral("stagemap"));
    sendMouse(map, QEvent::MouseButtonPress, corner);
    sendMouse(map, QEvent::MouseButtonRelease, corner);
    bool across = true;
    for (auto _ : state) {
        sendMouse(map, QEvent::MouseMove, across ? farCorner : corner);
        across = !across;
    }
    if (window.findChild<QWidget *>(QStringLiteral("状態"))->property("text").toString().isEmpty())
        state.SkipWithError("the run ended: the moves were not judged in full");
    if (withGhost && !window.findChild<zam::StageMap *>(QStringLiteral("stagemap"))->ghost())
        state.SkipWithError("no ghost was raced");
    state.SetLabel("599 pixels walked per move");
}

void BM_LongestMoveThroughTheWindow(benchmark::State &state) { longestMovesThroughTheWindow(state, false); }
void BM_LongestMoveThroughTheWindowWithAGhost(benchmark::State &state) { longestMovesThroughTheWindow(state, true); }

BENCHMARK(BM_LongestMoveInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongestMoveThroughTheWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongestMoveThroughTheWindowWithAGhost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
