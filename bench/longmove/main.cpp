// How long the game takes to judge one pointer move during a run, for the longest move there
// is: a jump across the whole 600-pixel picture, every pixel on the way looked at. A 1000 Hz
// mouse sends a sample every millisecond; the move must cost far less than that.

#include "game.h"
#include "gameview.h"
#include "stagemap.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using zam::Colour;

// Everything but the picture is a no-op: only the judging is measured.
class PictureOnlyView : public zam::GameView {
public:
    void setTickInterval(int) override {}
    void setStatusBanner(const QString &, Colour) override {}
    void showLapTime(zam::LapTime) override {}
    void showRunEnd(zam::RunEnd) override {}
    void showScreen(const zam::ScreenContent &) override {}
    void showNameEntry() override {}
    void hideNameEntry() override {}
    QString nameEntryText() const override { return {}; }
    void showMessage(const QString &) override {}
};

// The picture as a plain array.
class MemoryView : public PictureOnlyView {
public:
    MemoryView() : pixels_(600 * 400, zam::colours::lightGrey) { pixels_[0] = zam::colours::blue; }
    Colour pixelAt(QPoint p) const override
    {
        if (p.x() < 0 || p.y() < 0 || p.x() >= 600 || p.y() >= 400)
            return zam::colours::black;
        return pixels_[static_cast<size_t>(p.y() * 600 + p.x())];
    }
    void paintPixel(QPoint p, Colour c) override { pixels_[static_cast<size_t>(p.y() * 600 + p.x())] = c; }

private:
    std::vector<Colour> pixels_;
};

// The picture in the game's own map widget, as the window reads and paints it.
class StageMapView : public PictureOnlyView {
public:
    StageMapView()
    {
        QImage picture(600, 400, QImage::Format_RGB888);
        picture.fill(QColor(0xC0, 0xC0, 0xC0));
        picture.setPixelColor(0, 0, QColor(0, 0, 0xFF));
        map_.setPicture(picture);
    }
    Colour pixelAt(QPoint p) const override { return map_.pixelAt(p); }
    void paintPixel(QPoint p, Colour c) override { map_.paintPixel(p, c); }

private:
    zam::StageMap map_;
};

template<typename View>
void longestMoves(benchmark::State &state)
{
    QTemporaryDir dir;
    View view;
    zam::Game game(view, zam::DataLocation::portable(dir.path()));
    game.load();
    game.pressOnMap({0, 0});
    bool across = true;
    for (auto _ : state) {
        game.moveOnMap(across ? QPoint(599, 399) : QPoint(0, 0));
        across = !across;
    }
    if (game.state().playflag != 1)
        state.SkipWithError("the run ended: the moves were not judged in full");
    state.SetLabel("599 pixels walked per move");
}

void BM_LongestMoveInMemory(benchmark::State &state) { longestMoves<MemoryView>(state); }
void BM_LongestMoveOnStageMap(benchmark::State &state) { longestMoves<StageMapView>(state); }

BENCHMARK(BM_LongestMoveInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongestMoveOnStageMap)->Unit(benchmark::kMicrosecond);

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
