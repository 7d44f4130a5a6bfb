// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and stopping: a board started again on its data serves what it served before, a run
// answered 201 survives the board being killed, and a start that cannot work says why in a line.
#include "tests/board/clearrun.h"
#include "tests/board/sharedboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace zam::test {
namespace {

std::optional<ClearRun> builtinClear(httplib::Client &client, int standStill)
{
    const Reply picture = get(client, QStringLiteral("/v1/packs/builtin/stages/1/picture"));
    const auto decoded = pictureOf(picture.body);
    return decoded ? clearOf(*decoded, Mode::Normal, standStill) : std::nullopt;
}

TEST(Restart, TheSameDataServesTheSameListsAndKeepsWhatWasAnsweredThroughAKill)
{
    BoardDatabase database;
    ASSERT_TRUE(database.isValid());
    const QStringList arguments = database.arguments();
    QByteArray top;
    QByteArray packs;
    QByteArray runAfterKill;
    QString killedRun;
    {
        BoardProcess board;
        ASSERT_TRUE(board.start(arguments)) << board.errors().toStdString();
        const auto client = board.client();
        const auto token = newPlayer(*client, QStringLiteral("RST"));
        ASSERT_TRUE(token);
        const auto run = builtinClear(*client, 3);
        ASSERT_TRUE(run);
        ASSERT_EQ(post(*client, QStringLiteral("/v1/runs"), run->body(), *token).status, 201);
        top = get(*client, QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=100")).body;
        packs = get(*client, QStringLiteral("/v1/packs")).body;
        ASSERT_TRUE(board.stop()) << "a calm stop ends with 0";
    }
    {
        BoardProcess board;
        ASSERT_TRUE(board.start(arguments)) << board.errors().toStdString();
        const auto client = board.client();
        EXPECT_EQ(get(*client, QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=100")).body, top);
        EXPECT_EQ(get(*client, QStringLiteral("/v1/packs")).body, packs);
        // Answered 201, then killed at once: the run is there after the next start.
        const auto token = newPlayer(*client, QStringLiteral("KIL"));
        ASSERT_TRUE(token);
        const auto run = builtinClear(*client, 5);
        ASSERT_TRUE(run);
        ASSERT_EQ(post(*client, QStringLiteral("/v1/runs"), run->body(), *token).status, 201);
        killedRun = run->id;
        runAfterKill = run->path.toUtf8();
        board.kill();
    }
    BoardProcess board;
    ASSERT_TRUE(board.start(arguments)) << board.errors().toStdString();
    const auto client = board.client();
    const Reply kept = get(*client, QStringLiteral("/v1/runs/") + killedRun);
    EXPECT_EQ(kept.status, 200);
    EXPECT_EQ(kept.json.value(QLatin1String("path")).toString().toUtf8(), runAfterKill);
    EXPECT_TRUE(board.stop());
}

TEST(TwoBoards, ARunSentToBothBoardsOfOneDatabaseIsKeptOnceWithOneAnswer)
{
    // Two processes on one database, SQLite's file or PostgreSQL: the database is all they share.
    BoardDatabase database;
    BoardProcess first;
    BoardProcess second;
    ASSERT_TRUE(first.start(database.arguments())) << first.errors().toStdString();
    ASSERT_TRUE(second.start(database.arguments())) << second.errors().toStdString();
    const auto one = first.client();
    const auto other = second.client();
    const auto token = newPlayer(*one, QStringLiteral("TWO"));
    ASSERT_TRUE(token);
    const auto run = builtinClear(*one, 13);
    ASSERT_TRUE(run);
    const Reply there = post(*one, QStringLiteral("/v1/runs"), run->body(), *token);
    ASSERT_EQ(there.status, 201) << there.body.toStdString();
    // The answer was lost; the game sends it again, and another board takes it.
    const Reply again = post(*other, QStringLiteral("/v1/runs"), run->body(), *token);
    EXPECT_EQ(again.status, 201);
    EXPECT_EQ(again.json, there.json);
    ClearRun changed = *run;
    changed.path = builtinClear(*one, 14)->path;
    changed.lap += 1;
    EXPECT_EQ(post(*other, QStringLiteral("/v1/runs"), changed.body(), *token).status, 409);
    const QString top = QStringLiteral("/v1/packs/builtin/stages/1/normal/top?limit=100");
    EXPECT_EQ(get(*one, top).body, get(*other, top).body);
    EXPECT_EQ(get(*other, QStringLiteral("/v1/runs/") + run->id).status, 200);
    EXPECT_TRUE(first.stop());
    EXPECT_TRUE(second.stop());
}

struct FailedStart {
    const char *what;
    QStringList arguments;
    int exitCode;
    QString said; // a part of the reason
};

TEST(Start, AStartThatCannotWorkSaysWhyInOneLine)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString aFile = scratch.filePath(QStringLiteral("file"));
    {
        QFile file(aFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A board listening already, whose port another cannot take.
    BoardDatabase database;
    BoardProcess first;
    ASSERT_TRUE(first.start(database.arguments())) << first.errors().toStdString();
    const QString taken = QStringLiteral("127.0.0.1:%1").arg(first.port());
    const QString data = scratch.filePath(QStringLiteral("data"));

    std::vector<FailedStart> cases{
        {"a data folder inside a file", {QStringLiteral("--data"), aFile + QStringLiteral("/board")}, 1, QStringLiteral("data folder")},
        {"a database that is no PostgreSQL URL", {QStringLiteral("--database"), QStringLiteral("mysql://u@h/db")}, 2, QStringLiteral("--database")},
        {"a database URL without a database", {QStringLiteral("--database"), QStringLiteral("postgresql://u@127.0.0.1:5432")}, 2, QStringLiteral("--database")},
        {"a database no one answers for", {QStringLiteral("--database"), QStringLiteral("postgresql://u:hunter2@127.0.0.1:1/db")}, 1, QStringLiteral("postgresql://u@127.0.0.1:1/db")},
        {"both --data and --database", {QStringLiteral("--data"), data, QStringLiteral("--database"), QStringLiteral("postgresql://u@h/db")}, 2, QStringLiteral("exclude")},
        {"a port taken", {QStringLiteral("--data"), data, QStringLiteral("--listen"), taken}, 1, QStringLiteral("cannot listen")},
        {"an address that is none", {QStringLiteral("--data"), data, QStringLiteral("--listen"), QStringLiteral("localhost")}, 2, QStringLiteral("--listen")},
        {"a certificate that is not there", {QStringLiteral("--data"), data, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--tls-cert"), aFile + QStringLiteral(".pem"), QStringLiteral("--tls-key"), aFile}, 1, QStringLiteral("certificate")},
        {"a certificate without its key", {QStringLiteral("--data"), data, QStringLiteral("--tls-cert"), aFile}, 2, QStringLiteral("--tls-key")},
        {"an unknown option", {QStringLiteral("--dat"), data}, 2, QStringLiteral("--dat")},
        {"threads out of range", {QStringLiteral("--data"), data, QStringLiteral("--threads"), QStringLiteral("0")}, 2, QStringLiteral("--threads")},
    };
    // Permissions mean nothing to root: the unwritable folder is tried by anyone else.
    if (geteuid() != 0) {
        const QString locked = scratch.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        cases.push_back({"an unwritable data folder", {QStringLiteral("--data"), locked}, 1, QStringLiteral("not writable")});
    }
    for (const FailedStart &c : cases) {
        SCOPED_TRACE(c.what);
        const BoardExit exit = runBoardToExit(c.arguments);
        ASSERT_TRUE(exit.finished);
        EXPECT_EQ(exit.exitCode, c.exitCode);
        EXPECT_FALSE(exit.standardOutput.contains("listening")) << exit.standardOutput.toStdString();
        const QList<QByteArray> lines = exit.standardError.trimmed().split('\n');
        EXPECT_EQ(lines.size(), 1) << exit.standardError.toStdString();
        const QString reason = QString::fromUtf8(lines.last());
        EXPECT_TRUE(reason.startsWith(QLatin1String("zamroku-board: "))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(c.said)) << reason.toStdString();
        EXPECT_FALSE(exit.standardError.contains("hunter2")) << "the password is never shown";
    }
    EXPECT_TRUE(first.stop());
}

TEST(Start, ADatabaseOfANewerBoardIsLeftAsItIs)
{
    // SQLite whatever the suite's database: the version row is written here by hand.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString file = QDir(data.path()).filePath(QStringLiteral("board.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE board_schema (id BIGINT PRIMARY KEY, version BIGINT NOT NULL)")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO board_schema VALUES (1, 99)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const BoardExit exit = runBoardToExit({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), data.path()});
    ASSERT_TRUE(exit.finished);
    EXPECT_EQ(exit.exitCode, 1);
    EXPECT_TRUE(exit.standardError.contains("schema version 99")) << exit.standardError.toStdString();

    // A new folder gets its tables made, and the board works on it.
    QTemporaryDir fresh;
    BoardProcess board;
    ASSERT_TRUE(board.start({QStringLiteral("--data"), fresh.path()})) << board.errors().toStdString();
    EXPECT_TRUE(newPlayer(*board.client(), QStringLiteral("NEW")));
    EXPECT_TRUE(board.stop());
}

TEST(Start, HelpAndVersionSayWhatTheBoardIs)
{
    const BoardExit help = runBoardToExit({QStringLiteral("--help")});
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.exitCode, 0);
    for (const char *option : {"--listen", "--data", "--database", "--tls-cert", "--tls-key", "--threads", "--limit-address", "--limit-player"})
        EXPECT_TRUE(help.standardOutput.contains(option)) << option;
    const BoardExit version = runBoardToExit({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.standardOutput.startsWith("zamroku-board "));
}

TEST(Start, HttpsWithACertificateAndKey)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl is not installed to make a certificate";
    QTemporaryDir scratch;
    const QString cert = scratch.filePath(QStringLiteral("cert.pem"));
    const QString key = scratch.filePath(QStringLiteral("key.pem"));
    QProcess make;
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                         QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1")});
    ASSERT_TRUE(make.waitForFinished(120000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    BoardDatabase database;
    BoardProcess board;
    ASSERT_TRUE(board.start(database.arguments() + QStringList{QStringLiteral("--tls-cert"), cert, QStringLiteral("--tls-key"), key}))
        << board.errors().toStdString();
    httplib::SSLClient client("127.0.0.1", board.port());
    client.enable_server_certificate_verification(false);
    client.set_connection_timeout(10);
    client.set_read_timeout(60);
    const auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    // Plain HTTP on the same port gets no answer of the API.
    const auto plain = board.client();
    const auto refused = plain->Get("/v1/health");
    EXPECT_TRUE(!refused || refused->status != 200);
    EXPECT_TRUE(board.stop());
}

} // namespace
} // namespace zam::test
