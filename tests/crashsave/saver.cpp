// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the record file in a loop, alternating between the tables of savertables.h, until it is
// killed: one such saver per line read on standard input, each a forked child of this program.
// Forking from a program that has already loaded Qt and the code page keeps a round to a few
// milliseconds instead of a program start.
//   bestlap_saver PATH
// Standard output: each saver writes "PID\n" once it has written the file a first time; when it
// has ended, this program writes "STATUS\n" (as waitpid() gives it).
#include "logic/bestlapfile.h"
#include "tests/crashsave/savertables.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void saveUntilKilled(const QString &path, const QList<zam::RecordTable> &tables)
{
    // Nothing is left running when the test dies before its kill.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!zam::saveBestLapFile(path, tables.first()))
        ::_exit(1);
    ::dprintf(STDOUT_FILENO, "%d\n", static_cast<int>(::getpid()));
    QElapsedTimer running;
    running.start();
    for (qsizetype i = 1; running.elapsed() < 30'000; ++i)
        if (!zam::saveBestLapFile(path, tables[i % tables.size()]))
            ::_exit(1);
    ::_exit(3);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QList<zam::RecordTable> tables = saverTables();
    zam::formatBestLapFile(tables[1]); // loads the code page before the first fork

    char request = 0;
    while (::read(STDIN_FILENO, &request, 1) == 1) {
        const pid_t saver = ::fork();
        if (saver < 0)
            return 1;
        if (saver == 0)
            saveUntilKilled(path, tables);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ::dprintf(STDOUT_FILENO, "%d\n", status);
    }
    return 0;
}
