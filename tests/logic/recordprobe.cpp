// SPDX-License-Identifier: GPL-3.0-or-later
// zam-recordprobe read|save PATH: reads or saves the record file the way the game does, in a
// process of its own, so that tests can run it under fault injection (strace) or resource limits.
// Prints what happened on one line; exits 0 when the read or save went through.
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"

#include <cstdio>
#include <cstring>

namespace {

const char *stateName(zam::BestLapRead::State state)
{
    switch (state) {
    case zam::BestLapRead::State::Missing: return "missing";
    case zam::BestLapRead::State::Readable: return "readable";
    case zam::BestLapRead::State::Damaged: return "damaged";
    case zam::BestLapRead::State::Unreadable: return "unreadable";
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: zam-recordprobe read|save PATH\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "read") == 0) {
        const zam::BestLapRead read = zam::readBestLapFile(path);
        std::printf("%s %s\n", stateName(read.state), qPrintable(read.reason));
        return read.state == zam::BestLapRead::State::Readable ? 0 : 1;
    }
    zam::RecordTable table = zam::RecordTable::fresh();
    table.besttimes[1] = 4321;
    table.bestnames[1] = QStringLiteral("NEW");
    table.besttimes[zam::checkValueSlot] = zam::checkValue(table);
    const zam::SaveOutcome saved = zam::saveBestLapFile(path, table);
    std::printf("%s %s\n", saved ? "saved" : "failed", qPrintable(saved.failure));
    return saved ? 0 : 1;
}
