#include "datalocation.h"
#include "form1.h"
#include "formkit.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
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

    zam::Form1 window(zam::DataLocation::forProgram(QCoreApplication::applicationDirPath()));
    window.load();
    window.show();
    return QApplication::exec();
}
