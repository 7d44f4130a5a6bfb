// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <sys/types.h>

// The saver program (saver.cpp, historywriter.cpp) as a child process: starts savers on request
// and tells how they ended, and what they reported on the way. Its savers and the program itself are killed and reaped when this object goes, so a
// failed assertion leaves nothing running.
class SaverProcess {
public:
    SaverProcess(const QString &program, const QString &recordFile);
    ~SaverProcess();
    SaverProcess(const SaverProcess &) = delete;
    SaverProcess &operator=(const SaverProcess &) = delete;

    bool started() const { return pid_ > 0; }
    // Starts a saver with the request line given and waits until it has written the file a first
    // time; its process id, or nothing when it failed or the timeout passed.
    std::optional<pid_t> startSaver(int timeoutMs, const QByteArray &request = "\n");
    // SIGKILL to the saver; how it ended, as waitpid() reports it, or nothing on a timeout. The
    // lines it reported before ("+..."), without their "+", go to `reports` when given.
    std::optional<int> killSaver(int timeoutMs, QList<QByteArray> *reports = nullptr);

private:
    std::optional<QByteArray> readLine(int timeoutMs);

    pid_t pid_ = -1;
    pid_t saver_ = -1;
    int requests_ = -1;
    int replies_ = -1;
};
