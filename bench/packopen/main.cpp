// SPDX-License-Identifier: GPL-3.0-or-later
// How long opening a stage pack takes: ten pictures of a real one's size read and hashed for the
// pack's records folder, and, where pack.ini gives author times, each timed picture's own digest
// checked against the one its times name.

#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A 600 × 400 24-bit BMP is this long.
constexpr qsizetype pictureSize = 54 + 600 * 400 * 3;

// Argument: 1 when all ten stages have author times naming their pictures, 0 when none has.
void BM_OpenPack(benchmark::State &state)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/packopen-bench-XXXXXX"));
    zam::PackInfo info;
    for (int stage = 1; stage <= zam::slotsPerMode; ++stage) {
        QByteArray picture(pictureSize, char(0xC0));
        picture[0] = char(stage);
        QFile file(zam::packPicturePath(dir.path(), stage));
        if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size()) {
            state.SkipWithError("the pictures could not be written");
            return;
        }
        info.setAuthorTime(stage, zam::Mode::Normal, 1000);
        info.pictureDigests[stage] = zam::packPictureDigest(picture);
    }
    if (state.range(0) != 0 && !zam::writePackInfo(dir.path(), info).isNull()) {
        state.SkipWithError("pack.ini could not be written");
        return;
    }
    for (auto _ : state) {
        auto opened = zam::openStagePack(dir.path());
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_OpenPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
