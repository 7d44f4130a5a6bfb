// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/boardprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace zam::test {
namespace {

// Read once for each BoardDatabase, when it is constructed.
constexpr const char *databaseVariable = "ZAM_BOARD_TEST_DATABASE";
// 64 KiB, used both when reading the listening line and for the stderr shown by errors().
constexpr qint64 outputCap = 64 * 1024;

// At most the last `cap` bytes of a file: the board's own words, read with a cap.
QByteArray tailOf(const QString &path, qint64 cap)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // For a 100 KiB file, reading starts at 36 KiB; a file under the cap is read from its start.
    file.seek(std::max<qint64>(0, file.size() - cap));
    return file.read(cap);
}

} // namespace

BoardDatabase::BoardDatabase() : url_(qEnvironmentVariable(databaseVariable))
{
    // The folder is created only when no URL is set, so arguments() relies on it existing whenever
    // url_ is empty.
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
    // The board is asked to stop and is killed if it lingers 15 s, so no test leaves one running.
    stop(15'000);
}

QString BoardProcess::program()
{
    return QStringLiteral(ZAM_BOARD_PROGRAM);
}

bool BoardProcess::start(const QStringList &arguments, int timeoutMs)
{
    arguments_ = arguments;
    return restart(timeoutMs);
}

bool BoardProcess::restart(int timeoutMs)
{
    // Any board from an earlier start is stopped first. Port and failure are cleared so nothing
    // from that board outlives this start.
    stop();
    port_ = 0;
    failure_.clear();
    if (!logs_.isValid()) {
        failure_ = QStringLiteral("no temporary folder for the board's output");
        return false;
    }
    const QString out = logs_.filePath(QStringLiteral("stdout"));
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program());
    process_->setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + arguments_);
    // The file is truncated on each start, so the listening line found below belongs to this run
    // and not the last one.
    process_->setStandardOutputFile(out, QIODevice::Truncate);
    // Kept over restarts: what a killed board said is still there for the failure message.
    process_->setStandardErrorFile(logs_.filePath(QStringLiteral("stderr")), QIODevice::Append);
    process_->start();
    if (!process_->waitForStarted(timeoutMs)) {
        failure_ = program() + QStringLiteral(" did not start: ") + process_->errorString();
        return false;
    }

    // The whole line, its end included: a port read while it is being written would be cut.
    static const QRegularExpression listening(
        QStringLiteral("^zamroku-board: listening on https?://127\\.0\\.0\\.1:(\\d+)\\r?$"),
        QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(timeoutMs);
    // Polls the output file about every 50 ms until the deadline.
    while (!deadline.hasExpired()) {
        const QString written = QString::fromUtf8(tailOf(out, outputCap));
        if (const auto match = listening.match(written.left(written.lastIndexOf(u'\n') + 1)); match.hasMatch()) {
            port_ = match.captured(1).toInt();
            return true;
        }
        // Returns at once when the board ends, so a refusal is seen without waiting.
        if (process_->waitForFinished(50) || process_->state() == QProcess::NotRunning)
            break;
    }
    failure_ = process_->state() == QProcess::NotRunning
                   ? QStringLiteral("the board ended (exit %1)").arg(process_->exitCode())
                   : QStringLiteral("the board did not say where it listens in time");
    // A board that is up but silent is killed, so a failed start leaves nothing running.
    kill();
    return false;
}

bool BoardProcess::stop(int timeoutMs)
{
    // With nothing running there is nothing to stop, and false is returned.
    if (!running())
        return false;
    process_->terminate();
    const bool ended = process_->waitForFinished(timeoutMs);
    if (!ended)
        kill();
    // Returns true only for a clean exit with code 0; a board killed after the timeout reports
    // false.
    return ended && process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

void BoardProcess::kill()
{
    if (!running())
        return;
    process_->kill();
    process_->waitForFinished(30'000);
}

bool BoardProcess::running() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

qint64 BoardProcess::pid() const
{
    // Returns 0 once the process is gone, as well as before any start.
    return running() ? process_->processId() : 0;
}

std::unique_ptr<httplib::Client> BoardProcess::client(Connection connection) const
{
    // Uses the port of the last successful start; before one, or after a failed one, the port is
    // 0.
    return connectTo(port_, connection);
}

QString BoardProcess::errors() const
{
    const QString written =
        logs_.isValid() ? QString::fromUtf8(tailOf(logs_.filePath(QStringLiteral("stderr")), outputCap)).trimmed() : QString();
    if (failure_.isEmpty())
        return written;
    // The failure comes first, then stderr after a colon; either one stands alone when the other
    // is empty.
    return written.isEmpty() ? failure_ : failure_ + QStringLiteral(": ") + written;
}

BoardExit runBoardToExit(const QStringList &arguments, int timeoutMs)
{
    // Pipes are safe here: waiting for the end reads them as they fill.
    QProcess process;
    process.start(BoardProcess::program(), arguments);
    BoardExit result;
    result.finished = process.waitForFinished(timeoutMs);
    // A board that overran is killed and reaped before its exit code and output are read.
    if (!result.finished) {
        process.kill();
        process.waitForFinished(30'000);
    }
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

} // namespace zam::test
