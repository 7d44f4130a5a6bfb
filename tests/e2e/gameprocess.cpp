// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/gameprocess.h"

#include "tests/e2e/failure.h"

namespace zam::e2e {

GameProcess::GameProcess(const QString &program, const QStringList &arguments)
{
    // Merged, so output() shows the game's stderr and stdout interleaved as it wrote them.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, arguments);
    if (!process_.waitForStarted(10000))
        throw Failure(QStringLiteral("the game did not start: %1").arg(process_.errorString()));
}

GameProcess::~GameProcess()
{
    if (!running())
        return;
    process_.kill();
    process_.waitForFinished(5000);
}

bool GameProcess::endsWithin(std::chrono::milliseconds limit)
{
    // A false return means either a timeout or a game that had already ended. running() separates
    // the two, so a finished game still has its exit status judged. A crash counts as failure.
    if (!process_.waitForFinished(static_cast<int>(limit.count())) && running())
        return false;
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString GameProcess::output()
{
    // readAll drains the buffer, so the bytes are kept here and each call returns everything
    // printed so far.
    output_ += process_.readAll();
    return QString::fromLocal8Bit(output_);
}

} // namespace zam::e2e
