// SPDX-License-Identifier: GPL-3.0-or-later
// Boards that are not there or misbehave: the client retries what may pass (no connection, a
// 5xx, a 429, honouring Retry-After) a bounded number of times, never a 4xx, cuts an answer off
// at its cap, and fails with a reason for the player and details that never hold the token.
#include "online/boardclient.h"
#include "tests/online/scriptedserver.h"
#include "tests/online/waitresult.h"

#include <QLoggingCategory>
#include <QThread>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>

namespace zam::test {
namespace {

using online::BoardClient;
using online::BoardClientOptions;

const QString token = QStringLiteral("tOkEn-0123456789_abcdefghijklmnopqrstuvwxy");

// Quick retries: the waits are the client's timers, not the test's.
BoardClientOptions quick()
{
    BoardClientOptions options;
    options.transferTimeoutMs = 20'000;
    options.attempts = 3;
    options.firstBackoffMs = 20;
    options.longestWaitMs = 2'000;
    options.answerCap = 64 * 1024;
    return options;
}

QUrl loopback(quint16 port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

// A run to send: the calls that carry the token are the ones to watch.
online::RunToSend someRun()
{
    return {QStringLiteral("0b0e7d1c-8a3b-4c5d-9e6f-0123456789ab"), QStringLiteral("builtin"), 1, Mode::Normal, 100,
            QStringLiteral("0 1 1;1 2 2")};
}

void expectNoToken(const online::BoardFailure &failure)
{
    EXPECT_FALSE(failure.reason.contains(token)) << failure.reason.toStdString();
    EXPECT_FALSE(failure.details.contains(token)) << failure.details.toStdString();
}

TEST(AbsentBoard, FailsWithAReasonAfterItsTries)
{
    quint16 port = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    BoardClient client(loopback(port), quick());
    client.setToken(token);
    Awaited<online::RunTaken> sent;
    client.sendRun(someRun(), sent.callback());
    ASSERT_TRUE(sent.arrive());
    ASSERT_TRUE(sent.failure());
    EXPECT_EQ(sent.failure()->reason, QStringLiteral("ボードにつながりません"));
    EXPECT_TRUE(sent.failure()->details.contains(QStringLiteral("127.0.0.1:%1/v1/runs").arg(port)))
        << sent.failure()->details.toStdString();
    expectNoToken(*sent.failure());
    EXPECT_EQ(sent.calls(), 1);
}

enum class Outcome { Taken, Refused, Failed };

struct MisbehaviourCase {
    const char *name;
    std::vector<ScriptedAnswer> answers;
    Outcome outcome;
    // How many connections the client's tries made: the network library itself tries a request
    // again once on a connection closed without an answer.
    int fewestConnections;
    int mostConnections;
    const char *reason; // the failure's reason, when it fails
};

const QByteArray taken = R"({"run":"0b0e7d1c-8a3b-4c5d-9e6f-0123456789ab","rank":2,"lap":100})";

std::vector<MisbehaviourCase> misbehaviours()
{
    return {
        {"Garbage", {{"nonsense\r\n\r\nmore nonsense"}}, Outcome::Failed, 3, 6, "ボードにつながりません"},
        {"ClosedAtOnce", {{""}}, Outcome::Failed, 3, 6, "ボードにつながりません"},
        {"NotJson", {{httpAnswer(201, "<html>hello</html>")}}, Outcome::Failed, 1, 1, "ボードの答えが読めません"},
        {"JsonOfAnotherShape", {{httpAnswer(201, R"({"run":5})")}}, Outcome::Failed, 1, 1, "ボードの答えが読めません"},
        {"EndlessBody",
         {{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n", true}},
         Outcome::Failed, 1, 1, "ボードの答えが大きすぎます"},
        {"AnnouncedTooLong",
         {{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 999999999\r\n\r\n{", true}},
         Outcome::Failed, 1, 1, "ボードの答えが大きすぎます"},
        {"ServerErrorThenTaken", {{httpAnswer(503, R"({"error":"database"})")}, {httpAnswer(201, taken)}},
         Outcome::Taken, 2, 2, nullptr},
        {"RateThenTaken", {{httpAnswer(429, R"({"error":"rate"})", "Retry-After: 1\r\n")}, {httpAnswer(201, taken)}},
         Outcome::Taken, 2, 2, nullptr},
        {"ServerErrorEveryTime", {{httpAnswer(500, R"({"error":"internal"})")}}, Outcome::Failed, 3, 3,
         "ボードが今は応えられません"},
        {"RateEveryTime", {{httpAnswer(429, R"({"error":"rate"})", "Retry-After: 0\r\n")}}, Outcome::Refused, 3, 3, nullptr},
        {"RefusedOnce", {{httpAnswer(409, R"({"error":"id"})")}, {httpAnswer(201, taken)}}, Outcome::Refused, 1, 1, nullptr},
        {"Redirected", {{httpAnswer(302, "{}", "Location: http://127.0.0.1:1/v1/runs\r\n")}}, Outcome::Failed, 1, 1,
         "ボードの答えが読めません"},
    };
}

class Misbehaving : public ::testing::TestWithParam<MisbehaviourCase> {};

TEST_P(Misbehaving, IsRetriedAsFarAsItMayAndEndsCleanly)
{
    const MisbehaviourCase &scripted = GetParam();
    ScriptedServer server(scripted.answers);
    ASSERT_TRUE(server.listening());
    BoardClient client(loopback(server.port()), quick());
    client.setToken(token);
    Awaited<online::RunTaken> sent;
    client.sendRun(someRun(), sent.callback());
    ASSERT_TRUE(sent.arrive());
    EXPECT_EQ(sent.calls(), 1);
    EXPECT_GE(server.connections(), scripted.fewestConnections);
    EXPECT_LE(server.connections(), scripted.mostConnections);
    switch (scripted.outcome) {
    case Outcome::Taken:
        ASSERT_TRUE(sent.value());
        EXPECT_EQ(sent.value()->rank, 2);
        break;
    case Outcome::Refused:
        ASSERT_TRUE(sent.refusal());
        EXPECT_GE(sent.refusal()->status, 400);
        EXPECT_LT(sent.refusal()->status, 500);
        break;
    case Outcome::Failed:
        ASSERT_TRUE(sent.failure());
        EXPECT_EQ(sent.failure()->reason, QString::fromUtf8(scripted.reason));
        EXPECT_FALSE(sent.failure()->details.isEmpty());
        expectNoToken(*sent.failure());
        break;
    }
    // Every try carried the token, in its header alone.
    for (const QByteArray &request : server.requests()) {
        EXPECT_TRUE(request.contains("Authorization: Bearer " + token.toUtf8()));
        EXPECT_FALSE(request.left(request.indexOf('\n')).contains(token.toUtf8()));
    }
}

TEST(BusyBoard, IsTriedAgainNoSoonerThanItsRetryAfterSays)
{
    ScriptedServer server({{httpAnswer(429, R"({"error":"rate"})", "Retry-After: 1\r\n")}, {httpAnswer(201, taken)}});
    ASSERT_TRUE(server.listening());
    BoardClient client(loopback(server.port()), quick());
    client.setToken(token);
    Awaited<online::RunTaken> sent;
    client.sendRun(someRun(), sent.callback());
    ASSERT_TRUE(sent.arrive());
    ASSERT_TRUE(sent.value());
    ASSERT_EQ(server.arrivals().size(), 2);
    // The second try waited out the second the board asked for (timers never fire early by
    // more than a few milliseconds), not the 20 ms of the client's own first backoff.
    EXPECT_GE(server.arrivals()[1] - server.arrivals()[0], 900);
}

INSTANTIATE_TEST_SUITE_P(Cases, Misbehaving, ::testing::ValuesIn(misbehaviours()),
                         [](const auto &test) { return std::string(test.param.name); });

// Everything Qt and the client say while the test runs.
QStringList &heard()
{
    static QStringList messages;
    return messages;
}

// A board (or something in between) that echoes the request back: the header with the token
// must not come back out in a reason or details, nor in any message logged on the way.
TEST(EchoingBoard, NeverPassesTheTokenOn)
{
    heard().clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        heard().append(message);
    });
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    for (const int status : {400, 500}) {
        SCOPED_TRACE(status);
        QByteArray echoed = "Authorization: Bearer " + token.toUtf8();
        ScriptedServer server({{httpAnswer(status, R"({"error":"x","reason":")" + echoed + R"("})")}});
        ASSERT_TRUE(server.listening());
        BoardClient client(loopback(server.port()), quick());
        client.setToken(token);
        Awaited<online::RunTaken> sent;
        client.sendRun(someRun(), sent.callback());
        ASSERT_TRUE(sent.arrive());
        if (const auto *refusal = sent.refusal()) {
            EXPECT_FALSE(refusal->reason.contains(token)) << refusal->reason.toStdString();
            EXPECT_TRUE(refusal->reason.startsWith(QStringLiteral("Authorization")));
        } else {
            ASSERT_TRUE(sent.failure());
            expectNoToken(*sent.failure());
        }
    }
    QLoggingCategory::setFilterRules(QString());
    for (const QString &message : heard())
        EXPECT_FALSE(message.contains(token)) << message.toStdString();
}

// A client made on another thread answers there, with that thread's event loop: the caller's
// objects are touched only on the caller's thread.
TEST(ClientOnAWorkerThread, CallsBackOnThatThread)
{
    ScriptedServer server({{httpAnswer(200, R"({"status":"ok"})")}});
    ASSERT_TRUE(server.listening());
    QThread worker;
    QObject anchor; // the client's parent, on the worker
    anchor.moveToThread(&worker);
    worker.start();
    std::atomic<QThread *> calledOn{nullptr};
    std::atomic<bool> healthy{false};
    const QUrl url = loopback(server.port());
    QMetaObject::invokeMethod(&anchor, [&] {
        auto *client = new BoardClient(url, quick(), &anchor);
        client->health([&](online::BoardResult<BoardClient::Healthy> result) {
            healthy = std::holds_alternative<BoardClient::Healthy>(result);
            calledOn = QThread::currentThread();
        });
    });
    const bool arrived = QTest::qWaitFor([&] { return calledOn.load() != nullptr; }, answerWaitMs);
    worker.quit();
    ASSERT_TRUE(worker.wait(answerWaitMs));
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(healthy);
    EXPECT_EQ(calledOn.load(), &worker);
}

TEST(DestroyedClient, DropsItsCallsWithoutCallingBack)
{
    ScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n", true}});
    ASSERT_TRUE(server.listening());
    Awaited<std::vector<online::PackEntry>> packs;
    {
        BoardClient client(loopback(server.port()), quick());
        client.packs(packs.callback());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.connections() == 1; }, answerWaitMs));
    }
    // Whatever the event loop still held for the gone client is handled, and nothing called back.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(packs.calls(), 0);
}

} // namespace
} // namespace zam::test
