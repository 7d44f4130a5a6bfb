// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/datalocation.h"
#include "process/desktopsession.h"
#include "widgets/formkit.h"
#include "windows/mainwindow.h"
#include "process/language.h"
#include "process/otherlockquestion.h"
#include "process/preferences.h"
#include "process/processsetup.h"
#include "process/runtimefolder.h"
#include "process/singlegame.h"
#include "process/startup.h"
#include "process/terminationwatch.h"

#include <QApplication>

#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    zam::ignoreFileSizeSignal();
    zam::TerminationWatch::holdSignals();
    zam::sendRepaintsThroughTheSocket();
    zam::describeGame();
    // The choices first: whatever happens while reading them, no lock is held yet. They name the
    // language every message is said in, the command line's too.
    zam::Preferences preferences = zam::Preferences::read();
    const zam::Language language = preferences.spokenLanguage();
    const auto speak = [language] {
        if (!zam::useLanguage(language))
            zam::useLanguage(zam::Language::Japanese);
    };
    const zam::PlatformChoice platform = zam::choosePlatform(zam::DesktopSession::current(argc, argv));
    if (!platform.problem.isEmpty()) {
        // --help and --version still answer without a screen.
        const QCoreApplication app(argc, argv);
        speak();
        zam::readCommandLine(app);
        std::fprintf(stderr, "%s\n", qPrintable(platform.problem));
        return 1;
    }
    if (!platform.platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.platforms);
    // After the platform's choice: that looks for the Wayland socket where the session put it.
    const zam::RuntimeFolder runtime;

    QApplication app(argc, argv);
    speak();
    const zam::TerminationWatch termination;
    const QString packFolder = zam::readCommandLine(app);
    QApplication::setDesktopFileName(QStringLiteral("zamroku"));
    zam::installGameFonts();

    const zam::DataLocation data = zam::DataLocation::forProgram(QCoreApplication::applicationDirPath());
    zam::SingleGame single;
    const zam::SingleGame::Claim claim = single.claim(data.recordFolder(), zam::askPlayDespiteOtherComputer);
    if (claim == zam::SingleGame::Claim::AlreadyRunning) {
        zam::SingleGame::wakeRunningGame(data.recordFolder(), qgetenv("XDG_ACTIVATION_TOKEN"));
        std::fprintf(stderr, "zamroku: already running on %s\n", qPrintable(data.recordFolder()));
        zam::showGameMessageBeforeEventLoop(nullptr, QCoreApplication::translate("zam::Main", "ザムロクはもう起動しています。"));
        return 0;
    }
    if (claim == zam::SingleGame::Claim::Declined)
        return 0;

    // Without the lock the game plays, but leaves the folder to whoever may be using it.
    const QString savingOff = claim == zam::SingleGame::Claim::Unlockable ? single.whyUnlockable() : QString();
    zam::MainWindow window(data, {std::move(preferences), savingOff, packFolder});
    QObject::connect(&single, &zam::SingleGame::anotherStart, &window, [&window](const QByteArray &token) {
        // Qt's Wayland platform activates a window with the token it finds here, once.
        if (!token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token);
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    window.start();
    return QApplication::exec();
}
