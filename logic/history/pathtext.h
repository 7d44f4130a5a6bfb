// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/ghost.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace zam {

// A clear's line as the history keeps it, one text a run: its points "tick x y" in order,
// separated by ";", e.g. "0 60 350;1 61 350;3 62 349". Readable in the sqlite3 shell and in a
// spreadsheet, and a third of the size of the same points as one row each.
QString formatPathText(const std::vector<PathPoint> &path);

// Nothing for a text that is not such a line (edited by hand), or longer than any run can make.
std::optional<std::vector<PathPoint>> parsePathText(QStringView text);

} // namespace zam
