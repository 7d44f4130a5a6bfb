// SPDX-License-Identifier: GPL-3.0-or-later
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

} // namespace zam
