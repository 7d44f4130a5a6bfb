// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/memory/comparison.h"

#include "bench/memory/residentmemory.h"
#include "bench/memory/runplan.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdlib>

namespace zam::bench {
namespace {

// This is only printed beside the ratio as the goal: compare() returns 0 whether the ratio meets
// it or not.
constexpr double targetRatio = 1.3;

// The lines a measuring process printed, by their first word.
using Lines = QMap<QString, QStringList>;

// Runs this same program again with the given arguments and waits with no time limit. A child that
// fails to start, crashes or exits non-zero throws PlayFailure. Its standard error goes straight
// to this process's.
Lines runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw PlayFailure(QStringLiteral("measuring %1 failed").arg(arguments.join(u' ')));
    Lines lines;
    // Each output line is keyed by its first word, and empty lines are skipped.
    for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList words = line.split(u' ');
        const QString key = words.takeFirst();
        // Every map line is kept, joined back into one string, in printed order. Any other key
        // keeps only the words of its last line, because insert replaces.
        if (key == QStringLiteral("map"))
            lines[key] << words.join(u' ');
        else
            lines.insert(key, words);
    }
    // These five are the keys compare() reads, so a child that leaves one out is a failure rather
    // than a row of zeros.
    for (const char *key : {"platform", "window", "origin", "start", "after"})
        if (!lines.contains(QLatin1String(key)))
            throw PlayFailure(QStringLiteral("measuring %1 printed no %2").arg(arguments.join(u' '), QLatin1String(key)));
    return lines;
}

ResidentMemory memoryFrom(const QStringList &words)
{
    // The six words fill ResidentMemory's members in declaration order; a missing or non-numeric
    // word becomes 0.
    return {words.value(0).toLongLong(), words.value(1).toLongLong(), words.value(2).toLongLong(),
            words.value(3).toLongLong(), words.value(4).toLongLong(), words.value(5).toLongLong()};
}

QString mib(qint64 kb)
{
    // Converts KiB to MiB with one decimal: 1536 gives 1.5.
    return QString::number(static_cast<double>(kb) / 1024.0, 'f', 1);
}

QString row(const QString &name, const ResidentMemory &start, const ResidentMemory &after)
{
    // The growth carries its own sign ahead of the size of the change: a start of 102400 KiB and
    // an after of 104448 KiB give +2.0, and no change prints +0.0.
    return QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 / %8 |\n")
        .arg(name, mib(start.totalKb), mib(after.totalKb),
             (after.totalKb >= start.totalKb ? QStringLiteral("+") : QStringLiteral("-"))
                 + mib(std::abs(after.totalKb - start.totalKb)),
             mib(after.anonKb), mib(after.fileKb + after.shmemKb), mib(after.mallocInUseKb),
             mib(after.mallocFreeKb));
}

// Each map line holds the after-play KiB, the start KiB, then the mapping's name. Only the first
// count lines are shown, in the order the child printed them, or fewer if it printed fewer.
void printMappings(QTextStream &out, const QString &window, const QStringList &maps, int count)
{
    out << QStringLiteral("\nlargest mappings of the %1, MiB after play (at start):\n").arg(window);
    for (const QString &map : maps.mid(0, count)) {
        const QStringList words = map.split(u' ');
        out << QStringLiteral("  %1 (%2)  %3\n")
                   .arg(mib(words.value(0).toLongLong()), 6)
                   .arg(mib(words.value(1).toLongLong()), 5)
                   .arg(words.mid(2).join(u' '));
    }
}

} // namespace

int compare(const QString &stageFolder, int runs, int mappings)
{
    QTemporaryDir planFolder;
    const QString planPath = planFolder.filePath(QStringLiteral("runs.txt"));
    // Both children replay the same plan file, so the two windows get the same runs.
    writePlanFile(planPath, planRuns(stageFolder, runs));
    const QStringList common{QStringLiteral("--stages"), stageFolder, QStringLiteral("--plan"), planPath};
    const Lines game = runChild(QStringList{QStringLiteral("--only"), QStringLiteral("game")} + common);
    // The game is measured first because the bare window copies its size and origin: window words
    // 800 600 become 800x600, and origin 12 34 becomes 12,34.
    const Lines bare = runChild(QStringList{QStringLiteral("--only"), QStringLiteral("bare"),
                                            QStringLiteral("--size"), game[QStringLiteral("window")].join(u'x'),
                                            QStringLiteral("--origin"), game[QStringLiteral("origin")].join(u',')}
                                + common);
    const ResidentMemory gameStart = memoryFrom(game[QStringLiteral("start")]);
    const ResidentMemory gameAfter = memoryFrom(game[QStringLiteral("after")]);
    const ResidentMemory bareStart = memoryFrom(bare[QStringLiteral("start")]);
    const ResidentMemory bareAfter = memoryFrom(bare[QStringLiteral("after")]);

    QTextStream out(stdout);
    out << QStringLiteral("platform %1, window %2 x %3, %4 runs, resident memory in MiB (VmRSS)\n\n")
               .arg(game[QStringLiteral("platform")].value(0), game[QStringLiteral("window")].value(0),
                    game[QStringLiteral("window")].value(1))
               .arg(runs);
    out << "| window | shown | after play | growth | after: anonymous | after: files, shared | after: malloc in use / kept free |\n"
        << "| --- | --- | --- | --- | --- | --- | --- |\n"
        << row(QStringLiteral("game (zam::MainWindow)"), gameStart, gameAfter)
        << row(QStringLiteral("bare QWidget + QImage trail"), bareStart, bareAfter);
    // Compares after-play totals only: 130 MiB against 100 MiB gives 1.30, just within the target.
    const double ratio = static_cast<double>(gameAfter.totalKb) / static_cast<double>(bareAfter.totalKb);
    out << QStringLiteral("\ngame / bare after play: %1 (target <= %2)\n").arg(ratio, 0, 'f', 2).arg(targetRatio, 0, 'f', 2);
    if (mappings > 0) {
        printMappings(out, QStringLiteral("game"), game.value(QStringLiteral("map")), mappings);
        printMappings(out, QStringLiteral("bare window"), bare.value(QStringLiteral("map")), mappings);
    }
    return 0;
}

} // namespace zam::bench
