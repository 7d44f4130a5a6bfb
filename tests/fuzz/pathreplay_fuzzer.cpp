// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any bytes as a run's path text must be read and replayed by their rules.
#include "tests/fuzz/pathreplay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList faults = zam::fuzz::pathReplayFaults(input);
    if (faults.isEmpty())
        return 0;
    std::fprintf(stderr, "input %s\n", input.toPercentEncoding(" ;-").constData());
    for (const QString &fault : faults)
        std::fprintf(stderr, "fault: %s\n", qPrintable(fault));
    std::abort(); // libFuzzer keeps the input as crash-<hash>
}
