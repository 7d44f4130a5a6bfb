// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace zamtest {

// A zamroku-board process on a free loopback port, for tests and the benchmark: started, killed
// without warning and started again on the same data.
class BoardProcess {
public:
    // `arguments` say where the data is and anything else; the listening address is added.
    BoardProcess(QString program, QStringList arguments);
    ~BoardProcess();
    BoardProcess(const BoardProcess &) = delete;
    BoardProcess &operator=(const BoardProcess &) = delete;

    // Starts the board and waits (bounded) for its "listening on" line. The reason, with what
    // the board wrote on stderr, when it does not come.
    std::optional<QString> start(int timeoutMs = 60'000);
    // SIGKILL, as a power cut would leave it, and waits for the process to be gone.
    void kill();
    // SIGTERM, then SIGKILL if it lingers.
    void stop();

    bool running() const;
    int port() const { return port_; }
    qint64 pid() const;
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    // What the board wrote on stderr, since it was first started (up to 64 KiB).
    QString errors() const { return errors_; }

private:
    void readErrors();

    QString program_;
    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    QTemporaryDir logs_;
    int port_ = 0;
    QString errors_;
};

} // namespace zamtest
