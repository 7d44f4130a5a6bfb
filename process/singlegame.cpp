// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/singlegame.h"

#include "process/lockholder.h"
#include "process/wakeservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <utility>

namespace zam {
namespace {

// In the player's words, why no lock file could be made in the folder.
QString whyNoLockIn(const QString &folder, QLockFile::LockError error)
{
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return QCoreApplication::translate("zam::SingleGame", "読み取り専用のドライブです");
    if (error == QLockFile::PermissionError || !QFileInfo(folder).isWritable())
        return QCoreApplication::translate("zam::SingleGame", "書き込みが許可されていません");
    if (storage.isValid() && storage.bytesAvailable() < 4096)
        return QCoreApplication::translate("zam::SingleGame", "ディスクがいっぱいです");
    return QCoreApplication::translate("zam::SingleGame", "ロックファイルを書き込めません");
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

SingleGame::Claim SingleGame::claim(const QString &recordFolder, const PlayAnyway &playAnyway)
{
    whyUnlockable_.clear();
    if (recordFolder.isEmpty())
        return unlockable(QCoreApplication::translate("zam::SingleGame", "記録フォルダーの場所が決まりません"));
    if (!QDir().mkpath(recordFolder))
        return unlockable(QCoreApplication::translate("zam::SingleGame", "フォルダーを作れません"));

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
                return unlockable(QCoreApplication::translate("zam::SingleGame", "ロックファイルの場所にあるものを消せません"));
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
    wakeService_ = new WakeService(this);
    connect(wakeService_, &WakeService::woken, this, &SingleGame::anotherStart);
    // Without the bus the game still runs; it just cannot be brought forward.
    wakeService_->listen(recordFolder);
}

bool SingleGame::wakeRunningGame(const QString &recordFolder, const QByteArray &activationToken)
{
    return WakeService::wake(recordFolder, QString::fromUtf8(activationToken));
}

} // namespace zam
