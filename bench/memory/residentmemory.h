// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace zam::bench {

// The process's resident memory as the kernel counts it (/proc/self/status), in KiB: the total
// and its parts, so a growth can be told apart as heap (anonymous) or mapped files (fonts,
// libraries).
struct ResidentMemory {
    qint64 totalKb = 0;
    qint64 anonKb = 0;
    qint64 fileKb = 0;
    qint64 shmemKb = 0;
    // From the C library's allocator: what the program holds, and what it freed but the
    // allocator keeps for reuse instead of handing back to the system.
    qint64 mallocInUseKb = 0;
    qint64 mallocFreeKb = 0;
};

ResidentMemory residentMemory();

struct Mapping {
    QString name; // the file, or [heap], [anon] for memory that belongs to no file
    qint64 residentKb = 0;
};

// The `count` mappings holding the most resident memory (/proc/self/smaps), the parts of one
// file or of all anonymous memory added together, largest first.
std::vector<Mapping> largestMappings(int count);

} // namespace zam::bench
