// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/singlegame.h"

#include "windows/lockholder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>

#include <utility>

namespace zam {
namespace {

// In the player's words, why no lock file could be made in the folder.
QString whyNoLockIn(const QString &folder, QLockFile::LockError error)
{
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("読み取り専用のドライブです");
    if (error == QLockFile::PermissionError || !QFileInfo(folder).isWritable())
        return QStringLiteral("書き込みが許可されていません");
    if (storage.isValid() && storage.bytesAvailable() < 4096)
        return QStringLiteral("ディスクがいっぱいです");
    return QStringLiteral("ロックファイルを書き込めません");
}

} // namespace

SingleGame::SingleGame(QObject *parent)
    : QObject(parent)
{
}

SingleGame::~SingleGame() = default;

// The running game listens on a local socket named after its folder, in the user's own
// runtime folder, so that a second start can ask it to come forward.
QString SingleGame::wakeSocketName(const QString &recordFolder)
{
    const QFileInfo info(recordFolder);
    const QString folder = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir(runtime).filePath(QStringLiteral("zamroku-") + QString::fromLatin1(hash.toHex().left(16)));
}

QString SingleGame::lockFilePath(const QString &recordFolder)
{
    return QDir(recordFolder).filePath(QStringLiteral("zamroku.lock"));
}

SingleGame::Claim SingleGame::claim(const QString &recordFolder, const PlayAnyway &playAnyway)
{
    whyUnlockable_.clear();
    if (recordFolder.isEmpty())
        return unlockable(QStringLiteral("記録フォルダーの場所が決まりません"));
    if (!QDir().mkpath(recordFolder))
        return unlockable(QStringLiteral("フォルダーを作れません"));

    const QString path = lockFilePath(recordFolder);
    const LockHolder holder = inspectLock(path);
    switch (holder.kind) {
    case LockHolder::Kind::None:
    case LockHolder::Kind::ThisComputer:
        break;
    case LockHolder::Kind::OtherComputer:
        // Its game may have crashed there, or may run there now on a shared folder.
        if (!playAnyway(holder))
            return Claim::Declined;
        [[fallthrough]];
    case LockHolder::Kind::NotALock:
        // A regular file that stays is held by a live game, and tryLock says so below.
        if (!removeNonLock(path, holder)) {
            if (!QFileInfo(recordFolder).isWritable())
                return unlockable(whyNoLockIn(recordFolder, QLockFile::PermissionError));
            if (!holder.isRegularFile)
                return unlockable(QStringLiteral("ロックファイルの場所にあるものを消せません"));
        }
        break;
    }

    lock_ = std::make_unique<QLockFile>(path);
    // A game holds its lock for hours: only a lock whose game is gone counts as stale.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        if (error == QLockFile::LockFailedError)
            return Claim::AlreadyRunning;
        return unlockable(whyNoLockIn(recordFolder, error));
    }
    listenForOtherStarts(recordFolder);
    return Claim::Mine;
}

SingleGame::Claim SingleGame::unlockable(QString reason)
{
    whyUnlockable_ = std::move(reason);
    return Claim::Unlockable;
}

bool SingleGame::removeNonLock(const QString &path, const LockHolder &holder)
{
    // QLockFile's removal refuses a lock file that a live game holds locked.
    if (holder.isRegularFile)
        return QLockFile(path).removeStaleLockFile();
    const QFileInfo info(path);
    // An empty folder only: what is inside one is not the game's to delete.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path);
    // A link itself, never what it points to; a FIFO, a socket.
    return QFile::remove(path);
}

void SingleGame::listenForOtherStarts(const QString &recordFolder)
{
    const QString name = wakeSocketName(recordFolder);
    // We hold the lock, so a socket of that name is a leftover of a game that crashed.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection())
            hearStart(socket);
    });
    // Without the socket the game still runs; it just cannot be brought forward.
    server_->listen(name);
}

void SingleGame::hearStart(QLocalSocket *socket)
{
    // One line from the second start: its activation token, maybe empty. A start that hangs up
    // without one, or keeps the line waiting, still wakes the game.
    auto *patience = new QTimer(socket);
    patience->setSingleShot(true);
    const auto answer = [this, socket, patience](bool waitForMore) {
        if (waitForMore && socket->state() == QLocalSocket::ConnectedState && !socket->canReadLine()
            && socket->bytesAvailable() <= maxTokenLength)
            return;
        const bool whole = socket->canReadLine() || socket->state() != QLocalSocket::ConnectedState;
        const QByteArray line = whole ? socket->readLine(maxTokenLength + 2).trimmed() : QByteArray();
        patience->stop();
        socket->disconnect(this);
        socket->disconnectFromServer();
        socket->deleteLater();
        Q_EMIT anotherStart(line.size() <= maxTokenLength ? line : QByteArray());
    };
    connect(socket, &QLocalSocket::readyRead, this, [answer] { answer(true); });
    connect(socket, &QLocalSocket::disconnected, this, [answer] { answer(true); });
    connect(patience, &QTimer::timeout, this, [answer] { answer(false); });
    patience->start(2000);
    answer(true);
}

void SingleGame::wakeRunningGame(const QString &recordFolder, const QByteArray &activationToken)
{
    QLocalSocket socket;
    socket.connectToServer(wakeSocketName(recordFolder));
    if (!socket.waitForConnected(1000))
        return;
    socket.write(activationToken.left(maxTokenLength) + '\n');
    socket.waitForBytesWritten(1000);
    // Until the game has read it: hanging up at once could lose the line.
    socket.waitForDisconnected(1000);
}

} // namespace zam
