// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardclient.h"

#include <QJsonDocument>

namespace zamtest {

BoardClient::BoardClient(int port) : client_("127.0.0.1", port)
{
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true); // a body written after its headers is not held back by Nagle
    client_.set_connection_timeout(10);
    client_.set_read_timeout(60);
    client_.set_write_timeout(60);
}

Answer BoardClient::answerOf(const httplib::Result &result)
{
    if (!result)
        return {};
    Answer answer;
    answer.status = result->status;
    answer.body = QByteArray::fromStdString(result->body);
    answer.json = QJsonDocument::fromJson(answer.body).object();
    return answer;
}

Answer BoardClient::get(const QString &path)
{
    return answerOf(client_.Get(path.toStdString()));
}

Answer BoardClient::post(const QString &path, const QByteArray &body, const QString &token)
{
    httplib::Headers headers;
    if (!token.isEmpty())
        headers.emplace("Authorization", "Bearer " + token.toStdString());
    return answerOf(client_.Post(path.toStdString(), headers, body.constData(), static_cast<std::size_t>(body.size()),
                                 "application/json"));
}

std::optional<QString> BoardClient::newPlayer(const QString &name)
{
    const Answer answer = post(QStringLiteral("/v1/players"),
                               QJsonDocument(QJsonObject{{QStringLiteral("name"), name}}).toJson(QJsonDocument::Compact));
    const QString token = answer.json.value(QStringLiteral("token")).toString();
    if (answer.status != 201 || token.isEmpty())
        return std::nullopt;
    return token;
}

Answer BoardClient::sendRun(const RunToSend &run, const QString &token)
{
    return post(QStringLiteral("/v1/runs"), runBody(run), token);
}

Answer BoardClient::top(int stage, zam::Mode mode)
{
    return get(QStringLiteral("/v1/packs/builtin/stages/%1/%2/top?limit=100").arg(stage).arg(modeName(mode)));
}

} // namespace zamtest
