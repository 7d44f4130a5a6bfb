// Plays the game under a real X server with real pointer and keyboard input: from the title to
// a record on stage 1, its holder's name, the list, and the end; then reads the record file and
// the record run's ghost the game saved. Started again on the same data, the game must race
// that ghost: a ring on the map moving along the record run's path. It is told where the game
// is, which stage 1 picture it must show and where its records must land, so it plays a build
// folder copy, an installed game and a stage pack named on the command line alike.
//
// With ZAM_E2E_GHOST_PICTURE set to a file name, a screenshot of the race (the map and its
// labels) is saved there: docs/shots/ghost-run.sh makes the README's picture so.
#include "tests/e2e/failure.h"
#include "tests/e2e/gameprocess.h"
#include "tests/e2e/playthrough.h"
#include "tests/e2e/savedghost.h"
#include "tests/e2e/savedrecords.h"
#include "tests/e2e/xtools.h"

#include "logic/laptimes.h"
#include "logic/packs/stagepack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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
    } catch (const zam::e2e::Failure &failure) {
        err << "FAILED: " << failure.what() << "\n";
        if (!x.lastShotPath().isEmpty())
            err << "last screenshot: " << x.lastShotPath() << "\n";
        return 1;
    }
    out << "PASSED\n";
    return 0;
}
