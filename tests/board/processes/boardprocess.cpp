// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

namespace zamtest {

BoardProcess::BoardProcess(QString program, QStringList arguments)
    : program_(std::move(program)), arguments_(std::move(arguments))
{
}

BoardProcess::~BoardProcess()
{
    stop();
}

std::optional<QString> BoardProcess::start(int timeoutMs)
{
    stop();
    port_ = 0;
    errors_.clear();
    if (!logs_.isValid())
        return QStringLiteral("no temporary folder for the board's output");
    // Its output goes to files, not pipes: a pipe nobody reads would stall a talkative board.
    const QString out = logs_.filePath(QStringLiteral("stdout"));
    const QString err = logs_.filePath(QStringLiteral("stderr"));
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program_);
    process_->setArguments(arguments_ + QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
    process_->setStandardOutputFile(out, QIODevice::Truncate);
    process_->setStandardErrorFile(err, QIODevice::Append);
    process_->start();
    if (!process_->waitForStarted(timeoutMs))
        return program_ + QStringLiteral(" did not start: ") + process_->errorString();

    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    const QDeadlineTimer deadline(timeoutMs);
    QFile file(out);
    while (!deadline.hasExpired()) {
        if (file.open(QIODevice::ReadOnly)) {
            const auto match = listening.match(QString::fromUtf8(file.read(64 * 1024)));
            file.close();
            if (match.hasMatch()) {
                port_ = match.captured(1).toInt();
                return std::nullopt;
            }
        }
        // Returns at once when the board ends, so a refusal is seen without waiting.
        if (process_->waitForFinished(50) || process_->state() == QProcess::NotRunning)
            break;
    }
    const QString why = process_->state() == QProcess::NotRunning
                            ? QStringLiteral("the board ended (exit %1)").arg(process_->exitCode())
                            : QStringLiteral("the board did not say where it listens in time");
    stop();
    readErrors();
    return why + QStringLiteral(": ") + errors_.trimmed();
}

void BoardProcess::kill()
{
    if (!running())
        return;
    process_->kill();
    process_->waitForFinished(30'000);
    readErrors();
}

void BoardProcess::stop()
{
    if (!running())
        return;
    process_->terminate();
    if (!process_->waitForFinished(15'000))
        kill();
    readErrors();
}

void BoardProcess::readErrors()
{
    QFile file(logs_.filePath(QStringLiteral("stderr")));
    if (file.open(QIODevice::ReadOnly))
        errors_ = QString::fromUtf8(file.read(64 * 1024));
}

bool BoardProcess::running() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

qint64 BoardProcess::pid() const
{
    return running() ? process_->processId() : 0;
}

} // namespace zamtest
