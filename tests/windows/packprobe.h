// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "courseeditor/stagetopack.h"

// The stage zam-packprobe saves: a picture as large as a real one and the author's new times.
inline zam::PackStage packProbeStage()
{
    return {QByteArray(720 * 1024, 'N'), "the new course\n", 3000, 3100, {}, {}};
}
