// SPDX-License-Identifier: GPL-3.0-or-later
// What the board will not take: bodies over their route's size (413, the board answering on),
// and more requests or runs a minute than its limits (429 with Retry-After).
#include "tests/board/clearrun.h"
#include "tests/board/sharedboard.h"

#include <QJsonDocument>

namespace zam::test {
namespace {

class TooLarge : public SharedBoard {
protected:
    void expectStillAnswering()
    {
        const auto fresh = board()->client();
        EXPECT_EQ(get(*fresh, QStringLiteral("/v1/health")).status, 200);
    }
};

TEST_F(TooLarge, BodiesOverTheirRoutesSizeAre413BeforeTheyAreRead)
{
    const auto token = newPlayer(*client, QStringLiteral("BIG"));
    ASSERT_TRUE(token);
    const std::vector<std::tuple<const char *, const char *, qint64>> cases{
        {"a run of more than an hour's path", "POST /v1/runs", 8 * 1024 * 1024 + 1},
        {"a player's name of 5 KB", "POST /v1/players", 5 * 1024},
        {"a pack of 17 MB", "POST /v1/packs", 17 * 1024 * 1024},
        {"a body of a terabyte", "POST /v1/runs", qint64(1) << 40},
        {"a body where none is taken", "GET /v1/health", 10},
    };
    for (const auto &[what, request, size] : cases) {
        SCOPED_TRACE(what);
        // Only the head is sent: an answer at all shows the body was never waited for.
        const QByteArray head = QByteArray(request) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                                + token->toLatin1() + "\r\nContent-Type: application/json\r\nContent-Length: "
                                + QByteArray::number(size) + "\r\n\r\n";
        EXPECT_EQ(statusOfHeadAlone(board()->port(), head), 413);
        expectStillAnswering();
    }
    // A whole body over the size, sent by a client that writes it all before it reads: the
    // board may close the connection on it; either way it answers the next one.
    const Reply sent = post(*client, QStringLiteral("/v1/runs"), QByteArray(9 * 1024 * 1024, 'x'), *token);
    EXPECT_TRUE(sent.status == 0 || sent.status == 413) << sent.status;
    expectStillAnswering();
}

TEST_F(TooLarge, ChunkedBodiesAreCutAtTheirRoutesSize)
{
    // No Content-Length to go by: the body is read up to the cap and no further.
    const auto fresh = board()->client();
    std::size_t sent = 0;
    const auto result = fresh->Post(
        "/v1/players",
        [&sent](std::size_t, httplib::DataSink &sink) {
            const std::string chunk(1024, 'x');
            if (sent >= 64 * 1024) {
                sink.done();
                return true;
            }
            sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        },
        "application/json");
    // The board may answer 413 while the client still writes, or close the connection on it.
    if (result) {
        EXPECT_EQ(result->status, 413);
    }
    expectStillAnswering();

    // A small chunked body is read as any other.
    const auto again = board()->client();
    bool given = false;
    const auto small = again->Post(
        "/v1/players",
        [&given](std::size_t, httplib::DataSink &sink) {
            if (!given) {
                given = true;
                const std::string body = "{\"name\": \"CHK\"}";
                sink.write(body.data(), body.size());
            } else {
                sink.done();
            }
            return true;
        },
        "application/json");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 201);
}

TEST(RateLimits, AnAddressOverItsLimitIsToldWhenToComeBack)
{
    BoardDatabase database;
    BoardProcess board;
    ASSERT_TRUE(board.start(database.arguments() + QStringList{QStringLiteral("--limit-address"), QStringLiteral("5")}))
        << board.errors().toStdString();
    const auto client = board.client();
    int answered = 0;
    Reply refused;
    // The bucket holds five; a sixth within the minute is over it (a refill of one takes 12 s,
    // far longer than these requests).
    for (int i = 0; i < 6; ++i) {
        const Reply reply = get(*client, QStringLiteral("/v1/health"));
        if (reply.status == 200)
            ++answered;
        else
            refused = reply;
    }
    EXPECT_EQ(answered, 5);
    EXPECT_EQ(refused.status, 429);
    const int wait = std::stoi(refused.header("Retry-After").empty() ? std::string("0") : refused.header("Retry-After"));
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 12);
    EXPECT_TRUE(board.stop());
}

TEST(RateLimits, APlayerOverTheirLimitOfRunsIsToldWhenToComeBack)
{
    BoardDatabase database;
    BoardProcess board;
    ASSERT_TRUE(board.start(database.arguments()
                            + QStringList{QStringLiteral("--limit-address"), QStringLiteral("0"),
                                          QStringLiteral("--limit-player"), QStringLiteral("2")}))
        << board.errors().toStdString();
    const auto client = board.client();
    const auto busy = newPlayer(*client, QStringLiteral("BSY"));
    const auto calm = newPlayer(*client, QStringLiteral("CLM"));
    ASSERT_TRUE(busy && calm);
    // Runs the replay refuses count as much as any: the limit is on what a player sends.
    const QByteArray run = QJsonDocument(QJsonObject{{QStringLiteral("id"), QStringLiteral("not checked yet")}}).toJson();
    EXPECT_EQ(post(*client, QStringLiteral("/v1/runs"), run, *busy).status, 422);
    EXPECT_EQ(post(*client, QStringLiteral("/v1/runs"), run, *busy).status, 422);
    const Reply over = post(*client, QStringLiteral("/v1/runs"), run, *busy);
    EXPECT_EQ(over.status, 429);
    EXPECT_GE(std::stoi(over.header("Retry-After").empty() ? std::string("0") : over.header("Retry-After")), 1);
    EXPECT_EQ(post(*client, QStringLiteral("/v1/runs"), run, *calm).status, 422) << "each player has a limit of their own";
    EXPECT_TRUE(board.stop());
}

} // namespace
} // namespace zam::test
