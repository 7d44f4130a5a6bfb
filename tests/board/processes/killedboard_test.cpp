// SPDX-License-Identifier: GPL-3.0-or-later
// The board killed without warning (SIGKILL) at random moments while players send real runs,
// and started again on the same data each time: no run it answered 201 is lost, and its top
// lists come back as they were. On SQLite and on PostgreSQL.
#include "postgresserver.h"
#include "shippedruns.h"
#include "tests/board/boardprocess.h"

#include <QJsonArray>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

using namespace zamtest;
using zam::test::BoardProcess;
using zam::test::Connection;
using zam::test::Reply;
using namespace std::chrono_literals;

namespace {

constexpr int playerCount = 3;
constexpr int killsUnderLoad = 4; // and one more once the players are done
constexpr auto patience = 120s;   // for any one thing the test waits on

// The stages and modes the runs are spread over: two top lists.
const std::pair<int, zam::Mode> boards[] = {{1, zam::Mode::Normal}, {2, zam::Mode::Reverse}};

struct SentRun {
    RunToSend run;
    int player = 0;
};

// Each player's runs, over both lists, every lap different from every other run's on its list:
// a top list then has one right order, worked out here from the runs answered 201.
std::vector<std::vector<RunToSend>> plannedRuns(int runsEach, QString *why)
{
    std::map<std::pair<int, zam::Mode>, zam::StagePicture> pictures;
    for (const auto &[stage, mode] : boards) {
        auto picture = shippedStage(QStringLiteral(ZAM_DATA_DIR), stage);
        if (!picture) {
            *why = QStringLiteral("stage %1 could not be read from %2").arg(stage).arg(QStringLiteral(ZAM_DATA_DIR));
            return {};
        }
        pictures.emplace(std::pair{stage, mode}, std::move(*picture));
    }
    std::set<std::tuple<int, zam::Mode, qint64>> laps;
    std::vector<std::vector<RunToSend>> runs(playerCount);
    int points = 150;
    for (int i = 0; i < runsEach; ++i) {
        for (auto &own : runs) {
            const auto &[stage, mode] = boards[i % 2];
            for (;;) {
                auto run = clearRun(pictures.at({stage, mode}), stage, mode, points++);
                if (!run) {
                    *why = QStringLiteral("no clearing path on stage %1").arg(stage);
                    return {};
                }
                if (laps.emplace(stage, mode, run->lap).second) {
                    own.push_back(std::move(*run));
                    break;
                }
            }
        }
    }
    return runs;
}

// The board's port while it runs (0 while it is down), and the players' count of runs answered.
class Traffic {
public:
    void boardAt(int port)
    {
        {
            std::lock_guard lock(mutex_);
            port_ = port;
        }
        changed_.notify_all();
    }
    // The port, once the board is up (or after `wait`, 0).
    int port(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait, [this] { return port_ != 0; });
        return port_;
    }
    // Waits until a port other than `old` is given, or `wait` passes.
    void awaitOtherPort(int old, std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait, [&] { return port_ != 0 && port_ != old; });
    }
    void answered()
    {
        {
            std::lock_guard lock(mutex_);
            ++answered_;
        }
        changed_.notify_all();
    }
    int answeredCount()
    {
        std::lock_guard lock(mutex_);
        return answered_;
    }
    bool awaitAnswered(int count, std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, wait, [&] { return answered_ >= count; });
    }

    std::atomic<bool> done{false};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int port_ = 0;
    int answered_ = 0;
};

struct PlayerLog {
    std::vector<SentRun> stored;    // answered 201
    std::vector<QString> problems;  // any other answer, or no answer in time
    int resent = 0;                 // sendings again after an answer was lost
};

