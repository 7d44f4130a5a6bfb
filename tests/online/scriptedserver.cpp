// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/online/scriptedserver.h"

#include <QTcpSocket>

#include <memory>

namespace zam::test {
namespace {

// The endless answer stops somewhere, so a client that never stops reading cannot hang the test.
constexpr qint64 endlessLimit = 256 * 1024 * 1024;
// A buffered request larger than this stops growing and is never answered; the size check comes
// before the append, so the buffer can end up one read past the cap.
constexpr qint64 requestCap = 1024 * 1024;

// True once `request` holds its head and the body its Content-Length announces.
bool complete(const QByteArray &request)
{
    // The head ends at the first blank line, and the body's length cannot be known until the head
    // is in.
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    // With no Content-Length header the body counts as empty, so a head alone completes the
    // request; if the header repeats, the last one wins, and a value that is not a number reads as
    // 0.
    qint64 length = 0;
    for (const QByteArray &line : request.left(headEnd).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The header name is matched case-insensitively; mid(15) skips exactly the fifteen
        // characters of "content-length:".
        if (trimmed.toLower().startsWith("content-length:"))
            length = trimmed.mid(15).trimmed().toLongLong();
    }
    // The body is whatever follows the four-byte separator: with the head ending at index 100 and
    // Content-Length 10, the request is complete once it holds 114 bytes.
    return request.size() - (headEnd + 4) >= length;
}

} // namespace

QByteArray httpAnswer(int status, const QByteArray &body, const QByteArray &headers)
{
    // The reason text is always "X". Each line in `headers` must end in "\r\n" because the blank
    // line is added after them, and "Connection: close" matches answer() closing the socket.
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

ScriptedServer::ScriptedServer(std::vector<ScriptedAnswer> answers)
    : answers_(std::move(answers))
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several pending sockets, so the loop drains them
        // all.
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            // The answer is chosen when the connection is accepted, by its index: with two
            // answers, the fourth connection gets answers_[1]. With no answers, the default is
            // empty bytes and not endless, so the client is simply closed after its request.
            const ScriptedAnswer scripted = answers_.empty()
                                                ? ScriptedAnswer{}
                                                : answers_[std::min<std::size_t>(connections_, answers_.size() - 1)];
            ++connections_;
            arrivals_.append(clock_.elapsed());
            // Shared so that the buffer and flag of this one connection outlive the constructor
            // and live as long as the readyRead lambda that copies them.
            auto request = std::make_shared<QByteArray>();
            auto answered = std::make_shared<bool>(false);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request, answered, scripted] {
                // Bytes are always read, even when they will be ignored, so they do not pile up in
                // the socket.
                const QByteArray bytes = socket->readAll();
                // Each connection gets exactly one answer; any bytes after a complete request are
                // dropped.
                if (*answered || request->size() > requestCap)
                    return;
                *request += bytes;
                if (complete(*request)) {
                    *answered = true;
                    // Only complete requests are kept, so a connection dropped early still counts
                    // in connections_ and arrivals_ but adds nothing here.
                    requests_.append(*request);
                    answer(socket, scripted);
                }
            });
            // The socket itself is the context, so it is deleted once the peer or
            // disconnectFromHost closes it.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    clock_.start();
    // Port 0 lets the system choose a free port; the result is not checked here, and callers read
    // listening() and port().
    server_.listen(QHostAddress::LocalHost, 0);
}

void ScriptedServer::answer(QTcpSocket *socket, const ScriptedAnswer &scripted)
{
    socket->write(scripted.bytes);
    if (!scripted.endless) {
        // disconnectFromHost waits for the queued bytes to be written before it closes.
        socket->disconnectFromHost();
        return;
    }
    // Each bytesWritten report, starting with the one for scripted.bytes, adds one 64 KiB chunk
    // while fewer than four are queued. Memory stays bounded however slowly the client reads, and
    // the socket closes after 256 MiB in all (4096 chunks).
    auto sent = std::make_shared<qint64>(0);
    const QByteArray chunk(64 * 1024, '7');
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, sent, chunk](qint64 written) {
        *sent += written;
        // Once the socket has left the connected state below the limit, nothing more is written,
        // no further reports arrive, and the chain simply ends.
        if (*sent < endlessLimit && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
        else if (*sent >= endlessLimit)
            socket->disconnectFromHost();
    });
}

} // namespace zam::test
