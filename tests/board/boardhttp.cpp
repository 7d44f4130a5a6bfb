// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/boardhttp.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zam::test {
namespace {

// With no result (refused, cut or timed out), the default Reply with status 0 is returned. json
// stays empty unless the body parses as a JSON object.
Reply replyOf(const httplib::Result &result)
{
    Reply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    reply.headers = result->headers;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (document.isObject())
        reply.json = document.object();
    return reply;
}

} // namespace

std::unique_ptr<httplib::Client> connectTo(int port, Connection connection)
{
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(connection == Connection::KeptAlive);
    client->set_tcp_nodelay(true); // a body written after its headers is not held back by Nagle
    // Timeouts are in seconds: ten to connect, and a minute to read or write.
    client->set_connection_timeout(10);
    client->set_read_timeout(60);
    client->set_write_timeout(60);
    return client;
}

std::string Reply::header(const char *name) const
{
    // Headers may hold a name more than once, and find gives one of its values. An absent name
    // gives an empty string.
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

Reply get(httplib::Client &client, const QString &path)
{
    return replyOf(client.Get(path.toStdString()));
}

Reply post(httplib::Client &client, const QString &path, const QByteArray &body, const QString &token)
{
    httplib::Headers headers;
    // Without a token, no Authorization header is sent.
    if (!token.isEmpty())
        headers.emplace("Authorization", "Bearer " + token.toStdString());
    return replyOf(client.Post(path.toStdString(), headers, body.constData(), static_cast<std::size_t>(body.size()),
                               "application/json"));
}

int statusOfHeadAlone(int port, const QByteArray &head, int timeoutMs)
{
    // A raw socket is used instead of httplib, so only the bytes of `head` ever go out.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0
        && ::send(fd, head.constData(), static_cast<std::size_t>(head.size()), MSG_NOSIGNAL) == head.size()) {
        const QDeadlineTimer deadline(timeoutMs);
        // Reads only until the CRLF ending the status line has arrived, polling in slices of at
        // most a second until the deadline.
        while (!answer.contains("\r\n") && !deadline.hasExpired()) {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000))) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            // Zero or less means the board closed the connection or recv failed; whatever came so
            // far is parsed.
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<qsizetype>(got));
        }
    }
    ::close(fd);
    // "HTTP/1.1 413 Payload Too Large"
    const QList<QByteArray> words = answer.left(answer.indexOf("\r\n")).split(' ');
    // Anything not starting with an HTTP version, including an empty answer, yields 0.
    return words.size() >= 2 && words[0].startsWith("HTTP/") ? words[1].toInt() : 0;
}

std::optional<QString> newPlayer(httplib::Client &client, const QString &name)
{
    const Reply reply = post(client, QStringLiteral("/v1/players"),
                             QJsonDocument(QJsonObject{{QStringLiteral("name"), name}}).toJson(QJsonDocument::Compact));
    const QString token = reply.json.value(QLatin1String("token")).toString();
    // A player counts only when the status is 201 and the token is non-empty.
    if (reply.status != 201 || token.isEmpty())
        return std::nullopt;
    return token;
}

} // namespace zam::test
