// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/core/apitypes.h"

#include <QJsonObject>
#include <QString>

namespace zam::board {

ApiResponse jsonAnswer(int status, const QJsonObject &body);
// {"error": CODE, "reason": REASON} and `extra`'s fields.
ApiResponse errorAnswer(int status, const QString &code, const QString &reason, const QJsonObject &extra = {});
// What every failed query is answered: no driver text, it is in the log.
ApiResponse databaseAnswer();
// A time as UTC ISO 8601 with milliseconds: 2026-12-14T01:02:03.456Z.
QString utcText(qint64 msSinceEpoch);

} // namespace zam::board
