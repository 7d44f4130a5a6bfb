// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the game's tick clock for a while and reports how many ticks it gave per real second
// against the 100 a 10 ms clock should give, and the longest wait between two ticks.
#include "bench/clockrate/busycores.h"
#include "bench/clockrate/tickrecorder.h"

#include "play/tickclock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <optional>

namespace {

// The tick period in ms. The ideals printed below follow from it: 1000 / 10 = 100 ticks a second,
// and one tick per 10,000,000 ns.
constexpr int tickMs = 10;
// With --moves the interval is set again every 2 ms, about five times within each 10 ms tick
// period.
constexpr int moveEveryMs = 2;
constexpr int busyThreads = 2;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Measures how steadily the game's tick clock counts."));
    parser.addHelpOption();
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("How long to run (default 30)."),
                                           QStringLiteral("N"), QStringLiteral("30"));
    const QCommandLineOption busyOption(QStringLiteral("busy"),
                                        QStringLiteral("Keep two threads spinning all the while."));
    const QCommandLineOption movesOption(
        QStringLiteral("moves"),
        QStringLiteral("Set the interval again every 2 ms, as pointer moves do in the game."));
    parser.addOptions({secondsOption, busyOption, movesOption});
    parser.process(app);

    // A missing, non-numeric, zero or negative --seconds value ends the program with exit code 2
    // before any thread or clock starts.
    bool secondsOk = false;
    const int seconds = parser.value(secondsOption).toInt(&secondsOk);
    if (!secondsOk || seconds <= 0) {
        QTextStream(stderr) << "--seconds needs a whole number above 0\n";
        return 2;
    }

    // Empty unless --busy, so the spinning threads exist only then. reset() below stops and joins
    // them, as std::jthread does when it is destroyed.
    std::optional<zam::bench::BusyCores> busy;
    if (parser.isSet(busyOption))
        busy.emplace(busyThreads);

    zam::TickClock clock;
    zam::bench::TickRecorder recorder;
    QObject::connect(&clock, &zam::TickClock::tick, &app, [&recorder] { recorder.tick(); });

    QTimer mover;
    mover.setTimerType(Qt::PreciseTimer);
    qint64 resets = 0;
    QObject::connect(&mover, &QTimer::timeout, &app, [&clock, &resets] {
        clock.setInterval(tickMs);
        ++resets;
    });

    qint64 elapsedNs = 0;
    // The elapsed time is read before the clock is stopped, so the per-second figures divide the
    // ticks by the span from recorder.start() to this moment.
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &app, [&] {
        elapsedNs = recorder.elapsedNs();
        clock.setInterval(0);
        QCoreApplication::quit();
    });
    // The recorder is started before the clock is, so the first tick's gap is measured from this
    // point.
    recorder.start();
    clock.setInterval(tickMs);
    if (parser.isSet(movesOption))
        mover.start(moveEveryMs);
    QCoreApplication::exec();
    busy.reset();

    const double realSeconds = static_cast<double>(elapsedNs) / 1e9;
    const double perSecond = static_cast<double>(recorder.ticks()) / realSeconds;
    QTextStream out(stdout);
    out << QStringLiteral("clock:        %1 ms interval%2%3\n")
               .arg(tickMs)
               .arg(parser.isSet(busyOption) ? QStringLiteral(", two cores kept busy") : QString())
               .arg(parser.isSet(movesOption) ? QStringLiteral(", interval set again every 2 ms") : QString());
    out << QStringLiteral("ran:          %1 s\n").arg(realSeconds, 0, 'f', 3);
    // The ideal count uses integer division: a run of 30.004 s gives 30,004,000,000 / 10,000,000 =
    // 3000 ticks.
    out << QStringLiteral("ticks:        %1 (ideal %2)\n").arg(recorder.ticks()).arg(elapsedNs / (tickMs * 1'000'000));
    out << QStringLiteral("per second:   %1 (ideal %2)\n").arg(perSecond, 0, 'f', 2).arg(1000 / tickMs);
    // 1.0000 means exactly 100 ticks a second; 99.5 ticks a second prints 0.9950.
    out << QStringLiteral("ratio:        %1\n").arg(perSecond / (1000.0 / tickMs), 0, 'f', 4);
    out << QStringLiteral("worst gap:    %1 ms\n").arg(static_cast<double>(recorder.worstGapNs()) / 1e6, 0, 'f', 2);
    // lateNs of 15,000,000 ns is shown as 15 ms.
    out << QStringLiteral("gaps > %1 ms: %2\n").arg(zam::bench::TickRecorder::lateNs / 1'000'000).arg(recorder.lateGaps());
    if (parser.isSet(movesOption))
        out << QStringLiteral("interval set again: %1 times\n").arg(resets);
    out << QStringLiteral("late ticks delivered < 1 ms behind the one before: %1\n").arg(recorder.catchUpTicks());
    return 0;
}
