// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shippedruns.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <httplib.h>

#include <optional>

// The board's API from the player's side, over one kept-alive connection.
namespace zamtest {

struct Answer {
    int status = 0; // 0: no answer (refused connection, cut, timed out)
    QJsonObject json;
    QByteArray body;
};

class BoardClient {
public:
    explicit BoardClient(int port);

    Answer get(const QString &path);
    Answer post(const QString &path, const QByteArray &body, const QString &token = {});

    // A new player's token; nothing when the board did not give one.
    std::optional<QString> newPlayer(const QString &name);
    Answer sendRun(const RunToSend &run, const QString &token);
    // GET /v1/packs/builtin/stages/N/MODE/top?limit=100
    Answer top(int stage, zam::Mode mode);

private:
    static Answer answerOf(const httplib::Result &result);

    httplib::Client client_;
};

} // namespace zamtest
