// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zam {

// Under a file size limit (ulimit -f) the write that crosses it would kill the game with
// SIGXFSZ before the save could notice. Ignored, the write just fails and the player is told.
void ignoreFileSizeSignal();

// Under X, repaints go to the server through the socket rather than shared memory; the
// player's own QT_XCB_NO_MITSHM is left as it is. Call before the QApplication is made.
void sendRepaintsThroughTheSocket();

} // namespace zam
