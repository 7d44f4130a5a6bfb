// SPDX-License-Identifier: GPL-3.0-or-later
// The private PostgreSQL server the board's tests run on: reachable through Qt's driver with the
// fixture's password and no other, as the set-up script promises, and able to give each test a
// database of its own.
#include "postgresserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using zamtest::postgresConnection;
using zamtest::postgresUrl;

QUrl serverUrl()
{
    QString why;
    const auto url = postgresUrl(QStringLiteral(ZAM_POSTGRES_DIR), &why);
    return url ? *url : QUrl();
}

// One value the server reports on a fresh connection to `url`.
QString ask(const QUrl &url, const QString &statement)
{
    QString answer;
    {
        QSqlDatabase db = postgresConnection(url, QStringLiteral("ask"));
        if (!db.open())
            return QStringLiteral("not opened: ") + db.lastError().text();
        QSqlQuery query(db);
        if (!query.exec(statement) || !query.next())
            answer = QStringLiteral("failed: ") + query.lastError().text();
        else
            answer = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ask"));
    return answer;
}

TEST(PostgresServer, FixtureWritesAUrlOnLoopback)
{
    QString why;
    const auto url = postgresUrl(QStringLiteral(ZAM_POSTGRES_DIR), &why);
    ASSERT_TRUE(url) << why.toStdString();
    EXPECT_EQ(url->host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(url->userName(), QStringLiteral("zamboard"));
    EXPECT_FALSE(url->password().isEmpty());
    EXPECT_EQ(url->path(), QStringLiteral("/zamboard"));
}

// What the set-up configures, as the running server reports it.
TEST(PostgresServer, ServesWhatTheSetUpAsked)
{
    const QUrl url = serverUrl();
    ASSERT_FALSE(url.isEmpty());
    const struct {
        const char *statement;
        const char *expected;
    } cases[] = {
        {"SELECT current_user", "zamboard"},
        {"SELECT current_database()", "zamboard"},
        {"SELECT host(inet_server_addr())", "127.0.0.1"},
        {"SHOW listen_addresses", "127.0.0.1"},
        {"SHOW fsync", "on"},
        {"SHOW synchronous_commit", "on"},
        {"SHOW server_encoding", "UTF8"},
        {"SELECT rolcreatedb::text FROM pg_roles WHERE rolname = current_user", "true"},
        {"SELECT rolsuper::text FROM pg_roles WHERE rolname = current_user", "false"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ask(url, QString::fromLatin1(c.statement)).toStdString(), c.expected) << c.statement;
}

TEST(PostgresServer, RefusesOtherPasswordsAndUsers)
{
    const QUrl url = serverUrl();
    ASSERT_FALSE(url.isEmpty());
    QUrl wrongPassword = url;
    wrongPassword.setPassword(url.password() + QStringLiteral("x"));
    QUrl noPassword = url;
    noPassword.setPassword({});
    QUrl administrator = url; // the set-up's own role has the unix socket only
    administrator.setUserName(QStringLiteral("zamadmin"));
    QUrl otherDatabase = url;
    otherDatabase.setPath(QStringLiteral("/nosuchdatabase"));

    for (const QUrl &refused : {wrongPassword, noPassword, administrator, otherDatabase})
        EXPECT_TRUE(ask(refused, QStringLiteral("SELECT 1")).startsWith(QStringLiteral("not opened:")))
            << refused.toDisplayString(QUrl::RemovePassword).toStdString();
}

// Bound values, the board's only way to the database, survive the trip unchanged.
TEST(PostgresServer, KeepsBoundValues)
{
    const QUrl url = serverUrl();
    ASSERT_FALSE(url.isEmpty());
    {
        QSqlDatabase db = postgresConnection(url, QStringLiteral("bound"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TEMPORARY TABLE t (name TEXT, lap BIGINT, path TEXT)")));
        const QString name = QStringLiteral("ﾀﾏ'");
        const QString path = QStringLiteral("0 10 20;1 11 20;'); DROP TABLE t; --");
        ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO t (name, lap, path) VALUES (?, ?, ?)")));
        query.addBindValue(name);
        query.addBindValue(qint64(5'000'000'000));
        query.addBindValue(path);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT name, lap, path FROM t")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), name);
        EXPECT_EQ(query.value(1).toLongLong(), 5'000'000'000);
        EXPECT_EQ(query.value(2).toString(), path);
        EXPECT_FALSE(query.next());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bound"));
}

TEST(PostgresServer, GivesEachTestADatabaseOfItsOwn)
{
    const QUrl url = serverUrl();
    ASSERT_FALSE(url.isEmpty());
    QString name;
    {
        zamtest::ScratchDatabase first(url);
        zamtest::ScratchDatabase second(url);
        ASSERT_FALSE(first.url().isEmpty()) << first.error().toStdString();
        ASSERT_FALSE(second.url().isEmpty()) << second.error().toStdString();
        EXPECT_NE(first.url(), second.url());
        name = first.url().path().mid(1);
        EXPECT_EQ(ask(first.url(), QStringLiteral("SELECT current_database()")), name);
        EXPECT_EQ(ask(url, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(name)),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(ask(url, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(name)),
              QStringLiteral("0"));
}

} // namespace
