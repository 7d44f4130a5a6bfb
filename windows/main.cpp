#include "form1.h"
#include "formkit.h"
#include "bestlapfile.h"
#include "processsetup.h"
#include "singlegame.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    zam::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ザムロク"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("zamroku"));
    zam::installGameFonts();

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString recordFolder = zam::dataFolderPath(programFolder);
    zam::SingleGame single;
    if (single.claim(recordFolder) == zam::SingleGame::Claim::AlreadyRunning) {
        zam::SingleGame::wakeRunningGame(recordFolder);
        std::fprintf(stderr, "zamroku: already running on %s\n", qPrintable(recordFolder));
        zam::showGameMessage(nullptr, QStringLiteral("ザムロクはもう起動しています。"));
        return 0;
    }

    zam::Form1 window(programFolder);
    QObject::connect(&single, &zam::SingleGame::anotherStart, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    window.load();
    window.show();
    return QApplication::exec();
}
