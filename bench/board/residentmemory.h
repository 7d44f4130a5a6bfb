// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace zambench {

// A process's resident memory (VmRSS) in KiB; 0 when it cannot be read.
qint64 residentKiB(qint64 pid);

} // namespace zambench
