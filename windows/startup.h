#pragma once

#include <QString>

class QCoreApplication;

namespace zam {

// Name and version, set before any application object exists.
void describeGame();

// Answers --help and --version and ends the program; so does an unknown option, with its
// complaint. Gives the stage pack folder named, absolute; empty when none is. Needs the
// application object.
QString readCommandLine(const QCoreApplication &app);

// With no display to open a window on Qt aborts with a message about platform plugins; this
// gives the reason in one line instead. Empty when a display is there or a platform was chosen
// (QT_QPA_PLATFORM, -platform), since then Qt knows where to draw.
QString missingDisplay(int argc, char **argv);

} // namespace zam
