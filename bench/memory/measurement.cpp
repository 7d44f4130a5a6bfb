// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/memory/measurement.h"

#include "bench/memory/gameplayer.h"
#include "bench/memory/residentmemory.h"
#include "bench/memory/trailwindow.h"

#include "widgets/formkit.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zam::bench {
namespace {

// A window nobody closes would hold the measurement in its event loop for ever.
constexpr int giveUpAfterMs = 10 * 60 * 1000;

// Arms a one-shot timer on the application; it can fire only while an event loop runs, and then
// ends the process with code 1.
void startWatchdog()
{
    QTimer::singleShot(giveUpAfterMs, qApp, [] {
        std::fputs("memoryuse: no end after ten minutes; a window was left open?\n", stderr);
        // std::_Exit runs no destructors or exit handlers, so a window stuck open cannot hold up
        // the end.
        std::_Exit(1);
    });
}

// Lets deferred deletions and pending paints finish before a reading.
void settle()
{
    // Deletions are sent before and after the 300 ms wait, whose event loop lets paints and timers
    // run; what they post for deletion is freed by the second call rather than counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The word order must match what the comparing process reads: key, total, anonymous, file, shared,
// malloc in use, malloc free.
QString memoryLine(const QString &key, const ResidentMemory &m)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
        .arg(key)
        .arg(m.totalKb)
        .arg(m.anonKb)
        .arg(m.fileKb)
        .arg(m.shmemKb)
        .arg(m.mallocInUseKb)
        .arg(m.mallocFreeKb);
}

// All mappings are kept at start, so that each name among the top ones after play finds its
// earlier size.
struct Reading {
    ResidentMemory start;
    ResidentMemory after;
    std::vector<Mapping> startMappings;
    std::vector<Mapping> afterMappings;
};

constexpr int mappingsReported = 60;

void report(const QString &platform, QSize size, QPoint origin, const Reading &r)
{
    QTextStream out(stdout);
    out << "platform " << platform << '\n'
        << "window " << size.width() << ' ' << size.height() << '\n'
        << "origin " << origin.x() << ' ' << origin.y() << '\n'
        << memoryLine(QStringLiteral("start"), r.start) << memoryLine(QStringLiteral("after"), r.after);
    // "map <KiB after> <KiB at start> <name>"
    for (const Mapping &m : r.afterMappings) {
        // A mapping absent at start, such as a file opened during play, prints 0 there. Each list
        // holds a name once, since largestMappings sums the parts of one name.
        qint64 atStart = 0;
        for (const Mapping &s : r.startMappings)
            if (s.name == m.name)
                atStart = s.residentKb;
        out << "map " << m.residentKb << ' ' << atStart << ' ' << m.name << '\n';
    }
}

template<typename Play>
Reading measure(const std::vector<PlannedRun> &plan, Play play)
{
    settle();
    Reading r;
    r.start = residentMemory();
    r.startMappings = largestMappings(std::numeric_limits<int>::max());
    for (const auto &run : plan)
        play(run);
    settle();
    r.after = residentMemory();
    r.afterMappings = largestMappings(mappingsReported);
    return r;
}

// For a heap profiler: ends the process the moment the reading is taken, so that what the
// window held then is listed as never freed.
void endWithoutTeardown()
{
    // std::_Exit does not flush stdio, and the report may still sit in stdout's buffer.
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int measureGame(const QString &stageFolder, const QString &planPath, bool teardown)
{
    installGameFonts();
    startWatchdog();
    const auto plan = readPlanFile(planPath);
    GamePlayer player(stageFolder);
    player.show();
    const Reading r = measure(plan, [&player](const PlannedRun &run) { player.play(run); });
    report(QGuiApplication::platformName(), player.windowSize(), player.pictureOrigin(), r);
    if (!teardown) {
        // The temporary folder would stay behind, as _Exit runs no destructors.
        player.removeDataFolder();
        endWithoutTeardown();
    }
    return 0;
}

int measureBare(const QString &planPath, QSize size, QPoint origin, bool teardown)
{
    startWatchdog();
    const auto plan = readPlanFile(planPath);
    TrailWindow window(size, origin);
    window.show();
    // GamePlayer::show waits for exposure itself; here it is done by hand. A window that is never
    // exposed becomes a PlayFailure, which main turns into exit code 1.
    if (!QTest::qWaitForWindowExposed(&window))
        throw PlayFailure(QStringLiteral("the bare window was never exposed"));
    const Reading r = measure(plan, [&window](const PlannedRun &run) { window.play(run); });
    report(QGuiApplication::platformName(), size, origin, r);
    if (!teardown)
        endWithoutTeardown();
    return 0;
}

} // namespace zam::bench
