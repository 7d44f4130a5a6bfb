// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QUrl>

#include <optional>

// The private PostgreSQL server that the CTest fixture `postgres` starts (tests/board/postgres-server)
// and the databases tests make on it.
namespace zamtest {

// The server's URL (postgresql://zamboard:PASSWORD@127.0.0.1:PORT/zamboard) from the file the
// fixture writes in `folder`; nothing, with the reason in `why`, when it is not running.
std::optional<QUrl> postgresUrl(const QString &folder, QString *why = nullptr);

// A Qt SQL connection (QPSQL) to `url`, not yet opened. The caller removes it by name.
QSqlDatabase postgresConnection(const QUrl &url, const QString &connectionName);

// A database of its own for one test, made on the server at `server` and dropped again (with any
// connection still open to it) when this goes.
class ScratchDatabase {
public:
    explicit ScratchDatabase(QUrl server);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    // Empty when the database could not be made; error() says why.
    const QUrl &url() const { return m_url; }
    const QString &error() const { return m_error; }

private:
    bool run(const QString &statement);

    QUrl m_server;
    QUrl m_url;
    QString m_name;
    QString m_error;
};

} // namespace zamtest
