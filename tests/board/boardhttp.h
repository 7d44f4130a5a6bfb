// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

namespace zam::test {

// A connection for each request, or one kept alive across them (as the game's own client and
// the benchmark's players keep theirs).
enum class Connection { PerRequest, KeptAlive };

// A client of the board on loopback `port`, with bounded waits: a board that stopped answering
// fails the test instead of hanging it.
std::unique_ptr<httplib::Client> connectTo(int port, Connection connection = Connection::PerRequest);

// One answer of the board: status 0 when none came (refused, cut or timed out).
struct Reply {
    int status = 0;
    QJsonObject json;
    QByteArray body;
    httplib::Headers headers;

    std::string header(const char *name) const;
    QString error() const { return json.value(QLatin1String("error")).toString(); }
};

Reply get(httplib::Client &client, const QString &path);
Reply post(httplib::Client &client, const QString &path, const QByteArray &body, const QString &token = {});

// Sends a request's head alone (its line and headers, the body it announces never sent) on a
// connection of its own; the status of the answer, 0 when none came in time. A board that
// answers has judged the request without waiting for its body.
int statusOfHeadAlone(int port, const QByteArray &head, int timeoutMs = 30000);

// A new player's token; nothing when the board gave none.
std::optional<QString> newPlayer(httplib::Client &client, const QString &name);

} // namespace zam::test
