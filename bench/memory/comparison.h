// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zam::bench {

// Plans `runs` runs on the stage pictures, measures the game and then a bare window of the
// game's size, each in a process of this program of its own, and prints the table; with
// `mappings` above 0 also each one's largest mappings.
int compare(const QString &stageFolder, int runs, int mappings);

} // namespace zam::bench
