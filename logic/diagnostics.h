// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// What the game notes for whoever runs it from a terminal or reads the journal: a part that did
// not load, a service that could not start. The player is told in the game's own words where it
// matters; these lines are for finding out why. QT_LOGGING_RULES="zamroku.debug=true" shows more.
Q_DECLARE_LOGGING_CATEGORY(zamDiagnostics)
