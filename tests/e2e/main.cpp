// Plays the game under a real X server with real pointer and keyboard input: from the title to
// a record on stage 1, its holder's name, the list, and the end; then reads the record file the
// game saved. It is told where the game is, which stage 1 picture it must show and where its
// records must land, so it plays a build folder copy and an installed game alike.
#include "failure.h"
#include "gameprocess.h"
#include "playthrough.h"
#include "savedrecords.h"
#include "xtools.h"

#include "laptimes.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        err << "usage: zam-e2e-play <zamroku> <stage 1 picture it must show> <record file it must save>"
               " <screenshot folder>\n";
        return 2;
    }
    const QString program = args[1];
    const QString stageOnePicture = args[2];
    const QString recordFile = args[3];
    const QString name = QStringLiteral("E2E");

    zam::e2e::XTools x(args[4]);
    try {
        zam::e2e::GameProcess game(program);
        try {
            zam::e2e::Playthrough play(x, game, stageOnePicture);
            play.findTitle();
            play.chooseStageOne();
            play.runToGoal();
            play.closeStageClear();
            play.enterName(name);
            play.openAndCloseRanking();
            play.quit();
        } catch (const zam::e2e::Failure &) {
            err << "The game said:\n" << game.output() << "\n";
            throw;
        }
        const auto check = zam::e2e::checkSavedRecords(recordFile, zam::recordSlot(1, 0), name);
        if (!check.problems.isEmpty())
            throw zam::e2e::Failure(check.problems.join(QLatin1Char('\n')));
        out << "saved: stage 1 in " << check.lap << " ticks by " << name << "\n";
    } catch (const zam::e2e::Failure &failure) {
        err << "FAILED: " << failure.what() << "\n";
        if (!x.lastShotPath().isEmpty())
            err << "last screenshot: " << x.lastShotPath() << "\n";
        return 1;
    }
    out << "PASSED\n";
    return 0;
}
