// SPDX-License-Identifier: GPL-3.0-or-later
// The run history under a game killed at any moment: after every kill the file passes SQLite's
// integrity check and holds every run whose write had returned; at most the run under way is
// lost, or kept without having been told.
#include "logic/history/runhistory.h"
#include "logic/history/sqliteconnection.h"
#include "tests/crashsave/saverprocess.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr int lapsPerRound = 10'000; // as history_writer numbers its runs, in a lap's range

// A fresh seed each run; ZAM_CRASH_SEED repeats the delays of a failed one.
unsigned seedForThisRun()
{
    bool ok = false;
    const unsigned given = qEnvironmentVariable("ZAM_CRASH_SEED").toUInt(&ok);
    return ok ? given : std::random_device{}();
}

struct FoundAfterKill {
    QString integrity;
    QSet<int> laps;
};

// Through a connection that only reads, as the player's sqlite3 shell would look: the killed
// writer's log stays for the next one to find, as it would for the next start of the game.
FoundAfterKill lookInside(const QString &path)
{
    zam::SqliteConnection connection(path, zam::SqliteConnection::Access::ReadOnly);
    if (!connection.open())
        return {QStringLiteral("cannot open"), {}};
    FoundAfterKill found;
    QSqlQuery query(connection.database());
    QStringList integrity;
    if (query.exec(QStringLiteral("PRAGMA integrity_check")))
        while (query.next())
            integrity << query.value(0).toString();
    found.integrity = integrity.join(u'\n');
    if (query.exec(QStringLiteral("SELECT lap FROM runs")))
        while (query.next())
            found.laps.insert(query.value(0).toInt());
    return found;
}

} // namespace

TEST(HistoryKilledAtRandom, KeepsEveryRunToldWrittenAndPassesItsIntegrityCheck)
{
    constexpr int rounds = 100;
    constexpr int longestDelayUs = 10'000;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));

    const unsigned seed = seedForThisRun();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " (ZAM_CRASH_SEED=" << seed << " repeats the delays)");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, longestDelayUs);

    SaverProcess writers(QStringLiteral(ZAM_HISTORY_WRITER), path);
    ASSERT_TRUE(writers.started());
    QSet<int> told;
    int keptUntold = 0;
    for (int round = 0; round < rounds; ++round) {
        const int delay = delayUs(random);
        ASSERT_TRUE(writers.startSaver(30'000, QByteArray::number(round) + '\n'))
            << "round " << round << ": the writer did not write its first run";
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        QList<QByteArray> reports;
        const std::optional<int> status = writers.killSaver(30'000, &reports);
        ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself before the kill, status " << status.value_or(-1);
        for (const QByteArray &lap : reports)
            told.insert(lap.toInt());

        const FoundAfterKill found = lookInside(path);
        ASSERT_EQ(found.integrity, QStringLiteral("ok")) << "round " << round << ", killed after " << delay << " us";
        for (int lap : std::as_const(told))
            ASSERT_TRUE(found.laps.contains(lap)) << "round " << round << ": run " << lap << " was told written and is gone";
        int untold = 0;
        for (int lap : found.laps)
            if (lap / lapsPerRound == round && !told.contains(lap))
                ++untold;
        ASSERT_LE(untold, 1) << "round " << round << ": more than the run under way kept without being told";
        keptUntold += untold;
    }

    // Every row is still a run the game can read back, its line included.
    zam::RunHistory history(path);
    const auto runs = history.runsFor(1, zam::Mode::Normal);
    ASSERT_TRUE(runs) << runs.failure.toStdString();
    EXPECT_EQ(static_cast<qsizetype>(runs.value.size()), lookInside(path).laps.size());
    std::printf("%d kills; %lld runs told written, all kept; %d runs under way kept as well\n", rounds,
                static_cast<long long>(told.size()), keptUntold);
}
