// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <httplib.h>

#include <memory>
#include <optional>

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

// A real zamroku-board process: started with --listen 127.0.0.1:0, its port read from the line
// it prints, stopped with SIGTERM or killed. Several may run on one database.
class BoardProcess {
public:
    BoardProcess() = default;
    ~BoardProcess();
    BoardProcess(const BoardProcess &) = delete;
    BoardProcess &operator=(const BoardProcess &) = delete;

    static QString program();

    // Starts the board with these arguments after --listen, waits for its listening line.
    // False when it exited or printed nothing in time; standardError() then says why.
    bool start(const QStringList &arguments, int timeoutMs = 60000);
    // SIGTERM, then waits for the exit; false when it did not end in time or ended badly.
    bool stop(int timeoutMs = 30000);
    // SIGKILL, as a machine stopping would; waits for the exit.
    void kill();

    bool running() const;
    int port() const { return port_; }
    QString url() const;
    std::unique_ptr<httplib::Client> client() const;
    QByteArray standardError();

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

// A board run to its end, for starts that must fail.
struct BoardExit {
    bool finished = false; // within the time given
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};
BoardExit runBoardToExit(const QStringList &arguments, int timeoutMs = 60000);

} // namespace zam::test
