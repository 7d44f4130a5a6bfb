// SPDX-License-Identifier: GPL-3.0-or-later
// What a tick and a stage switch cost the game inside its own process, on Qt's offscreen
// platform (the X server's share is the side-by-side harness's to measure):
// - a tick's lap time: the text set and the label repainted at once, drawn as a plain framed
//   label lays it out and as the game's number label draws it from looked-up glyphs;
// - a stage switch's picture: read, decoded and turned into the game's pixels, against the
//   same picture read ahead beforehand and handed out after a look at its file;
// - a trail wiped after a run: the fresh picture shown whole and the map repainted whole,
//   against the tiles the trail went through taken over and repainted alone.

#include "bench/windowbenchmarks.h"
#include "logic/datalocation.h"
#include "logic/stageset.h"
#include "play/filestagepictures.h"
#include "widgets/formkit.h"
#include "widgets/framedlabel.h"
#include "widgets/numberlabel.h"
#include "widgets/stagemap.h"

#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

void BM_LapTimeRepaint(benchmark::State &state)
{
    const bool fromGlyphs = state.range(0) == 1;
    QWidget window;
    window.resize(300, 100);
    std::unique_ptr<QLabel> label = fromGlyphs ? std::make_unique<zam::NumberLabel>(&window)
                                               : std::make_unique<zam::FramedLabel>(QString(), &window);
    label->setGeometry(136, 40, 137, 33);
    label->setFont(zam::gameFont(21.75));
    label->setAlignment(Qt::AlignCenter);
    zam::setForeground(label.get(), 0xFFFFFF);
    zam::setBackground(label.get(), 0x004040);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    int lap = 0;
    for (auto _ : state) {
        label->setText(QString::number(++lap));
        label->repaint();
    }
    state.SetLabel(fromGlyphs ? "number label" : "plain framed label");
}

// The real stage pictures, the folder the game is built with.
// (Made when first asked: the location's own names are set up with the program's statics.)
const zam::DataLocation &stageData()
{
    static const zam::DataLocation data = zam::DataLocation::portable(QStringLiteral(ZAM_OUTPUT_DIR));
    return data;
}

void BM_StagePictureOnSwitch(benchmark::State &state)
{
    const bool readAhead = state.range(0) == 1;
    const zam::StageSet stages = zam::StageSet::builtIn(stageData());
    std::optional<zam::FileStagePictures> kept(std::in_place, stages);
    // Back and forth over the stages, as a player steps through them; the first step is
    // stage 1, after stage 2 was shown.
    (void)kept->load(2);
    int stage = 1;
    int step = 1;
    for (auto _ : state) {
        // Nothing read ahead: a new source reads the file, as the game did before.
        if (!readAhead) {
            state.PauseTiming();
            kept.emplace(stages);
            state.ResumeTiming();
        }
        zam::FileStagePictures &pictures = *kept;
        if (readAhead) {
            state.PauseTiming();
            const bool ready = QTest::qWaitFor([&] { return pictures.readAhead(stage); }, 5'000);
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError("the next picture was never read ahead");
                break;
            }
        }
        auto loaded = pictures.load(stage);
        if (!std::holds_alternative<zam::StagePicture>(loaded)) {
            const auto &refusal = std::get<zam::StagePictureRefusal>(loaded);
            state.SkipWithError(qPrintable(refusal.where + QLatin1String(": ") + refusal.reason));
            break;
        }
        benchmark::DoNotOptimize(loaded);
        if (stage + step < 1 || stage + step > stages.stageCount())
            step = -step;
        stage += step;
    }
    state.SetLabel(readAhead ? "read ahead" : "read on the switch");
}

// Stage 1 with a trail across it: a one-pixel line over the whole width, stepping down a row
// every third pixel, as a run's trail wanders (600 pixels, about 150 of the 16-pixel tiles).
zam::StagePicture withTrail(zam::StagePicture picture)
{
    for (int x = 0; x < picture.width(); ++x)
        picture.paint({x, 100 + x / 3}, zam::colours::white);
    return picture;
}

void BM_TrailWipe(benchmark::State &state)
{
    const bool tilesOnly = state.range(0) == 1;
    const zam::StageSet stages = zam::StageSet::builtIn(stageData());
    zam::FileStagePictures pictures(stages);
    auto loaded = pictures.load(1);
    if (!std::holds_alternative<zam::StagePicture>(loaded)) {
        state.SkipWithError("stage 1 cannot be read");
        return;
    }
    const zam::StagePicture fresh = std::get<zam::StagePicture>(std::move(loaded));
    zam::StagePicture shown = withTrail(fresh);
    zam::StageMap map;
    map.showPicture(shown);
    map.show();
    if (!QTest::qWaitForWindowExposed(&map)) {
        state.SkipWithError("the map was never shown");
        return;
    }
    const qsizetype quarter = static_cast<qsizetype>(fresh.width()) * fresh.height() / 4;
    for (auto _ : state) {
        state.PauseTiming();
        shown = withTrail(fresh);
        map.showPicture(shown);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        if (tilesOnly) {
            for (const QRect &area : shown.changedAreas(fresh, quarter).value_or(std::vector<QRect>{})) {
                shown.copyArea(fresh, area);
                map.pictureChanged(area);
            }
        } else {
            shown = fresh;
            map.showPicture(shown);
        }
        // The queued repaint and the paint itself, into the offscreen window's surface.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    state.SetLabel(tilesOnly ? "the trail's tiles" : "the whole picture");
}

BENCHMARK(BM_LapTimeRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Each step waits for the read ahead (untimed): a fixed count keeps the wait short.
BENCHMARK(BM_StagePictureOnSwitch)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrailWipe)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return zam::bench::runWindowBenchmarks(argc, argv);
}
