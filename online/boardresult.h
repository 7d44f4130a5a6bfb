// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

#include <variant>

namespace zam::online {

// The board understood the call and said no (a 4xx): its stable word and, when it gave one, its
// reason in the player's words. The whole answer is kept for the fields some refusals add
// (a refused run's tick and place, a refused field's name).
struct BoardRefusal {
    int status = 0;
    QString error;
    QString reason;
    QJsonObject answer;
};

// The board could not be reached or its answer not understood. `reason` is for the player;
// `details` for a report: the address called (never a token), the HTTP status if one came, and
// the network library's own words.
struct BoardFailure {
    QString reason;
    QString details;
};

template <typename Value>
using BoardResult = std::variant<Value, BoardRefusal, BoardFailure>;

} // namespace zam::online
