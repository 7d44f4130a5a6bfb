// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/ghost.h"
#include "logic/laptimes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace zam::board {

// A run as a client sends it, every field checked.
struct RunBody {
    QString id;   // UUID, lower case
    QString pack; // "builtin" or 16 lower-case hex digits
    int stage = 0;
    Mode mode = Mode::Normal;
    LapTime lap = 0;
    QString pathText; // as sent, for keeping
    std::vector<PathPoint> path;
};

// A field that is missing, of the wrong type or out of range; the reason is for the player.
struct FieldRefusal {
    QString field;
    QString reason;
};

// The most bytes a run's body may have: the longest path an hour's run makes, with room.
inline constexpr qsizetype runBodyCap = 8 * 1024 * 1024;

// Reads a run's JSON body; the size is checked before anything is parsed.
std::variant<RunBody, FieldRefusal> readRunBody(const QByteArray &body);

// The JSON object of a body, or why there is none.
std::variant<QJsonObject, FieldRefusal> readJsonObject(const QByteArray &body, qsizetype cap);

// Small readers shared by the API's bodies and paths.
bool isPackId(const QString &text);
QString modeWord(Mode mode);
std::optional<Mode> modeFrom(const QString &word);
// An integer from `least` to `most` in a JSON value; nothing for any other value.
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 least, qint64 most);

} // namespace zam::board
