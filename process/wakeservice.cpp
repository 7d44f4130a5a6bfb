// SPDX-License-Identifier: GPL-3.0-or-later
#include "process/wakeservice.h"

#include "logic/diagnostics.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>

namespace zam {
namespace {

// The folder as one bus name element: letters and digits, never a digit first.
QString folderKey(const QString &recordFolder)
{
    // The folder is resolved to its canonical path when it exists, so two starts that name it
    // through different relative paths or symbolic links meet on one bus name; a folder not yet
    // made falls back to its absolute path.
    const QFileInfo info(recordFolder);
    const QString folder = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    // The first 16 hex digits of the path's SHA-256 give a fixed-length key of lowercase letters
    // and digits, and the leading "f" keeps the bus name element from starting with a digit.
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256);
    return QStringLiteral("f") + QString::fromLatin1(hash.toHex().left(16));
}

// A second start waits this long for the game to answer, at most.
constexpr int answerMilliseconds = 1000;

} // namespace

WakeService::WakeService(QObject *parent)
    : QObject(parent)
{
}

WakeService::~WakeService()
{
    // A service that never listened, or whose listen failed, holds nothing on the bus to give
    // back.
    if (service_.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(service_);
    bus.unregisterObject(path_);
}

QString WakeService::serviceName(const QString &recordFolder)
{
    return QStringLiteral("com.example.zamroku.") + folderKey(recordFolder);
}

QString WakeService::objectPath(const QString &recordFolder)
{
    return QStringLiteral("/com/example/zamroku/") + folderKey(recordFolder);
}

QString WakeService::interfaceName()
{
    return QStringLiteral("com.example.zamroku.Game");
}

bool WakeService::listen(const QString &recordFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A second listen is refused while a name is held, so service_ and path_ always describe one
    // registration.
    if (!bus.isConnected() || !service_.isEmpty())
        return false;
    const QString path = objectPath(recordFolder);
    // The object goes up before the name, so a caller who finds the name finds Wake behind it;
    // only slots marked Q_SCRIPTABLE are exported.
    if (!bus.registerObject(path, this, QDBusConnection::ExportScriptableSlots)) {
        qCWarning(zamDiagnostics).noquote() << "a second start cannot wake this game: the object" << path
                                            << "could not be put on the session bus";
        return false;
    }
    const QString service = serviceName(recordFolder);
    // This fails when another process already holds the folder's name; the object is taken down
    // again so nothing is left half registered.
    if (!bus.registerService(service)) {
        qCWarning(zamDiagnostics).noquote() << "a second start cannot wake this game: the name" << service
                                            << "could not be taken on the session bus:" << bus.lastError().message();
        bus.unregisterObject(path);
        return false;
    }
    // Stored only on full success: the destructor takes an empty service_ to mean there is nothing
    // to unregister.
    service_ = service;
    path_ = path;
    return true;
}

bool WakeService::wake(const QString &recordFolder, const QString &activationToken)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(recordFolder), objectPath(recordFolder),
                                                       interfaceName(), QStringLiteral("Wake"));
    // An over-long token is sent as an empty string rather than dropping the call, so the game
    // still comes forward without it.
    call << (activationToken.size() <= maxTokenLength ? activationToken : QString());
    // Nobody on the name answers at once, from the bus itself.
    return bus.call(call, QDBus::Block, answerMilliseconds).type() == QDBusMessage::ReplyMessage;
}

void WakeService::Wake(const QString &activationToken)
{
    // Any bus client may call Wake, so the length is checked again here, in UTF-8 bytes; a token
    // over maxTokenLength reaches woken's listeners empty.
    const QByteArray token = activationToken.toUtf8();
    Q_EMIT woken(token.size() <= maxTokenLength ? token : QByteArray());
}

} // namespace zam
