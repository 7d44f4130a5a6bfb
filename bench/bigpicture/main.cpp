// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture larger than the map costs the game when its stage is shown. A few bytes of
// run-length coded BMP can say 5790 x 5790: decoded, that is a 134 MB picture the map could never
// show. The reader refuses it from its header; the second benchmark times the decoding it spares.

#include "tests/windows/claimedsizebmp.h"
#include "stages/picturefile/stagepicturefile.h"

#include <QBuffer>
#include <QImageReader>

#include <benchmark/benchmark.h>

namespace {

const QByteArray huge = rleBmpClaiming({5790, 5790});

void BM_ReadAHugePictureAsTheGameDoes(benchmark::State &state)
{
    for (auto _ : state) {
        auto read = zam::decodeStagePicture(huge, QStringLiteral("zam-st1.bmp"));
        benchmark::DoNotOptimize(read);
        if (!std::holds_alternative<zam::StagePictureRefusal>(read)) {
            state.SkipWithError("the picture was not refused");
            return;
        }
    }
}

void BM_DecodeAHugePictureWhole(benchmark::State &state)
{
    QImageReader::setAllocationLimit(0);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(huge);
        QImage picture = QImageReader(&buffer, "bmp").read().convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(picture);
        if (picture.width() != 5790) {
            state.SkipWithError("the picture did not decode");
            return;
        }
    }
}

BENCHMARK(BM_ReadAHugePictureAsTheGameDoes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeAHugePictureWhole)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