// Sends the player's runs one after another until told to stop; a run whose answer is lost is
// sent again, under its id, until one comes. Stops only between runs.
void play(Traffic &traffic, int player, const QString &token, const std::vector<RunToSend> &runs, PlayerLog &log)
{
    const auto deadline = std::chrono::steady_clock::now() + 4 * patience;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
    for (const RunToSend &run : runs) {
        if (traffic.done)
            return;
        for (;;) {
            if (std::chrono::steady_clock::now() > deadline) {
                log.problems.push_back(QStringLiteral("run %1: no answer in time").arg(run.id));
                return;
            }
            const int now = traffic.port(1s);
            if (now == 0) {
                if (traffic.done) // the test gave up with the board down
                    return;
                continue;
            }
            if (now != port || !client) {
                port = now;
                client = zam::test::connectTo(port, Connection::KeptAlive);
            }
            const Reply answer = sendRun(*client, run, token);
            if (answer.status == 201) {
                log.stored.push_back({run, player});
                traffic.answered();
                break;
            }
            if (answer.status != 0) {
                log.problems.push_back(
                    QStringLiteral("run %1: %2 %3").arg(run.id).arg(answer.status).arg(QString::fromUtf8(answer.body)));
                break;
            }
            // Killed under it: the same id again once the board is back (or, if the cut was
            // something else, shortly on the same port).
            client.reset();
            ++log.resent;
            traffic.awaitOtherPort(port, 200ms);
        }
    }
}

unsigned seedForThisRun()
{
    const QString given = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZAM_KILL_SEED"));
    bool ok = false;
    const unsigned seed = given.toUInt(&ok);
    return ok ? seed : std::random_device{}();
}

QString playerName(int player)
{
    return QStringLiteral("K%1").arg(player + 1);
}

// Each top list as the board gives it.
std::map<std::pair<int, zam::Mode>, QJsonArray> topLists(httplib::Client &client, QString *why)
{
    std::map<std::pair<int, zam::Mode>, QJsonArray> lists;
    for (const auto &[stage, mode] : boards) {
        const Reply answer = top(client, stage, mode);
        if (answer.status != 200)
            *why += QStringLiteral("top of stage %1: %2 %3 ").arg(stage).arg(answer.status).arg(QString::fromUtf8(answer.body));
        lists[{stage, mode}] = answer.json.value(QStringLiteral("entries")).toArray();
    }
    return lists;
}

