// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/memory/residentmemory.h"

#include <QFile>
#include <QList>
#include <QMap>

#include <algorithm>

#include <malloc.h>

namespace zam::bench {
namespace {

// "VmRSS:     40448 kB" -> 40448
qint64 kilobytes(const QByteArray &line)
{
    // simplified() folds the spaces, so the number is the second word; no second word, or a word
    // that is not a number, gives 0.
    const QList<QByteArray> words = line.simplified().split(' ');
    return words.size() >= 2 ? words[1].toLongLong() : 0;
}

} // namespace

ResidentMemory residentMemory()
{
    ResidentMemory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    // Where /proc cannot be read every field stays 0, the allocator's two as well.
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    // The file is generated as it is read: one read for a consistent snapshot.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmRSS:"))
            memory.totalKb = kilobytes(line);
        else if (line.startsWith("RssAnon:"))
            memory.anonKb = kilobytes(line);
        else if (line.startsWith("RssFile:"))
            memory.fileKb = kilobytes(line);
        else if (line.startsWith("RssShmem:"))
            memory.shmemKb = kilobytes(line);
    }
    // These are glibc's counters. In use adds heap-arena blocks (uordblks) to blocks mapped on
    // their own (hblkhd), and free is fordblks. Bytes are cut to whole KiB, so 1500 gives 1.
    const struct mallinfo2 heap = mallinfo2();
    memory.mallocInUseKb = static_cast<qint64>((heap.uordblks + heap.hblkhd) / 1024);
    memory.mallocFreeKb = static_cast<qint64>(heap.fordblks / 1024);
    return memory;
}

std::vector<Mapping> largestMappings(int count)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, qint64> byName;
    QString current;
    // Each Rss line goes to the mapping whose header came last, so all parts of one file, or all
    // anonymous mappings as [anon], sum into one entry.
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            byName[current] += kilobytes(line);
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]"; its fields are
        // "Name:   value" lines.
        const QList<QByteArray> words = line.simplified().split(' ');
        // Field lines like "VmFlags: rd wr mr mw" may have five words, but their first ends in
        // ':'; a header's first word is an address range with '-'.
        if (words.size() < 5 || !words[0].contains('-') || words[0].endsWith(':'))
            continue;
        current = words.size() >= 6 ? QString::fromUtf8(words[5]) : QStringLiteral("[anon]");
    }
    std::vector<Mapping> mappings;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        mappings.push_back({it.key(), it.value()});
    // Largest first, ties in no fixed order.
    std::sort(mappings.begin(), mappings.end(),
              [](const Mapping &a, const Mapping &b) { return a.residentKb > b.residentKb; });
    if (mappings.size() > static_cast<std::size_t>(count))
        mappings.resize(static_cast<std::size_t>(count));
    return mappings;
}

} // namespace zam::bench
