/*
 * Start-up steps taken before the window opens: the game's name and version, the optional pack
 * folder from the command line, and a check that there is a display to open. readCommandLine needs
 * describeGame first, since --version prints the name and version set there.
 */
#include "windows/startup.h"

#include "zamversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zam {

void describeGame()
{
    QCoreApplication::setApplicationName(QStringLiteral("ザムロク"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
}

QString readCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A mouse-dexterity game: steer the pointer along a winding course."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("A stage pack to play: a folder holding zam-st1.bmp onwards."),
                                 QStringLiteral("[FOLDER]"));
    // Handles --help, --version and unknown options by printing and exiting.
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        std::fprintf(stderr, "zamroku: one stage pack at a time\n");
        std::exit(2);
    }
    // An absolute, cleaned path: a/../b given in /w becomes /w/b; empty when no folder is named.
    return folders.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folders.first()).absoluteFilePath());
}

QString missingDisplay(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    // Arguments are matched whole, so a --platform=name form does not count.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    }
    return QStringLiteral("zamroku: no display to open the window on (neither DISPLAY nor "
                          "WAYLAND_DISPLAY is set); start the game from a desktop session.");
}

} // namespace zam
