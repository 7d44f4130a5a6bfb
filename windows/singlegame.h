#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace zam {

// One game per data folder. Two games saving into one folder would each write their own table
// and the last save would silently drop the other's records. The lock is QLockFile's, which
// notices a lock left behind by a game that crashed and takes it over.
class SingleGame : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Mine,           // this is the only game on the folder
        AlreadyRunning, // another game holds it
        Unlockable,     // the folder cannot hold a lock (read-only): nothing can be saved there either
    };

    explicit SingleGame(QObject *parent = nullptr);
    ~SingleGame() override;

    Claim claim(const QString &recordFolder);

    // Asks the game that holds the folder to bring its window forward.
    static void wakeRunningGame(const QString &recordFolder);

    static QString lockFilePath(const QString &recordFolder);

Q_SIGNALS:
    // Someone started the game again on this folder.
    void anotherStart();

private:
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
};

} // namespace zam
