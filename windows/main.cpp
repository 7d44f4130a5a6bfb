/*
 * Starts the game. It makes its process-wide settings first and stops with exit code 1 when no
 * display can be used, though the command line is still read so help and version answers work. It
 * then reads the player's choices, claims the record folder and opens the main window. The claim
 * can find the game already running, in which case it wakes that copy and exits. It can also be
 * declined by the player, or fail to lock, in which case the game plays with saving off and the
 * reason goes to the window. A later start raises this window through the anotherStart signal.
 */
#include "logic/datalocation.h"
#include "windows/formkit.h"
#include "windows/mainwindow.h"
#include "windows/otherlockquestion.h"
#include "windows/preferences.h"
#include "windows/processsetup.h"
#include "windows/singlegame.h"
#include "windows/startup.h"

#include <QApplication>

#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    zam::ignoreFileSizeSignal();
    zam::sendRepaintsThroughTheSocket();
    zam::describeGame();
    if (const QString problem = zam::missingDisplay(argc, argv); !problem.isEmpty()) {
        // --help and --version still answer without a screen.
        const QCoreApplication app(argc, argv);
        zam::readCommandLine(app);
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }

    QApplication app(argc, argv);
    // The pack folder named on the command line; empty when none is named, and the window then
    // falls back on the last pack played.
    const QString packFolder = zam::readCommandLine(app);
    QApplication::setDesktopFileName(QStringLiteral("zamroku"));
    zam::installGameFonts();

    const zam::DataLocation data = zam::DataLocation::forProgram(QCoreApplication::applicationDirPath());
    // The choices first: whatever happens while reading them, no lock is held yet.
    zam::Preferences preferences = zam::Preferences::read();
    zam::SingleGame single;
    const zam::SingleGame::Claim claim = single.claim(data.recordFolder(), zam::askPlayDespiteOtherComputer);
    if (claim == zam::SingleGame::Claim::AlreadyRunning) {
        zam::SingleGame::wakeRunningGame(data.recordFolder());
        std::fprintf(stderr, "zamroku: already running on %s\n", qPrintable(data.recordFolder()));
        zam::showGameMessage(nullptr, QStringLiteral("ザムロクはもう起動しています。"));
        return 0;
    }
    if (claim == zam::SingleGame::Claim::Declined)
        return 0;

    // Without the lock the game plays, but leaves the folder to whoever may be using it.
    const QString savingOff = claim == zam::SingleGame::Claim::Unlockable ? single.whyUnlockable() : QString();
    zam::MainWindow window(data, {std::move(preferences), savingOff, packFolder});
    QObject::connect(&single, &zam::SingleGame::anotherStart, &window, [&window] {
        // Clears only the minimized flag before raising, so a maximized window stays maximized.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    window.start();
    return QApplication::exec();
}
