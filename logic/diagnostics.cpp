// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagnostics.h"

// Shows info and above by default; debug lines need a logging rule.
Q_LOGGING_CATEGORY(zamDiagnostics, "zamroku", QtInfoMsg)
