// How much memory the game holds after play, against a bare Qt window that paints the same
// pointer trail. The runs are planned first, then the two are measured each in a process of its
// own, started by this program, so that neither sees the other's heap nor the planner's; each
// reads its resident memory once its window is shown and again after the runs.
#include "gameplayer.h"
#include "residentmemory.h"
#include "runplan.h"
#include "trailwindow.h"

#include "formkit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using zam::bench::ResidentMemory;

constexpr double targetRatio = 1.3;

// A window nobody closes would hold the measurement in its event loop for ever.
constexpr int giveUpAfterMs = 10 * 60 * 1000;

void startWatchdog()
{
    QTimer::singleShot(giveUpAfterMs, qApp, [] {
        std::fputs("memoryuse: no end after ten minutes; a window was left open?\n", stderr);
        std::_Exit(1);
    });
}

// Lets deferred deletions and pending paints finish before a reading.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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

struct Reading {
    ResidentMemory start;
    ResidentMemory after;
    std::vector<zam::bench::Mapping> startMappings;
    std::vector<zam::bench::Mapping> afterMappings;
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
    for (const zam::bench::Mapping &m : r.afterMappings) {
        qint64 atStart = 0;
        for (const zam::bench::Mapping &s : r.startMappings)
            if (s.name == m.name)
                atStart = s.residentKb;
        out << "map " << m.residentKb << ' ' << atStart << ' ' << m.name << '\n';
    }
}

template<typename Play>
Reading measure(const std::vector<zam::bench::PlannedRun> &plan, Play play)
{
    settle();
    Reading r;
    r.start = zam::bench::residentMemory();
    r.startMappings = zam::bench::largestMappings(std::numeric_limits<int>::max());
    for (const auto &run : plan)
        play(run);
    settle();
    r.after = zam::bench::residentMemory();
    r.afterMappings = zam::bench::largestMappings(mappingsReported);
    return r;
}

std::vector<zam::bench::PlannedRun> readPlan(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw zam::bench::PlayFailure(QStringLiteral("cannot read the plan %1").arg(path));
    return zam::bench::planFromText(file.readAll());
}

void writePlan(const QString &path, const std::vector<zam::bench::PlannedRun> &plan)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(zam::bench::planText(plan)) < 0
        || !file.flush())
        throw zam::bench::PlayFailure(QStringLiteral("cannot write the plan %1").arg(path));
}

// For a heap profiler: ends the process the moment the reading is taken, so that what the
// window held then is listed as never freed.
void endWithoutTeardown()
{
    std::fflush(stdout);
    std::_Exit(0);
}

int measureGame(const QString &stageFolder, const QString &planPath, bool teardown)
{
    zam::installGameFonts();
    startWatchdog();
    const auto plan = readPlan(planPath);
    zam::bench::GamePlayer player(stageFolder);
    player.show();
    const Reading r = measure(plan, [&player](const zam::bench::PlannedRun &run) { player.play(run); });
    report(QGuiApplication::platformName(), player.windowSize(), player.pictureOrigin(), r);
    if (!teardown) {
        player.removeDataFolder();
        endWithoutTeardown();
    }
    return 0;
}

int measureBare(const QString &planPath, QSize size, QPoint origin, bool teardown)
{
    startWatchdog();
    const auto plan = readPlan(planPath);
    zam::bench::TrailWindow window(size, origin);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        throw zam::bench::PlayFailure(QStringLiteral("the bare window was never exposed"));
    const Reading r = measure(plan, [&window](const zam::bench::PlannedRun &run) { window.play(run); });
    report(QGuiApplication::platformName(), size, origin, r);
    if (!teardown)
        endWithoutTeardown();
    return 0;
}

// The lines a measuring process printed, by their first word.
using Lines = QMap<QString, QStringList>;

Lines runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw zam::bench::PlayFailure(QStringLiteral("measuring %1 failed").arg(arguments.join(u' ')));
    Lines lines;
    for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList words = line.split(u' ');
        const QString key = words.takeFirst();
        if (key == QStringLiteral("map"))
            lines[key] << words.join(u' ');
        else
            lines.insert(key, words);
    }
    for (const char *key : {"platform", "window", "origin", "start", "after"})
        if (!lines.contains(QLatin1String(key)))
            throw zam::bench::PlayFailure(QStringLiteral("measuring %1 printed no %2").arg(arguments.join(u' '), QLatin1String(key)));
    return lines;
}

ResidentMemory memoryFrom(const QStringList &words)
{
    return {words.value(0).toLongLong(), words.value(1).toLongLong(), words.value(2).toLongLong(),
            words.value(3).toLongLong(), words.value(4).toLongLong(), words.value(5).toLongLong()};
}

QString mib(qint64 kb)
{
    return QString::number(static_cast<double>(kb) / 1024.0, 'f', 1);
}

QString row(const QString &name, const ResidentMemory &start, const ResidentMemory &after)
{
    return QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 / %8 |\n")
        .arg(name, mib(start.totalKb), mib(after.totalKb),
             (after.totalKb >= start.totalKb ? QStringLiteral("+") : QStringLiteral("-"))
                 + mib(std::abs(after.totalKb - start.totalKb)),
             mib(after.anonKb), mib(after.fileKb + after.shmemKb), mib(after.mallocInUseKb),
             mib(after.mallocFreeKb));
}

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

