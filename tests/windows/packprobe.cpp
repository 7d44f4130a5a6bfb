// SPDX-License-Identifier: GPL-3.0-or-later
// zam-packprobe FOLDER: saves a new stage 1 into the pack in FOLDER the way パックに保存… does,
// in a process of its own, so that tests can kill it between its renames (strace). Prints
// "saved", or "failed" and the reason; exits 0 when the save went through.
#include "tests/windows/packprobe.h"
#include "courseeditor/stagetopack.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: zam-packprobe FOLDER\n", stderr);
        return 2;
    }
    const auto failure = zam::saveStageToPack(QString::fromLocal8Bit(argv[1]), 1, packProbeStage());
    if (failure)
        std::printf("failed %s\n", qPrintable(failure->reason));
    else
        std::printf("saved\n");
    return failure ? 1 : 0;
}
