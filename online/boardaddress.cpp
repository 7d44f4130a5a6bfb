// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/boardaddress.h"

#include <QCoreApplication>

namespace zam::online {
std::variant<QUrl, QString> boardAddressFrom(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスが空です");
    // StrictMode refuses malformed text, such as bad percent escapes, rather than repairing it as
    // the default tolerant mode does.
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスが読めません");
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスは http:// か https:// で始めてください");
    if (!url.userInfo().isEmpty())
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスに名前やパスワードは入れられません");
    if (url.hasFragment())
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスに # は入れられません");
    if (url.hasQuery())
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスに ? は入れられません");
    if (url.host().isEmpty())
        return QCoreApplication::translate("zam::online::BoardAddress", "ボードのアドレスにホスト名がありません");
    url.setScheme(scheme);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
}

QString boardKey(const QUrl &address)
{
    // Works on any QUrl: user info, query and fragment are cut here, not refused as in
    // boardAddressFrom.
    QUrl key = address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Host case is folded because host names ignore case: HOST and host give one key.
    key.setHost(key.host().toLower());
    QString path = key.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    key.setPath(path);
    return key.toString();
}

} // namespace zam::online