int compare(const QString &stageFolder, int runs, int mappings)
{
    QTemporaryDir planFolder;
    const QString planPath = planFolder.filePath(QStringLiteral("runs.txt"));
    writePlan(planPath, zam::bench::planRuns(stageFolder, runs));
    const QStringList common{QStringLiteral("--stages"), stageFolder, QStringLiteral("--plan"), planPath};
    const Lines game = runChild(QStringList{QStringLiteral("--only"), QStringLiteral("game")} + common);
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
        << row(QStringLiteral("game (zam::Form1)"), gameStart, gameAfter)
        << row(QStringLiteral("bare QWidget + QImage trail"), bareStart, bareAfter);
    const double ratio = static_cast<double>(gameAfter.totalKb) / static_cast<double>(bareAfter.totalKb);
    out << QStringLiteral("\ngame / bare after play: %1 (target <= %2)\n").arg(ratio, 0, 'f', 2).arg(targetRatio, 0, 'f', 2);
    if (mappings > 0) {
        printMappings(out, QStringLiteral("game"), game.value(QStringLiteral("map")), mappings);
        printMappings(out, QStringLiteral("bare window"), bare.value(QStringLiteral("map")), mappings);
    }
    return 0;
}

std::optional<QSize> sizeFrom(const QString &text)
{
    const QStringList parts = text.split(u'x');
    bool w = false;
    bool h = false;
    if (parts.size() != 2)
        return std::nullopt;
    const QSize size(parts[0].toInt(&w), parts[1].toInt(&h));
    return w && h && !size.isEmpty() ? std::optional(size) : std::nullopt;
}

std::optional<QPoint> pointFrom(const QString &text)
{
    const QStringList parts = text.split(u',');
    bool x = false;
    bool y = false;
    if (parts.size() != 2)
        return std::nullopt;
    const QPoint p(parts[0].toInt(&x), parts[1].toInt(&y));
    return x && y ? std::optional(p) : std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Resident memory of the game after play against a bare window painting the same trail.\n"
                       "Without --only, measures both, each in a process of its own, and prints a table."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs to play (default 50)."),
                                        QStringLiteral("N"), QStringLiteral("50"));
    const QCommandLineOption stagesOption(QStringLiteral("stages"),
                                          QStringLiteral("Folder of the stage pictures zam-st1.bmp …"),
                                          QStringLiteral("DIR"), QStringLiteral(ZAM_STAGE_FOLDER));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Measure one window in this process and print raw figures in KiB: game or bare."),
                                        QStringLiteral("WHICH"));
    const QCommandLineOption planOption(QStringLiteral("plan"),
                                        QStringLiteral("With --only: the runs to play, as --write-plan wrote them."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption writePlanOption(QStringLiteral("write-plan"),
                                             QStringLiteral("Plan the runs into FILE and stop (for a profiler run of --only)."),
                                             QStringLiteral("FILE"));
    const QCommandLineOption noTeardownOption(
        QStringLiteral("no-teardown"),
        QStringLiteral("With --only: end the process at the last reading without freeing anything, so that a heap\n"
                       "profiler (heaptrack) lists what was held then as leaked."));
    const QCommandLineOption mappingsOption(
        QStringLiteral("mappings"),
        QStringLiteral("Also list the N mappings (files, heap) holding the most memory after play (at most 60)."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("With --only bare: the window's size, as the game's printed it."),
                                        QStringLiteral("WxH"));
    const QCommandLineOption originOption(QStringLiteral("origin"),
                                          QStringLiteral("With --only bare: where the picture lies, as the game's map did."),
                                          QStringLiteral("X,Y"));
    parser.addOptions({runsOption, stagesOption, onlyOption, planOption, writePlanOption, noTeardownOption,
                       mappingsOption, sizeOption, originOption});
    parser.process(app);

    QTextStream err(stderr);
    bool runsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    bool mappingsOk = false;
    const int mappings = parser.value(mappingsOption).toInt(&mappingsOk);
    if (!runsOk || runs <= 0 || !mappingsOk || mappings < 0) {
        err << "--runs needs a whole number above 0, --mappings one of 0 or more\n";
        return 2;
    }
    const QString stageFolder = parser.value(stagesOption);
    try {
        if (parser.isSet(writePlanOption)) {
            writePlan(parser.value(writePlanOption), zam::bench::planRuns(stageFolder, runs));
            return 0;
        }
        const QString only = parser.value(onlyOption);
        if (!only.isEmpty() && !parser.isSet(planOption)) {
            err << "--only needs --plan FILE\n";
            return 2;
        }
        if (only == QStringLiteral("game"))
            return measureGame(stageFolder, parser.value(planOption), !parser.isSet(noTeardownOption));
        if (only == QStringLiteral("bare")) {
            const auto size = sizeFrom(parser.value(sizeOption));
            const auto origin = pointFrom(parser.value(originOption));
            if (!size || !origin) {
                err << "--only bare needs --size WxH and --origin X,Y\n";
                return 2;
            }
            return measureBare(parser.value(planOption), *size, *origin, !parser.isSet(noTeardownOption));
        }
        if (!only.isEmpty()) {
            err << "--only takes game or bare\n";
            return 2;
        }
        return compare(stageFolder, runs, mappings);
    } catch (const zam::bench::PlayFailure &failure) {
        err << "memoryuse: " << failure.what() << '\n';
        return 1;
    }
}
