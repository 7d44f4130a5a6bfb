#include "windows/startup.h"

#include "zamversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

namespace zam {

void describeGame()
{
    QCoreApplication::setApplicationName(QStringLiteral("ザムロク"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
}

void readCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A mouse-dexterity game: steer the pointer along a winding course."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
}

QString missingDisplay(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    }
    return QStringLiteral("zamroku: no display to open the window on (neither DISPLAY nor "
                          "WAYLAND_DISPLAY is set); start the game from a desktop session.");
}

} // namespace zam
