// SPDX-License-Identifier: GPL-3.0-or-later
// How much memory the game holds after play, against a bare Qt window that paints the same
// pointer trail. The runs are planned first, then the two are measured each in a process of its
// own, started by this program, so that neither sees the other's heap nor the planner's; each
// reads its resident memory once its window is shown and again after the runs.
#include "bench/memory/comparison.h"
#include "bench/memory/measurement.h"
#include "bench/memory/runplan.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

namespace {

// Parses "WxH" as printed for the game's window: "800x600" splits on 'x' into two numbers and
// gives QSize(800, 600). An unset option gives one empty part and so nothing. "800x" also gives
// nothing, since its second part is not a number, and so do "0x600" and "-5x3", whose sizes are
// empty.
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

// Parses "X,Y" the same way, but any two whole numbers pass, zero or negative included: "-3,7"
// gives QPoint(-3, 7), while "3" or "3,7,1" give nothing.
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
    // The windows still need a platform without a display. It is set before QApplication is built,
    // since that is when the platform plugin is chosen, and left alone when the caller has named
    // one.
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
    // Handles --help and rejects unknown options by ending the process before any of the checks
    // below.
    parser.process(app);

    QTextStream err(stderr);
    bool runsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    bool mappingsOk = false;
    const int mappings = parser.value(mappingsOption).toInt(&mappingsOk);
    // A count that fails to parse, such as "--runs many", is rejected like a count of 0. Both give
    // exit code 2, the code for every usage error here, while a failed play gives 1.
    if (!runsOk || runs <= 0 || !mappingsOk || mappings < 0) {
        err << "--runs needs a whole number above 0, --mappings a whole number, 0 or more\n";
        return 2;
    }
    const QString stageFolder = parser.value(stagesOption);
    try {
        // Checked before --only, so --write-plan wins: the process plans with --runs and --stages,
        // writes the file and ends without measuring.
        if (parser.isSet(writePlanOption)) {
            zam::bench::writePlanFile(parser.value(writePlanOption), zam::bench::planRuns(stageFolder, runs));
            return 0;
        }
        const QString only = parser.value(onlyOption);
        // A measuring process never plans for itself; it plays the file, so --runs is ignored with
        // --only.
        if (!only.isEmpty() && !parser.isSet(planOption)) {
            err << "--only needs --plan FILE\n";
            return 2;
        }
        // The flag is turned round: teardown is true unless --no-teardown was given.
        if (only == QStringLiteral("game"))
            return zam::bench::measureGame(stageFolder, parser.value(planOption), !parser.isSet(noTeardownOption));
        if (only == QStringLiteral("bare")) {
            const auto size = sizeFrom(parser.value(sizeOption));
            const auto origin = pointFrom(parser.value(originOption));
            // Both must parse; a missing option gives an empty text, which the parsers above turn
            // into nothing.
            if (!size || !origin) {
                err << "--only bare needs --size WxH and --origin X,Y\n";
                return 2;
            }
            return zam::bench::measureBare(parser.value(planOption), *size, *origin, !parser.isSet(noTeardownOption));
        }
        // Any other word after --only ends here, "Game" included, since the match is exact.
        if (!only.isEmpty()) {
            err << "--only takes game or bare\n";
            return 2;
        }
        // No --only and no --write-plan: the comparing run, the only one that uses --mappings.
        return zam::bench::compare(stageFolder, runs, mappings);
    } catch (const zam::bench::PlayFailure &failure) {
        err << "memoryuse: " << failure.what() << '\n';
        return 1;
    }
}

