// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own share of a start, inside its process on Qt's offscreen platform: the main window
// built (its controls, menus and icon), the game loaded (records, ghosts, the title picture
// decoded) and the window shown. Dynamic loading and the X server's share are the side-by-side
// harness's to measure. The first start of the process pays for the fonts too; the figure is
// the median over many.

#include "bench/windowbenchmarks.h"
#include "logic/datalocation.h"
#include "windows/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

// A portable game of its own: the real stage pictures, no records yet.
std::optional<zam::DataLocation> gameFolder(const QTemporaryDir &dir)
{
    const zam::DataLocation data = zam::DataLocation::portable(dir.path());
    if (!QDir().mkpath(data.recordFolder()))
        return std::nullopt;
    for (int stage = 1; stage <= ZAM_STAGE_COUNT; ++stage) {
        const QString from = QStringLiteral("%1/zam-data/zam-st%2.bmp").arg(QStringLiteral(ZAM_OUTPUT_DIR)).arg(stage);
        if (!QFile::copy(from, data.stagePicturePath(stage)))
            return std::nullopt;
    }
    return data;
}

void BM_WindowBuiltAndShown(benchmark::State &state)
{
    const QTemporaryDir dir;
    const std::optional<zam::DataLocation> data = dir.isValid() ? gameFolder(dir) : std::nullopt;
    if (!data) {
        state.SkipWithError("no game folder of its own");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<zam::MainWindow>(*data);
        window->start();
        const bool shown = QTest::qWaitForWindowExposed(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the window was never shown");
            break;
        }
    }
}

BENCHMARK(BM_WindowBuiltAndShown)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The window reads and keeps the player's settings: these are a folder of their own.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    return zam::bench::runWindowBenchmarks(argc, argv);
}
