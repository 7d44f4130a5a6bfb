// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/formkit.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace zam::bench {

// Runs the benchmarks the command line asks for inside an application set up as the game's:
// Qt's offscreen platform unless another is named, the game's fonts installed.
inline int runWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installGameFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zam::bench
