// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zam {

// Under a file size limit (ulimit -f) the write that crosses it would kill the game with
// SIGXFSZ before the save could notice. Ignored, the write just fails and the player is told.
void ignoreFileSizeSignal();

} // namespace zam
