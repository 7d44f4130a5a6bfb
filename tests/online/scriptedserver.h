// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <vector>

namespace zam::test {

// What a server of the test's own does with one connection: answer these bytes and close, or
// (endless) answer them and then keep sending more without end.
struct ScriptedAnswer {
    QByteArray bytes;
    bool endless = false;
};

// A tiny HTTP-ish server on loopback, port chosen by the system, that answers each connection
// with the next of its answers (the last one again once they run out) after reading the
// request's head and body. It keeps every request it read.
class ScriptedServer : public QObject {
public:
    explicit ScriptedServer(std::vector<ScriptedAnswer> answers);
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    int connections() const { return connections_; }
    const QList<QByteArray> &requests() const { return requests_; }
    // When each connection came, in ms since the server started.
    const QList<qint64> &arrivals() const { return arrivals_; }

private:
    void answer(class QTcpSocket *socket, const ScriptedAnswer &scripted);

    QTcpServer server_;
    std::vector<ScriptedAnswer> answers_;
    int connections_ = 0;
    QList<QByteArray> requests_;
    QElapsedTimer clock_;
    QList<qint64> arrivals_;
};

// An HTTP answer with a JSON body and these extra header lines ("Name: value\r\n" each).
QByteArray httpAnswer(int status, const QByteArray &body, const QByteArray &headers = {});

} // namespace zam::test
