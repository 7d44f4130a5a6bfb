// SPDX-License-Identifier: GPL-3.0-or-later
#include "postgresserver.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace zamtest {

std::optional<QUrl> postgresUrl(const QString &folder, QString *why)
{
    QFile file(folder + QStringLiteral("/url"));
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = file.fileName() + QStringLiteral(": ") + file.errorString()
                   + QStringLiteral(" (is the CTest fixture `postgres` running?)");
        return std::nullopt;
    }
    const QUrl url(QString::fromUtf8(file.read(4096)).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("postgresql") || url.port() <= 0) {
        if (why)
            *why = file.fileName() + QStringLiteral(": not a postgresql:// URL");
        return std::nullopt;
    }
    return url;
}

QSqlDatabase postgresConnection(const QUrl &url, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(url.host());
    db.setPort(url.port());
    db.setUserName(url.userName());
    db.setPassword(url.password());
    db.setDatabaseName(url.path().mid(1));
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    return db;
}

ScratchDatabase::ScratchDatabase(QUrl server)
    : m_server(std::move(server))
    , m_name(QStringLiteral("zamtest_%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')))
{
    // The name is ours (hex digits only), so it is safe inside the statement; it cannot be bound.
    if (run(QStringLiteral("CREATE DATABASE %1").arg(m_name))) {
        m_url = m_server;
        m_url.setPath(u'/' + m_name);
    }
}

ScratchDatabase::~ScratchDatabase()
{
    if (!m_url.isEmpty())
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

bool ScratchDatabase::run(const QString &statement)
{
    const QString connection = QStringLiteral("scratch-") + m_name;
    bool done = false;
    {
        QSqlDatabase db = postgresConnection(m_server, connection);
        if (!db.open()) {
            m_error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            done = query.exec(statement);
            if (!done)
                m_error = query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

} // namespace zamtest
