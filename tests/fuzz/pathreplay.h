// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

namespace zam::fuzz {

// Any bytes as a run's path text, read as the board reads a path sent to it and replayed on a
// small stage in both modes at the lap the path itself reaches. Every way the reader or the
// replay broke its word is described; nothing when all held.
QStringList pathReplayFaults(const QByteArray &input);

} // namespace zam::fuzz
