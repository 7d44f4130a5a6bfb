// SPDX-License-Identifier: GPL-3.0-or-later
// What a tick and a stage switch cost the game inside its own process, on Qt's offscreen
// platform (the X server's share is the side-by-side harness's to measure):
// - a tick's lap time: the text set and the label repainted at once, drawn as a plain framed
//   label lays it out and as the game's number label draws it from looked-up glyphs;
// - a stage switch's picture: read, decoded and turned into the game's pixels, against the
//   same picture read ahead beforehand and handed out after a look at its file.

#include "bench/windowbenchmarks.h"
#include "logic/datalocation.h"
#include "logic/stageset.h"
#include "windows/filestagepictures.h"
#include "windows/formkit.h"
#include "windows/framedlabel.h"
#include "windows/numberlabel.h"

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
    const zam::StageSet stages = zam::StageSet::original(stageData());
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

BENCHMARK(BM_LapTimeRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Each step waits for the read ahead (untimed): a fixed count keeps the wait short.
BENCHMARK(BM_StagePictureOnSwitch)->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return zam::bench::runWindowBenchmarks(argc, argv);
}
