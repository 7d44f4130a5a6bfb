// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/board/boardhttp.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <httplib.h>

#include <memory>

namespace zam::test {

// Where the boards of a test keep their records: a PostgreSQL database when the environment
// names one in ZAM_BOARD_TEST_DATABASE (postgresql://…; shared by every test, so tests leave
// room for what others wrote), otherwise a temporary folder of their own for SQLite.
class BoardDatabase {
public:
    BoardDatabase();
    // --database URL or --data FOLDER.
    QStringList arguments() const;
    bool isPostgres() const { return !url_.isEmpty(); }
    bool isValid() const;

private:
    QString url_;
    std::unique_ptr<QTemporaryDir> folder_;
};

// A real zamroku-board process, for the tests and the benchmark: started with --listen
// 127.0.0.1:0, its port read from the line it prints, stopped with SIGTERM, or killed without
// warning and started again on the same data. Several may run on one database. Its output goes
// to files, not pipes: a pipe nobody reads would stall a talkative board.
class BoardProcess {
public:
    BoardProcess() = default;
    ~BoardProcess();
    BoardProcess(const BoardProcess &) = delete;
    BoardProcess &operator=(const BoardProcess &) = delete;

    static QString program();

    // Starts the board with these arguments after --listen and waits (bounded) for its
    // listening line. False when it ended or said nothing in time; errors() then says why.
    bool start(const QStringList &arguments, int timeoutMs = 60'000);
    // Starts it again with the arguments of the last start (the same data), on a new port.
    bool restart(int timeoutMs = 60'000);
    // SIGTERM, then SIGKILL if it lingers; true when it ended in time with exit code 0.
    bool stop(int timeoutMs = 30'000);
    // SIGKILL, as a power cut would leave it, and waits for the process to be gone.
    void kill();

    bool running() const;
    int port() const { return port_; }
    qint64 pid() const;
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    std::unique_ptr<httplib::Client> client(Connection connection = Connection::PerRequest) const;
    // Why the last start failed, if it did, then what the board wrote on stderr since it was
    // first started (the last 64 KiB).
    QString errors() const;

private:
    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    QTemporaryDir logs_;
    int port_ = 0;
    QString failure_;
};

// A board run to its end, for starts that must fail.
struct BoardExit {
    bool finished = false; // within the time given
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};
BoardExit runBoardToExit(const QStringList &arguments, int timeoutMs = 60'000);

} // namespace zam::test
