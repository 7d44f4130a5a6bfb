// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/startup.h"

#include "logic/datalocation.h"
#include "zamversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace zam {

void describeGame()
{
    QCoreApplication::setApplicationName(QStringLiteral("ザムロク"));
    // The version comes from zamversion.h as Latin-1 text; QCommandLineParser's --version prints
    // it with the application name set above.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));
}

QString readCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A mouse-dexterity game: steer the pointer along a winding course."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The third argument is what the usage line shows, so the brackets mark the folder as
    // optional; the help names the pack's first picture through stagePictureFileName(1).
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("A stage pack to play: a folder holding %1 onwards.").arg(stagePictureFileName(1)),
                                 QStringLiteral("[FOLDER]"));
    parser.process(app);
    const QStringList folders = parser.positionalArguments();
    // A second folder ends the start with status 2 before any window or lock exists.
    if (folders.size() > 1) {
        std::fprintf(stderr, "zamroku: one stage pack at a time\n");
        std::exit(2);
    }
    // Resolved against the folder the game was started from: "packs/./a/" started in /x gives
    // /x/packs/a.
    return folders.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folders.first()).absoluteFilePath());
}

} // namespace zam
