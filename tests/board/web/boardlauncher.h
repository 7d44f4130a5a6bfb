// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zam::boardweb {

// A real zamroku-board on loopback with a data folder of its own, stopped and its folder removed
// when this goes. It picks its own port and says which on its "listening on" line.
class BoardLauncher {
public:
    // Starts `program` and waits (bounded) for its line; `failure` says why when it is not there.
    bool start(const QString &program, QString &failure);
    ~BoardLauncher();

    QString baseUrl() const { return baseUrl_; }  // http://127.0.0.1:PORT
    int port() const { return port_; }
    // What the board has said on stderr so far, for a failure's message.
    QString log();

private:
    QTemporaryDir data_;
    std::unique_ptr<QProcess> board_;
    QString baseUrl_;
    int port_ = 0;
    QByteArray err_;
};

} // namespace zam::boardweb
