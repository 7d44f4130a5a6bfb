// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/boardprocess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <csignal>

namespace zam::test {
namespace {

constexpr const char *databaseVariable = "ZAM_BOARD_TEST_DATABASE";

} // namespace

BoardDatabase::BoardDatabase() : url_(qEnvironmentVariable(databaseVariable))
{
    if (url_.isEmpty())
        folder_ = std::make_unique<QTemporaryDir>();
}

bool BoardDatabase::isValid() const
{
    return !url_.isEmpty() || (folder_ && folder_->isValid());
}

QStringList BoardDatabase::arguments() const
{
    if (!url_.isEmpty())
        return {QStringLiteral("--database"), url_};
    return {QStringLiteral("--data"), folder_->path()};
}

BoardProcess::~BoardProcess()
{
    if (running())
        kill();
}

QString BoardProcess::program()
{
    return QStringLiteral(ZAM_BOARD_PROGRAM);
}

bool BoardProcess::start(const QStringList &arguments, int timeoutMs)
{
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program());
    process_->setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + arguments);
    process_->setReadChannel(QProcess::StandardOutput);
    process_->start();
    if (!process_->waitForStarted(timeoutMs))
        return false;
    static const QRegularExpression line(QStringLiteral("^zamroku-board: listening on https?://127\\.0\\.0\\.1:(\\d+)$"));
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (process_->canReadLine()) {
            const QString text = QString::fromUtf8(process_->readLine()).trimmed();
            if (const auto match = line.match(text); match.hasMatch()) {
                port_ = match.captured(1).toInt();
                return port_ > 0;
            }
        }
        if (process_->state() != QProcess::Running)
            return false;
        process_->waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
    return false;
}

bool BoardProcess::stop(int timeoutMs)
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return false;
    process_->terminate();
    const bool ended = process_->waitForFinished(timeoutMs);
    return ended && process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

void BoardProcess::kill()
{
    if (!process_)
        return;
    process_->kill();
    process_->waitForFinished(30000);
}

bool BoardProcess::running() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

QString BoardProcess::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

std::unique_ptr<httplib::Client> BoardProcess::client() const
{
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    // Bounded: a board that stopped answering fails the test instead of hanging it.
    client->set_connection_timeout(10);
    client->set_read_timeout(60);
    client->set_write_timeout(60);
    return client;
}

QByteArray BoardProcess::standardError()
{
    return process_ ? process_->readAllStandardError() : QByteArray();
}

BoardExit runBoardToExit(const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(BoardProcess::program(), arguments);
    BoardExit result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(30000);
    }
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

} // namespace zam::test
