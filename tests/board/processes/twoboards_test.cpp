// SPDX-License-Identifier: GPL-3.0-or-later
// Two board processes on one PostgreSQL database are one board: a player made on one sends to
// the other, a run sent to one is listed by the other, and a run sent again under its id to
// the other, even at the same moment, is answered as the first time and kept once.
#include "postgresserver.h"
#include "shippedruns.h"
#include "tests/board/boardprocess.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

using namespace zamtest;
using zam::test::BoardProcess;
using zam::test::Connection;
using zam::test::Reply;
using zam::test::get;
using zam::test::newPlayer;

namespace {

class TwoBoards : public testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        const auto server = postgresUrl(QStringLiteral(ZAM_POSTGRES_DIR), &why);
        ASSERT_TRUE(server) << why.toStdString();
        database.emplace(*server);
        ASSERT_FALSE(database->url().isEmpty()) << database->error().toStdString();
        auto stage = shippedStage(QStringLiteral(ZAM_DATA_DIR), 3);
        ASSERT_TRUE(stage) << "stage 3 could not be read from " ZAM_DATA_DIR;
        picture = std::move(*stage);
        for (auto &board : boards) {
            board.emplace();
            // One after the other: the second finds the tables the first made.
            ASSERT_TRUE(board->start({QStringLiteral("--database"), database->url().toString(), QStringLiteral("--limit-address"),
                                      QStringLiteral("0"), QStringLiteral("--limit-player"), QStringLiteral("0")}))
                << board->errors().toStdString();
        }
    }

    RunToSend run(int points) const
    {
        auto made = clearRun(picture, 3, zam::Mode::Normal, points);
        EXPECT_TRUE(made);
        return made.value_or(RunToSend{});
    }

    // The names and laps of stage 3's top list, as one board gives it.
    static QStringList topOf(httplib::Client &client)
    {
        const Reply answer = top(client, 3, zam::Mode::Normal);
        QStringList entries;
        for (const auto &entry : answer.json.value(QStringLiteral("entries")).toArray())
            entries << QStringLiteral("%1 %2 %3")
                           .arg(entry[QStringLiteral("name")].toString())
                           .arg(entry[QStringLiteral("lap")].toInteger())
                           .arg(entry[QStringLiteral("run")].toString());
        return answer.status == 200 ? entries : QStringList{QStringLiteral("status %1").arg(answer.status)};
    }

    std::optional<ScratchDatabase> database;
    zam::StagePicture picture;
    std::optional<BoardProcess> boards[2];
};

TEST_F(TwoBoards, ShareTheirPlayersRunsAndLists)
{
    const auto first = boards[0]->client(Connection::KeptAlive);
    const auto second = boards[1]->client(Connection::KeptAlive);
    const auto token = newPlayer(*first, QStringLiteral("TWO"));
    ASSERT_TRUE(token);

    const RunToSend slow = run(400);
    const Reply sent = sendRun(*second, slow, *token);
    ASSERT_EQ(sent.status, 201) << "a player made on one board sends to the other: " << sent.body.toStdString();
    EXPECT_EQ(sent.json.value(QStringLiteral("rank")).toInt(), 1);

    const Reply read = get(*first, QStringLiteral("/v1/runs/") + slow.id);
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.json.value(QStringLiteral("path")).toString(), slow.path);
    const QStringList one{QStringLiteral("TWO %1 %2").arg(slow.lap).arg(slow.id)};
    EXPECT_EQ(topOf(*first), one);
    EXPECT_EQ(topOf(*second), one);

    // A faster run through the first board replaces the player's entry on both.
    const RunToSend fast = run(300);
    ASSERT_LT(fast.lap, slow.lap);
    ASSERT_EQ(sendRun(*first, fast, *token).status, 201);
    const QStringList faster{QStringLiteral("TWO %1 %2").arg(fast.lap).arg(fast.id)};
    EXPECT_EQ(topOf(*first), faster);
    EXPECT_EQ(topOf(*second), faster);
}

