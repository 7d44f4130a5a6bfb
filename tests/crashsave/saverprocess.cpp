// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/crashsave/saverprocess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Spawns the program with two pipes: the request pipe becomes its standard input and the reply
// pipe its standard output. If any step fails, pid_ stays -1 and started() is false.
SaverProcess::SaverProcess(const QString &program, const QString &recordFile)
{
    int in[2];
    int out[2];
    // O_CLOEXEC keeps the raw pipe ends out of the program. dup2 clears that flag on the new
    // descriptors, so only the program's standard input and output survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    const QByteArray programBytes = program.toLocal8Bit();
    const QByteArray fileBytes = recordFile.toLocal8Bit();
    char *const argv[] = {const_cast<char *>(programBytes.constData()), const_cast<char *>(fileBytes.constData()),
                          nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends were closed just above. This lets a read here see end of file once the
    // program and its forked savers have all exited.
    requests_ = in[1];
    replies_ = out[0];
}

SaverProcess::~SaverProcess()
{
    // Kill the saver first, then close the input so the program leaves its read loop, and only
    // then kill and reap the program itself.
    if (saver_ > 0)
        ::kill(saver_, SIGKILL);
    if (requests_ >= 0)
        ::close(requests_); // the program ends at the end of its input
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (replies_ >= 0)
        ::close(replies_);
}

// Reads one byte at a time so nothing past the newline is consumed. The timeout restarts for each
// byte. A timeout, an error or end of file yields nothing.
std::optional<QByteArray> SaverProcess::readLine(int timeoutMs)
{
    QByteArray line;
    for (;;) {
        pollfd p{replies_, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, timeoutMs) != 1 || ::read(replies_, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
}

std::optional<pid_t> SaverProcess::startSaver(int timeoutMs, const QByteArray &request)
{
    // saver.cpp forks once per byte, while historywriter.cpp forks once per line. A request of
    // "7\n" starts round 7, whose laps run from 70000.
    if (::write(requests_, request.constData(), static_cast<size_t>(request.size())) != request.size())
        return std::nullopt;
    const auto line = readLine(timeoutMs);
    bool ok = false;
    const int pid = line ? line->toInt(&ok) : 0;
    if (!ok || pid <= 0)
        return std::nullopt;
    saver_ = pid;
    return pid;
}

std::optional<int> SaverProcess::killSaver(int timeoutMs, QList<QByteArray> *reports)
{
    ::kill(saver_, SIGKILL);
    // Reset here so the destructor never signals a process id that may since have been reused.
    saver_ = -1;
    auto line = readLine(timeoutMs);
    // The "+LAP" lines the saver wrote before dying come first, because the program writes the
    // status line only after waitpid.
    for (; line && line->startsWith('+'); line = readLine(timeoutMs))
        if (reports)
            *reports << line->mid(1);
    bool ok = false;
    const int status = line ? line->toInt(&ok) : 0;
    return ok ? std::optional<int>(status) : std::nullopt;
}