void killAndRestartUnderLoad(const QStringList &dataArguments)
{
    const unsigned seed = seedForThisRun();
    std::mt19937 random(seed);
    testing::Test::RecordProperty("seed", std::to_string(seed));
    std::cout << "kill seed " << seed << " (ZAM_KILL_SEED=" << seed << " repeats it)" << std::endl;

    QString why;
    const auto runs = plannedRuns(40, &why);
    ASSERT_FALSE(runs.empty()) << why.toStdString();

    BoardProcess board;
    ASSERT_TRUE(board.start(dataArguments + QStringList{QStringLiteral("--limit-address"), QStringLiteral("0"),
                                                        QStringLiteral("--limit-player"), QStringLiteral("0")}))
        << board.errors().toStdString();

    std::vector<QString> tokens;
    {
        const auto client = board.client(Connection::KeptAlive);
        for (int player = 0; player < playerCount; ++player) {
            const auto token = zam::test::newPlayer(*client, playerName(player));
            ASSERT_TRUE(token) << "no token for " << playerName(player).toStdString();
            tokens.push_back(*token);
        }
    }

    Traffic traffic;
    traffic.boardAt(board.port());
    std::vector<PlayerLog> logs(playerCount);
    std::vector<std::thread> players;
    for (int player = 0; player < playerCount; ++player)
        players.emplace_back(play, std::ref(traffic), player, std::cref(tokens[static_cast<std::size_t>(player)]),
                             std::cref(runs[static_cast<std::size_t>(player)]), std::ref(logs[static_cast<std::size_t>(player)]));
    struct Done {
        Traffic &traffic;
        std::vector<std::thread> &players;
        ~Done()
        {
            traffic.done = true;
            for (std::thread &player : players)
                player.join();
        }
    } done{traffic, players};

    for (int kill = 1; kill <= killsUnderLoad; ++kill) {
        const int after = traffic.answeredCount() + std::uniform_int_distribution(1, 6)(random);
        ASSERT_TRUE(traffic.awaitAnswered(after, patience)) << "kill " << kill << ": the players stalled at "
                                                            << traffic.answeredCount() << " runs";
        // A random moment after that answer: mid-replay, mid-write or between requests.
        const int delayMs = std::uniform_int_distribution(0, 40)(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        board.kill();
        traffic.boardAt(0);
        std::cout << "kill " << kill << ": after " << after << " answered runs and " << delayMs << " ms" << std::endl;
        ASSERT_TRUE(board.restart()) << "restart " << kill << ": " << board.errors().toStdString();
        traffic.boardAt(board.port());
    }
    // A few more once it is back, then the players finish the runs they have under way.
    ASSERT_TRUE(traffic.awaitAnswered(traffic.answeredCount() + 3, patience));
    traffic.done = true;
    for (std::thread &player : players)
        player.join();
    players.clear();

    std::vector<SentRun> stored;
    int resent = 0;
    for (const PlayerLog &log : logs) {
        resent += log.resent;
        for (const QString &problem : log.problems)
            ADD_FAILURE() << problem.toStdString();
        stored.insert(stored.end(), log.stored.begin(), log.stored.end());
    }
    ASSERT_GE(stored.size(), std::size_t(killsUnderLoad));
    std::cout << stored.size() << " runs answered 201, " << resent << " sendings again after a lost answer" << std::endl;

    // The last kill with nothing under way: what the lists showed must come back unchanged.
    const auto before = board.client(Connection::KeptAlive);
    why.clear();
    const auto listsBefore = topLists(*before, &why);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    board.kill();
    ASSERT_TRUE(board.restart()) << "last restart: " << board.errors().toStdString();
    const auto client = board.client(Connection::KeptAlive);
    const auto listsAfter = topLists(*client, &why);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_EQ(listsAfter, listsBefore);

    // Every run answered 201 is there as it was sent.
    for (const SentRun &sent : stored) {
        const Reply answer = zam::test::get(*client, QStringLiteral("/v1/runs/") + sent.run.id);
        ASSERT_EQ(answer.status, 200) << "run " << sent.run.id.toStdString() << " was answered 201 and is lost";
        EXPECT_EQ(answer.json.value(QStringLiteral("lap")).toInteger(), sent.run.lap);
        EXPECT_EQ(answer.json.value(QStringLiteral("stage")).toInt(), sent.run.stage);
        EXPECT_EQ(answer.json.value(QStringLiteral("mode")).toString(), modeName(sent.run.mode));
        EXPECT_EQ(answer.json.value(QStringLiteral("name")).toString(), playerName(sent.player));
        EXPECT_EQ(answer.json.value(QStringLiteral("path")).toString(), sent.run.path);
    }

    // Each top list holds each player's fastest run, fastest first. Every run sent was answered
    // in the end, so the runs answered are all there is.
    for (const auto &[stage, mode] : boards) {
        std::map<int, const SentRun *> best;
        for (const SentRun &sent : stored) {
            if (sent.run.stage != stage || sent.run.mode != mode)
                continue;
            const SentRun *&own = best[sent.player];
            if (!own || sent.run.lap < own->run.lap)
                own = &sent;
        }
        std::vector<const SentRun *> expected;
        for (const auto &[player, run] : best)
            expected.push_back(run);
        std::sort(expected.begin(), expected.end(), [](const SentRun *a, const SentRun *b) { return a->run.lap < b->run.lap; });

        const QJsonArray entries = listsAfter.at({stage, mode});
        ASSERT_EQ(entries.size(), static_cast<qsizetype>(expected.size())) << "stage " << stage;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QJsonObject entry = entries[i].toObject();
            const SentRun &run = *expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(entry.value(QStringLiteral("rank")).toInt(), i + 1);
            EXPECT_EQ(entry.value(QStringLiteral("name")).toString(), playerName(run.player));
            EXPECT_EQ(entry.value(QStringLiteral("lap")).toInteger(), run.run.lap);
            EXPECT_EQ(entry.value(QStringLiteral("run")).toString(), run.run.id);
        }
    }
}

TEST(KilledBoard, KeepsEveryAnsweredRunOnSqlite)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    killAndRestartUnderLoad({QStringLiteral("--data"), data.path()});
}

TEST(KilledBoard, KeepsEveryAnsweredRunOnPostgres)
{
    QString why;
    const auto server = postgresUrl(QStringLiteral(ZAM_POSTGRES_DIR), &why);
    ASSERT_TRUE(server) << why.toStdString();
    ScratchDatabase database(*server);
    ASSERT_FALSE(database.url().isEmpty()) << database.error().toStdString();
    killAndRestartUnderLoad({QStringLiteral("--database"), database.url().toString()});
}

} // namespace