TEST_F(TwoBoards, AnswerARunSentAgainToTheOtherAsTheFirstTime)
{
    const auto first = boards[0]->client(Connection::KeptAlive);
    const auto second = boards[1]->client(Connection::KeptAlive);
    const auto fastPlayer = newPlayer(*first, QStringLiteral("FST"));
    const auto slowPlayer = newPlayer(*first, QStringLiteral("SLW"));
    ASSERT_TRUE(fastPlayer && slowPlayer);

    const RunToSend fast = run(300);
    const RunToSend slow = run(500);
    const Reply slowAnswer = sendRun(*first, slow, *slowPlayer);
    ASSERT_EQ(slowAnswer.status, 201) << slowAnswer.body.toStdString();
    const Reply fastAnswer = sendRun(*first, fast, *fastPlayer);
    ASSERT_EQ(fastAnswer.status, 201) << fastAnswer.body.toStdString();
    EXPECT_EQ(fastAnswer.json.value(QStringLiteral("rank")).toInt(), 1);

    // The slow run's rank was 1 when it came; sent again, it is answered so still.
    const Reply again = sendRun(*second, slow, *slowPlayer);
    ASSERT_EQ(again.status, 201) << again.body.toStdString();
    EXPECT_EQ(again.json, slowAnswer.json);

    // Under that id, other content or another player is refused.
    RunToSend changed = slow;
    changed.path = fast.path;
    changed.lap = fast.lap;
    EXPECT_EQ(sendRun(*second, changed, *slowPlayer).status, 409);
    EXPECT_EQ(sendRun(*second, slow, *fastPlayer).status, 409);

    const QStringList expected{QStringLiteral("FST %1 %2").arg(fast.lap).arg(fast.id),
                               QStringLiteral("SLW %1 %2").arg(slow.lap).arg(slow.id)};
    EXPECT_EQ(topOf(*first), expected);
    EXPECT_EQ(topOf(*second), expected);
}

// The same new run sent to both boards at once, as a client would after a timeout on one: both
// answer it as stored, with one rank, and it is there once.
TEST_F(TwoBoards, AgreeOnARunSentToBothAtOnce)
{
    const auto token = newPlayer(*boards[0]->client(Connection::KeptAlive), QStringLiteral("RCE"));
    ASSERT_TRUE(token);
    constexpr int attempts = 12;
    std::vector<RunToSend> runs;
    for (int i = 0; i < attempts; ++i)
        runs.push_back(run(600 - 20 * i)); // each faster than the one before: rank 1 each time
    std::vector<Reply> answers[2];
    std::barrier meet(2);
    auto send = [&](int board) {
        const auto client = boards[board]->client(Connection::KeptAlive);
        for (const RunToSend &sent : runs) {
            meet.arrive_and_wait();
            answers[board].push_back(sendRun(*client, sent, *token));
        }
    };
    std::thread other(send, 1);
    send(0);
    other.join();

    const auto client = boards[0]->client(Connection::KeptAlive);
    for (int i = 0; i < attempts; ++i) {
        SCOPED_TRACE(testing::Message() << "run " << i);
        const Reply &a = answers[0][static_cast<std::size_t>(i)];
        const Reply &b = answers[1][static_cast<std::size_t>(i)];
        EXPECT_EQ(a.status, 201) << a.body.toStdString();
        EXPECT_EQ(b.status, 201) << b.body.toStdString();
        EXPECT_EQ(a.json, b.json);
        EXPECT_EQ(a.json.value(QStringLiteral("rank")).toInt(), 1);
        EXPECT_EQ(get(*client, QStringLiteral("/v1/runs/") + runs[static_cast<std::size_t>(i)].id).status, 200);
    }
    const RunToSend &last = runs.back();
    EXPECT_EQ(topOf(*client), QStringList{QStringLiteral("RCE %1 %2").arg(last.lap).arg(last.id)});
}

} // namespace
