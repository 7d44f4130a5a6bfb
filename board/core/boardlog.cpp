// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/boardlog.h"

Q_LOGGING_CATEGORY(boardLog, "zamroku.board")
