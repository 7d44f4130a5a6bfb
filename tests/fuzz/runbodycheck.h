// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

namespace zam::fuzz {

// Reads `input` as the body of POST /v1/runs. Returns what went wrong; empty when the reader
// refused it with a field and a reason, or took it with every field in its range, a path that
// reads back the same, and the same run again from the body written out of what it took.
QStringList runBodyFaults(const QByteArray &input);

} // namespace zam::fuzz
