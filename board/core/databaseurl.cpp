// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/databaseurl.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace zam::board {
namespace {

// The libpq options a URL may carry; anything else would be passed to libpq unseen.
bool knownOption(const QString &key)
{
    static const QStringList known{QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
                                   QStringLiteral("connect_timeout"), QStringLiteral("application_name")};
    return known.contains(key);
}

bool plainValue(const QString &value)
{
    for (const QChar c : value)
        if (c.isSpace() || c == u'\'' || c == u'\\' || c == u'=')
            return false;
    return !value.isEmpty();
}

} // namespace

QString DatabaseUrl::shown() const
{
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += QString::fromLatin1(QUrl::toPercentEncoding(user)) + u'@';
    text += host.contains(u':') ? u'[' + host + u']' : host;
    text += u':' + QString::number(port) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(database));
    return text;
}

std::variant<DatabaseUrl, DatabaseUrlRefusal> parseDatabaseUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")))
        return DatabaseUrlRefusal{QStringLiteral("the database URL must look like postgresql://USER@HOST:PORT/DB")};
    DatabaseUrl parsed;
    parsed.user = url.userName();
    parsed.password = url.password();
    parsed.host = url.host();
    if (parsed.host.isEmpty())
        return DatabaseUrlRefusal{QStringLiteral("the database URL names no host")};
    parsed.port = url.port(5432);
    if (parsed.port <= 0 || parsed.port > 65535)
        return DatabaseUrlRefusal{QStringLiteral("the database URL's port is not 1 to 65535")};
    parsed.database = url.path().mid(1);
    if (parsed.database.isEmpty() || parsed.database.contains(u'/'))
        return DatabaseUrlRefusal{QStringLiteral("the database URL names no database (…/DB at its end)")};
    QStringList options;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!knownOption(key) || !plainValue(value))
            return DatabaseUrlRefusal{QStringLiteral("the database URL's option %1 is not one the board passes on").arg(key)};
        options << key + u'=' + value;
    }
    parsed.options = options.join(u';');
    return parsed;
}

} // namespace zam::board
