// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any bytes as the body of a run sent to the board are refused with a field or
// taken with every field in range (tests/fuzz/runbodycheck.h).
#include "tests/fuzz/roundtrip.h"
#include "tests/fuzz/runbodycheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList faults = zam::fuzz::runBodyFaults(input);
    if (faults.isEmpty())
        return 0;
    std::fprintf(stderr, "input %s\n", qPrintable(zam::fuzz::escaped(input)));
    for (const QString &fault : faults)
        std::fprintf(stderr, "fault: %s\n", qPrintable(fault));
    std::abort(); // libFuzzer keeps the input as crash-<hash>
}
