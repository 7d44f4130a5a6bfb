// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zam {

struct LockHolder;
class WakeService;

// One game per data folder. Two games saving into one folder would each write their own table
// and the last save would silently drop the other's records. The lock is QLockFile's: a lock of
// this computer whose game is gone is taken over, and so is anything that is no lock at all.
class SingleGame : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Mine,           // this is the only game on the folder
        AlreadyRunning, // a game of this computer holds it
        Declined,       // another computer's game holds it, and the player chose not to play
        Unlockable,     // no lock can be made there: nothing may be saved there either
    };

    // Asked when the lock was written by another computer: whether to take it over and play.
    using PlayAnyway = std::function<bool(const LockHolder &holder)>;

    explicit SingleGame(QObject *parent = nullptr);
    ~SingleGame() override;

    Claim claim(const QString &recordFolder, const PlayAnyway &playAnyway);
    // Why the last claim was Unlockable, in the player's words.
    QString whyUnlockable() const { return whyUnlockable_; }

    // Asks the game that holds the folder to bring its window forward. On Wayland only a start
    // the desktop gave an activation token (XDG_ACTIVATION_TOKEN) may do that: it is handed on.
    // False when no game answered.
    static bool wakeRunningGame(const QString &recordFolder, const QByteArray &activationToken = {});

    static QString lockFilePath(const QString &recordFolder);

Q_SIGNALS:
    // Someone started the game again on this folder; with the activation token it was given.
    void anotherStart(const QByteArray &activationToken);

private:
    Claim unlockable(QString reason);
    bool removeNonLock(const QString &path, const LockHolder &holder);
    void listenForOtherStarts(const QString &recordFolder);

    std::unique_ptr<QLockFile> lock_;
    WakeService *wakeService_ = nullptr;
    QString whyUnlockable_;
};

} // namespace zam
