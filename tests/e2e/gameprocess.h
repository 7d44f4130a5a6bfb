// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

namespace zam::e2e {

// The game under test, started as a player would start it: by its path (and a stage pack
// folder, if the test names one), in the environment
// of the test (which chooses the data folders), from whatever the current folder is.
class GameProcess {
public:
    explicit GameProcess(const QString &program, const QStringList &arguments = {});
    ~GameProcess();
    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    // True when it ended by itself, with exit code 0, within `limit`.
    bool endsWithin(std::chrono::milliseconds limit);
    QString output();

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace zam::e2e
