// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace zam {

// How a second start on a folder reaches the game already playing on it: a name of the folder's
// own on the session bus. The bus is open anyway (Qt's desktop integration uses it), and only
// the player's own programs reach it. Without a session bus nothing is heard; the second start
// is refused all the same, by the lock.
class WakeService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.example.zamroku.Game")
public:
    explicit WakeService(QObject *parent = nullptr);
    ~WakeService() override;

    // Takes the folder's name on the bus; false when there is no bus or the name is taken.
    bool listen(const QString &recordFolder);
    // The second start's side: asks whoever holds the folder's name to come forward, handing on
    // the desktop's activation token. False when nobody answered.
    static bool wake(const QString &recordFolder, const QString &activationToken);

    static QString serviceName(const QString &recordFolder);
    static QString objectPath(const QString &recordFolder);
    static QString interfaceName();

    // Tokens are short; a longer one is no token.
    static constexpr qsizetype maxTokenLength = 4096;

public Q_SLOTS:
    // The bus method, named in the bus's own style.
    Q_SCRIPTABLE void Wake(const QString &activationToken);

Q_SIGNALS:
    void woken(const QByteArray &activationToken);

private:
    QString service_;
    QString path_;
};

} // namespace zam
