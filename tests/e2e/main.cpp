// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game under a real X server with real pointer and keyboard input: from the title to
// a record on stage 1, its holder's name, the list, and the end; then reads the record file and
// the record run's ghost the game saved. Started again on the same data, the game must race
// that ghost: a ring on the map moving along the record run's path. A third start loses two
// runs and clears one, then is closed by its title bar: the run history beside the record file
// must hold every run as the player saw it. It is told where the game
// is, which stage 1 picture it must show and where its records must land, so it plays a build
// folder copy, an installed game and a stage pack named on the command line alike.
//
// With ZAM_E2E_GHOST_PICTURE set to a file name, a screenshot of the race (the map and its
// labels) is saved there: docs/shots/ghost-run.sh makes the README's picture so.
#include "tests/e2e/failure.h"
#include "tests/e2e/gameprocess.h"
#include "tests/e2e/playthrough.h"
#include "tests/e2e/savedghost.h"
#include "tests/e2e/savedhistory.h"
#include "tests/e2e/savedrecords.h"
#include "tests/e2e/xtools.h"

#include "logic/colour.h"
#include "logic/laptimes.h"
#include "logic/packs/stagepack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <vector>

namespace {

// One start of the game, played by `steps`; what the game printed is shown when a step fails.
template<typename Steps>
void playGame(zam::e2e::XTools &x, const QString &program, const QString &stageOnePicture, Steps steps,
              const QStringList &arguments = {})
{
    zam::e2e::GameProcess game(program, arguments);
    try {
        zam::e2e::Playthrough play(x, game, stageOnePicture);
        steps(play);
    } catch (const zam::e2e::Failure &) {
        QTextStream(stderr) << "The game said:\n" << game.output() << "\n";
        throw;
    }
}

QString packRecordFile(const QString &builtInRecordFile, const QString &packFolder)
{
    const auto opened = zam::openStagePack(packFolder);
    if (!std::holds_alternative<zam::StagePack>(opened))
        return QStringLiteral("(not a stage pack: %1)").arg(packFolder);
    return QFileInfo(builtInRecordFile).dir().filePath(QStringLiteral("packs/%1/besttimedata.dat")
                                                          .arg(std::get<zam::StagePack>(opened).recordsName));
}

QString describe(const zam::e2e::HistoryRow &row)
{
    return QStringLiteral("stage %1 mode %2 %3 %4 ticks at %5")
        .arg(row.stage).arg(row.mode).arg(row.ending).arg(row.lap)
        .arg(row.at ? QStringLiteral("%1,%2").arg(row.at->x()).arg(row.at->y()) : QStringLiteral("nowhere"));
}

// The runs table after the three games: the record run first, the lost race (raced again
// when the ghost was first seen at the goal), then the last game's two losses on the walls
// it hit and its clear on the goal.
QStringList checkHistory(const QString &file, zam::LapTime recordLap, const std::vector<QPoint> &walls,
                         const QImage &stageOne)
{
    QString problem;
    const std::vector<zam::e2e::HistoryRow> rows = zam::e2e::readHistory(file, problem);
    if (!problem.isEmpty())
        return {problem};
    QStringList problems;
    if (rows.size() < 5)
        return {QStringLiteral("%1 runs in %2 after five runs or more").arg(rows.size()).arg(file)};
    QString lastStarted;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        const bool clear = i == 0 || i + 1 == rows.size();
        const QString wanted = clear ? QStringLiteral("clear") : QStringLiteral("wall");
        if (row.stage != 1 || row.mode != 0 || row.ending != wanted)
            problems << QStringLiteral("run %1 is %2, not a %3 of stage 1 normal").arg(i + 1).arg(describe(row), wanted);
        if (row.hasPath != clear)
            problems << QStringLiteral("run %1 %2 a path").arg(i + 1).arg(clear ? "lacks" : "has");
        if (!row.started.endsWith(QLatin1Char('Z')) || row.started <= lastStarted)
            problems << QStringLiteral("run %1 started at %2, after %3").arg(i + 1).arg(row.started, lastStarted);
        lastStarted = row.started;
        if (clear && (!row.at || !stageOne.valid(*row.at)
                      || zam::fromQtRgb(stageOne.pixel(*row.at)) != zam::colours::red))
            problems << QStringLiteral("run %1 cleared off the goal: %2").arg(i + 1).arg(describe(row));
    }
    const auto &lastWall = rows[rows.size() - 2];
    const auto &firstWall = rows[rows.size() - 3];
    if (firstWall.at != walls[0] || lastWall.at != walls[1])
        problems << QStringLiteral("the losses ended at %1 and %2, not where the player hit the walls")
                        .arg(describe(firstWall), describe(lastWall));
    if (rows.front().lap != recordLap)
        problems << QStringLiteral("the record run is %1, the record file says %2 ticks")
                        .arg(describe(rows.front())).arg(recordLap);
    if (rows.back().lap <= 0)
        problems << QStringLiteral("the last clear took %1 ticks").arg(rows.back().lap);
    return problems;
}

