#include "singlegame.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace zam {
namespace {

// The running game listens on a local socket named after its folder, in the user's own
// runtime folder, so that a second start can ask it to come forward.
QString wakeSocketName(const QString &recordFolder)
{
    const QFileInfo info(recordFolder);
    const QString folder = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir(runtime).filePath(QStringLiteral("zamroku-") + QString::fromLatin1(hash.toHex().left(16)));
}

} // namespace

SingleGame::SingleGame(QObject *parent)
    : QObject(parent)
{
}

SingleGame::~SingleGame() = default;

QString SingleGame::lockFilePath(const QString &recordFolder)
{
    return QDir(recordFolder).filePath(QStringLiteral("zamroku.lock"));
}

SingleGame::Claim SingleGame::claim(const QString &recordFolder)
{
    QDir().mkpath(recordFolder);
    lock_ = std::make_unique<QLockFile>(lockFilePath(recordFolder));
    // A game holds its lock for hours: only a lock whose game is gone counts as stale.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        return error == QLockFile::LockFailedError ? Claim::AlreadyRunning : Claim::Unlockable;
    }

    const QString name = wakeSocketName(recordFolder);
    // We hold the lock, so a socket of that name is a leftover of a game that crashed.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
        Q_EMIT anotherStart();
    });
    // Without the socket the game still runs; it just cannot be brought forward.
    server_->listen(name);
    return Claim::Mine;
}

void SingleGame::wakeRunningGame(const QString &recordFolder)
{
    QLocalSocket socket;
    socket.connectToServer(wakeSocketName(recordFolder));
    if (socket.waitForConnected(1000))
        socket.disconnectFromServer();
}

} // namespace zam
