// SPDX-License-Identifier: GPL-3.0-or-later
// Writes runs to a run history in a loop until it is killed: one such writer per request line
// read on standard input ("ROUND\n"), each a forked child of this program.
//   history_writer PATH
// Standard output: each writer writes "PID\n" once its first run is in the file, then "+LAP\n"
// for every run whose write has returned (the first included); LAP is ROUND * 10000 + the
// run's number, so every run of a test is told apart. When it has ended, this program writes
// "STATUS\n" (as waitpid() gives it).
#include "logic/history/runhistory.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zam::RunEnding;

constexpr int lapsPerRound = 10'000; // 100 rounds stay in a lap's range, 0 … 9999998

// Every fourth run a clear with a line of 2000 points, several pages of the file; the others
// hit a wall or leave the picture.
RunEnding runNumber(int lap, int i)
{
    RunEnding run{1, zam::Mode::Normal, QDateTime::currentDateTimeUtc(), RunEnding::How::Wall, lap, QPoint(i % 600, 5), {}};
    if (i % 4 == 0) {
        run.how = RunEnding::How::Clear;
        for (int tick = 0; tick < 2000; ++tick)
            run.path.push_back({tick, {tick % 600, (tick * 7) % 400}});
    } else if (i % 4 == 1) {
        run.how = RunEnding::How::Outside;
        run.at.reset();
    }
    return run;
}

[[noreturn]] void writeUntilKilled(const QString &path, int round)
{
    // Nothing is left running when the test dies before its kill.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    zam::RunHistory history(path);
    history.setMessenger([](const QString &message, const QString &details) {
        std::fprintf(stderr, "history_writer: %s %s\n", qPrintable(message), qPrintable(details));
    });
    QElapsedTimer running;
    running.start();
    for (int i = 0; running.elapsed() < 30'000 && i < lapsPerRound; ++i) {
        const int lap = round * lapsPerRound + i;
        history.runEnded(runNumber(lap, i));
        if (history.lastWriteFailed())
            ::_exit(1);
        if (i == 0)
            ::dprintf(STDOUT_FILENO, "%d\n", static_cast<int>(::getpid()));
        ::dprintf(STDOUT_FILENO, "+%d\n", lap);
    }
    ::_exit(3);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QString path = QString::fromLocal8Bit(argv[1]);

    QByteArray request;
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1) {
        if (c != '\n') {
            request += c;
            continue;
        }
        const int round = std::exchange(request, {}).toInt();
        const pid_t writer = ::fork();
        if (writer < 0)
            return 1;
        if (writer == 0)
            writeUntilKilled(path, round);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ::dprintf(STDOUT_FILENO, "%d\n", status);
    }
    return 0;
}
