// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/board/web/boardlauncher.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace zam::boardweb {

namespace {
// A loaded two-core machine may take a while to open the database and bind.
constexpr int startLimitMs = 60000;
constexpr int stopLimitMs = 20000;
} // namespace

bool BoardLauncher::start(const QString &program, QString &failure)
{
    if (!data_.isValid()) {
        failure = QStringLiteral("no temporary data folder: %1").arg(data_.errorString());
        return false;
    }
    board_ = std::make_unique<QProcess>();
    board_->start(program, {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                            data_.path()});
    if (!board_->waitForStarted(startLimitMs)) {
        failure = QStringLiteral("%1 did not start: %2").arg(program, board_->errorString());
        return false;
    }
    static const QRegularExpression line(QStringLiteral("^zamroku-board: listening on (http://127\\.0\\.0\\.1:(\\d+))\\s*$"));
    QByteArray out;
    const QDeadlineTimer deadline(startLimitMs);
    while (!deadline.hasExpired()) {
        if (board_->canReadLine() || board_->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            while (board_->canReadLine()) {
                const QString text = QString::fromUtf8(board_->readLine());
                out += text.toUtf8();
                if (const auto match = line.match(text); match.hasMatch()) {
                    baseUrl_ = match.captured(1);
                    port_ = match.captured(2).toInt();
                    return true;
                }
            }
        }
        if (board_->state() == QProcess::NotRunning)
            break;
    }
    failure = QStringLiteral("no 'listening on' line from the board; it said: %1 %2")
                  .arg(QString::fromUtf8(out), log());
    return false;
}

QString BoardLauncher::log()
{
    if (board_)
        err_ += board_->readAllStandardError();
    return QString::fromUtf8(err_);
}

BoardLauncher::~BoardLauncher()
{
    if (!board_ || board_->state() == QProcess::NotRunning)
        return;
    board_->terminate();
    if (!board_->waitForFinished(stopLimitMs)) {
        board_->kill();
        board_->waitForFinished(stopLimitMs);
    }
}

} // namespace zam::boardweb