void throwIfAny(const QStringList &problems)
{
    if (!problems.isEmpty())
        throw zam::e2e::Failure(problems.join(QLatin1Char('\n')));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5 && args.size() != 6) {
        err << "usage: zam-e2e-play <zamroku> <stage 1 picture it must show> <record file it must save>"
               " <screenshot folder> [stage pack folder to name at the first start]\n";
        return 2;
    }
    const QString program = args[1];
    const QString stageOnePicture = args[2];
    // With a pack, the argument names the built-in record file; the pack's own lies under
    // packs/ beside it, in the folder the game names after the pack.
    const QString recordFile = args.size() == 6 ? packRecordFile(args[3], args[5]) : args[3];
    const QString name = QStringLiteral("E2E");
    const int slot = zam::recordSlot(1, zam::Mode::Normal);
    const QString ghostPicture = qEnvironmentVariable("ZAM_E2E_GHOST_PICTURE");
    // A pack is named on the command line once; the next start plays it because it was last.
    const QStringList firstArguments = args.size() == 6 ? QStringList{args[5]} : QStringList{};

    zam::e2e::XTools x(args[4]);
    try {
        playGame(x, program, stageOnePicture, [&](zam::e2e::Playthrough &play) {
            play.findTitle();
            play.chooseStageOne();
            play.runToGoal();
            play.closeStageClear();
            play.enterName(name);
            play.openAndCloseRanking();
            play.quit();
        }, firstArguments);
        const auto record = zam::e2e::checkSavedRecords(recordFile, slot, name);
        throwIfAny(record.problems);
        out << "saved: stage 1 in " << record.lap << " ticks by " << name << Qt::endl;

        const QString ghostFile = zam::e2e::ghostFileBeside(recordFile, slot);
        const auto saved = zam::e2e::checkSavedGhost(ghostFile, slot, record.lap, name, QImage(stageOnePicture),
                                                     zam::colours::blue, zam::colours::red);
        throwIfAny(saved.problems);
        out << "ghost saved: " << saved.ghost.path.size() << " points in " << ghostFile << Qt::endl;

        playGame(x, program, stageOnePicture, [&](zam::e2e::Playthrough &play) {
            play.findTitle();
            play.chooseStageOne();
            play.raceGhost(saved.ghost, ghostPicture);
            play.quit();
        });
        // A lost race takes no record: the end saves the same record and the same ghost.
        const auto after = zam::e2e::checkSavedRecords(recordFile, slot, name);
        throwIfAny(after.problems);
        if (after.lap != record.lap)
            throw zam::e2e::Failure(QStringLiteral("the record went from %1 to %2 ticks in a lost race")
                                        .arg(record.lap).arg(after.lap));
        QFile ghostAfter(ghostFile);
        if (!ghostAfter.open(QIODevice::ReadOnly) || ghostAfter.readAll() != saved.bytes)
            throw zam::e2e::Failure(QStringLiteral("%1 is not as it was before the race").arg(ghostFile));
        out << "raced the ghost; record and ghost unchanged" << Qt::endl;

        // Two losses and a clear, then the window closed by its title bar, which saves no
        // record: every run is in the history all the same, as the player saw it.
        std::vector<QPoint> walls;
        playGame(x, program, stageOnePicture, [&](zam::e2e::Playthrough &play) {
            play.findTitle();
            play.chooseStageOne();
            walls.push_back(play.loseOnWall());
            walls.push_back(play.loseOnWall());
            play.runToGoal();
            play.closeStageClear();
            play.closeByTitleBar();
        });
        const QString historyFile = QFileInfo(recordFile).dir().filePath(QStringLiteral("history.sqlite"));
        throwIfAny(checkHistory(historyFile, record.lap, walls, QImage(stageOnePicture)));
        out << "every run found in " << historyFile << Qt::endl;
    } catch (const zam::e2e::Failure &failure) {
        err << "FAILED: " << failure.what() << "\n";
        if (!x.lastShotPath().isEmpty())
            err << "last screenshot: " << x.lastShotPath() << "\n";
        return 1;
    }
    out << "PASSED\n";
    return 0;
}
