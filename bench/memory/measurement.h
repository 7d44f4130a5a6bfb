// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace zam::bench {

// One window measured in this process: its resident memory once shown and after the runs of
// the plan file, printed to stdout as lines of words for the comparing process:
//   platform NAME / window W H / origin X Y (where picture pixel 0, 0 lies)
//   start|after TOTAL ANON FILE SHMEM MALLOC_IN_USE MALLOC_FREE (KiB)
//   map KIB_AFTER KIB_AT_START NAME (the mappings holding the most after the runs)
// Without teardown the process ends at the last reading, nothing freed, for a heap profiler.
int measureGame(const QString &stageFolder, const QString &planPath, bool teardown);
int measureBare(const QString &planPath, QSize size, QPoint origin, bool teardown);

} // namespace zam::bench
