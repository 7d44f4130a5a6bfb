#include "datalocation.h"
#include "form1.h"
#include "formkit.h"
#include "processsetup.h"
#include "singlegame.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    zam::ignoreFileSizeSignal();
    zam::describeGame();
    if (const QString problem = zam::missingDisplay(argc, argv); !problem.isEmpty()) {
        // --help and --version still answer without a screen.
        const QCoreApplication app(argc, argv);
        zam::readCommandLine(app);
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }

    QApplication app(argc, argv);
    zam::readCommandLine(app);
    QApplication::setDesktopFileName(QStringLiteral("zamroku"));
    zam::installGameFonts();

    const zam::DataLocation data = zam::DataLocation::forProgram(QCoreApplication::applicationDirPath());
    zam::SingleGame single;
    if (single.claim(data.recordFolder()) == zam::SingleGame::Claim::AlreadyRunning) {
        zam::SingleGame::wakeRunningGame(data.recordFolder());
        std::fprintf(stderr, "zamroku: already running on %s\n", qPrintable(data.recordFolder()));
        zam::showGameMessage(nullptr, QStringLiteral("ザムロクはもう起動しています。"));
        return 0;
    }

    zam::Form1 window(data);
    QObject::connect(&single, &zam::SingleGame::anotherStart, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    window.start();
    return QApplication::exec();
}
