// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The board's log: database errors and refused starts, never a token or an Authorization header.
Q_DECLARE_LOGGING_CATEGORY(boardLog)
