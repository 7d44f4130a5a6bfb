// SPDX-License-Identifier: GPL-3.0-or-later
// The world board under load on PostgreSQL: accepted runs a second and their latency with 8, 32
// and 128 players sending real 2,000-point runs (half of them forged, so refused after a full
// replay), beside PostgreSQL alone committing one INSERT a transaction from as many clients
// (pgbench); and the board's memory per kept-alive connection. `board_bench --help`.
#include "boardload.h"
#include "pgbenchrun.h"
#include "postgresserver.h"
#include "residentmemory.h"
#include "shippedruns.h"
#include "tests/board/boardprocess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace zamtest;
using zam::test::BoardProcess;
using zam::test::Connection;

namespace {

// Progress and errors go to standard error, so standard output carries only the table.
void say(const QString &text)
{
    std::fprintf(stderr, "board_bench: %s\n", qPrintable(text));
}

// A private server from tests/board/postgres-server, stopped and removed when this goes.
class OwnPostgres {
public:
    // Starts a server in this object's temporary folder through the helper script and returns its
    // connection URL. started_ is set only after the start succeeds, so the destructor stops only
    // a server that was started.
    std::optional<QUrl> start(QString *why)
    {
        if (!dir_.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return std::nullopt;
        }
        if (!script(QStringLiteral("start"), why))
            return std::nullopt;
        started_ = true;
        return postgresUrl(dir_.path(), why);
    }
    // The stop runs before dir_ is destroyed, because members are destroyed after the destructor
    // body, so the folder outlives its server. A failed stop is ignored, since nothing more can be
    // done here.
    ~OwnPostgres()
    {
        QString ignored;
        if (started_)
            script(QStringLiteral("stop"), &ignored);
    }

private:
    // Runs the helper with the action and the folder, its error output shown on this program's
    // stderr. Success needs a normal exit with code 0 within 180 s; a timeout counts as a failure.
    bool script(const QString &action, QString *why)
    {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QStringLiteral(ZAM_POSTGRES_SERVER), {action, dir_.path()});
        if (run.waitForFinished(180'000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            return true;
        *why = QStringLiteral("postgres-server %1 failed").arg(action);
        return false;
    }

    QTemporaryDir dir_;
    bool started_ = false;
};

QString playerName(int i)
{
    // The index is written in base 36, padded to two digits, upper-cased and put after a B: 0
    // gives B00 and 37 gives B11. From 1296 on, names get three digits.
    return QStringLiteral("B%1").arg(i, 2, 36, QLatin1Char('0')).toUpper();
}

// Resident KiB of the board with one connection and with `many` of them, as measured by
// memoryPerConnection.
struct Memory {
    qint64 oneKiB = 0;
    qint64 manyKiB = 0;
    int many = 0;
};

// A fresh board: resident memory with one kept-alive connection that has read a top list, and
// with `many` of them. The board's keep-alive wait is longer than the reading takes.
std::optional<Memory> memoryPerConnection(const QStringList &boardArguments, int many, QString *why)
{
    BoardProcess board;
    if (!board.start(boardArguments)) {
        *why = board.errors();
        return std::nullopt;
    }
    // Opened clients are kept here until the function returns, so every connection stays open
    // while the memory is read.
    std::vector<std::unique_ptr<httplib::Client>> clients;
    // Opens `count` connections at once, one thread each. Each connection reads a one-entry top
    // list, so the board has served it. Any answer but 200 fails the whole batch.
    auto open = [&](int count) {
        std::vector<std::unique_ptr<httplib::Client>> opened(static_cast<std::size_t>(count));
        std::vector<std::thread> threads;
        std::atomic<int> failures = 0;
        for (auto &client : opened)
            threads.emplace_back([&client, &board, &failures] {
                client = board.client(Connection::KeptAlive);
                if (top(*client, 1, zam::Mode::Normal).status != 200)
                    ++failures;
            });
        for (std::thread &thread : threads)
            thread.join();
        for (auto &client : opened)
            clients.push_back(std::move(client));
        return failures == 0;
    };
    Memory memory;
    memory.many = many;
    if (!open(1)) {
        *why = QStringLiteral("the board did not answer a top list");
        return std::nullopt;
    }
    // The first reading is taken with one connection open. The rise to the second reading is the
    // cost of the `many − 1` added connections.
    memory.oneKiB = zambench::residentKiB(board.pid());
    if (!open(many - 1)) {
        *why = QStringLiteral("the board did not answer %1 connections at once").arg(many);
        return std::nullopt;
    }
    memory.manyKiB = zambench::residentKiB(board.pid());
    return memory;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The world board's accepted runs a second on PostgreSQL, beside pgbench"));
    parser.addHelpOption();
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("A postgresql:// URL to use (default: a private server of its own)"),
                                            QStringLiteral("url"));
    const QCommandLineOption clientsOption(QStringLiteral("clients"), QStringLiteral("Numbers of clients (default 8,32,128)"),
                                           QStringLiteral("list"), QStringLiteral("8,32,128"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Seconds measured for each (default 10)"),
                                           QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption threadsOption(QStringLiteral("board-threads"),
                                           QStringLiteral("The board's --threads (default 128: one a kept-alive client)"),
                                           QStringLiteral("n"), QStringLiteral("128"));
    parser.addOptions({databaseOption, clientsOption, secondsOption, threadsOption});
    parser.process(app);

    // Zero, negative and unreadable entries are dropped, so "8,x,32" runs 8 and 32 only. Order is
    // kept, and a repeated count runs twice.
    std::vector<int> clientCounts;
    for (const QString &count : parser.value(clientsOption).split(u','))
        if (count.toInt() > 0)
            clientCounts.push_back(count.toInt());
    // At least one second is measured, whatever is given.
    const int seconds = std::max(1, parser.value(secondsOption).toInt());
    // Players are made for the largest client count, since each client thread uses a token of its
    // own.
    const int mostClients = clientCounts.empty() ? 0 : *std::max_element(clientCounts.begin(), clientCounts.end());
    if (mostClients == 0) {
        say(QStringLiteral("--clients needs numbers above 0"));
        return 2;
    }

    QString why;
    // own is declared before scratch so that the scratch database goes first: locals are destroyed
    // in reverse order, so the server outlives it.
    OwnPostgres own;
    std::optional<ScratchDatabase> scratch;
    QUrl database;
    if (parser.isSet(databaseOption)) {
        // A given URL is used as it stands, with no scratch database made on it.
        database = QUrl(parser.value(databaseOption), QUrl::StrictMode);
    } else {
        say(QStringLiteral("starting a private PostgreSQL server"));
        const auto server = own.start(&why);
        if (!server) {
            say(why);
            return 1;
        }
        // The scratch database is made on the private server. An empty URL means it could not be
        // made, and its error says why.
        scratch.emplace(*server);
        if (scratch->url().isEmpty()) {
            say(scratch->error());
            return 1;
        }
        database = scratch->url();
    }

    say(QStringLiteral("making 2,000-point clearing paths on the ten stages"));
    std::vector<RunToSend> genuine, forgedRuns;
    // Each of the ten shipped stages is tried in both modes with 2,000-point paths. A mode that
    // cannot be cleared is left out of both lists, so every genuine run has its forged twin at the
    // same index.
    for (int stage = 1; stage <= 10; ++stage) {
        const auto picture = shippedStage(QStringLiteral(ZAM_DATA_DIR), stage);
        if (!picture) {
            say(QStringLiteral("stage %1 could not be read from %2").arg(stage).arg(QStringLiteral(ZAM_DATA_DIR)));
            return 1;
        }
        for (const zam::Mode mode : {zam::Mode::Normal, zam::Mode::Reverse}) {
            if (auto run = clearRun(*picture, stage, mode, 2000)) {
                forgedRuns.push_back(forged(*run));
                genuine.push_back(std::move(*run));
            }
        }
    }
    if (genuine.empty()) {
        say(QStringLiteral("no stage could be cleared"));
        return 1;
    }

    // The same arguments start the memory board later, so both boards run with one configuration.
    const QStringList boardArguments{QStringLiteral("--database"), database.toString(), QStringLiteral("--limit-address"),
                                     QStringLiteral("0"), QStringLiteral("--limit-player"), QStringLiteral("0"),
                                     QStringLiteral("--threads"), parser.value(threadsOption)};
    // One row for each client count: the board's figures and, when pgbench could run, PostgreSQL's
    // own.
    std::vector<std::pair<zambench::LoadFigures, std::optional<zambench::PgbenchFigures>>> rows;
    {
        // This board lives only in this block, so it has stopped before the memory test starts a
        // fresh board of its own.
        BoardProcess board;
        if (!board.start(boardArguments)) {
            say(board.errors());
            return 1;
        }
        std::vector<QString> tokens;
        // All players are registered over one connection before any load, which keeps registration
        // out of the measured spans.
        const auto client = board.client(Connection::KeptAlive);
        for (int i = 0; i < mostClients; ++i) {
            const auto token = zam::test::newPlayer(*client, playerName(i));
            if (!token) {
                say(QStringLiteral("the board gave no player %1").arg(playerName(i)));
                return 1;
            }
            tokens.push_back(*token);
        }
        // One board serves every client count in turn without a restart. pgbench runs on the same
        // database straight after each load.
        for (const int clients : clientCounts) {
            say(QStringLiteral("%1 clients against the board for %2 s").arg(clients).arg(seconds));
            const auto load = zambench::sendRuns(board.port(), tokens, genuine, forgedRuns, clients, std::chrono::seconds(seconds));
            say(QStringLiteral("%1 clients: pgbench for %2 s").arg(clients).arg(seconds));
            auto pgbench = zambench::runPgbench(database, clients, seconds, &why);
            // A pgbench failure is reported but does not stop the benchmark; its columns show
            // dashes instead.
            if (!pgbench)
                say(why);
            rows.emplace_back(load, pgbench);
        }
    }

    say(QStringLiteral("memory of a fresh board with 1 and %1 kept-alive connections").arg(mostClients));
    const auto memory = memoryPerConnection(boardArguments, mostClients, &why);
    if (!memory)
        say(why);

    std::printf("Board on PostgreSQL: POST /v1/runs of 2,000-point paths, half forged (422), %d s each, board --threads %s\n",
                seconds, qPrintable(parser.value(threadsOption)));
    std::printf("%8s %12s %11s %9s %9s %11s %13s %13s %9s\n", "clients", "accepted/s", "refused/s", "p50 ms", "p99 ms",
                "p99 all ms", "pgbench tps", "pgbench avg", "ratio");
    for (const auto &[load, pgbench] : rows) {
        // Rates are per measured second. The ratio is the board's accepted runs over pgbench's
        // transactions per second, so 0.5 means one accepted run for every two bare inserts.
        const double accepted = static_cast<double>(load.accepted) / load.seconds;
        std::printf("%8d %12.1f %11.1f %9.2f %9.2f %11.2f", load.clients, accepted,
                    static_cast<double>(load.refused) / load.seconds, load.acceptedMsP50, load.acceptedMsP99, load.allMsP99);
        if (pgbench)
            std::printf(" %13.1f %10.2f ms %9.2f", pgbench->transactionsPerSecond, pgbench->latencyMsAverage,
                        accepted / pgbench->transactionsPerSecond);
        else
            std::printf(" %13s %13s %9s", "-", "-", "-");
        // Statuses other than 201 and 422 are added to the end of the row, with status 0 shown as
        // no answer.
        for (const auto &[status, count] : load.otherStatuses) {
            if (status == 0)
                std::printf("   %lld without an answer", count);
            else
                std::printf("   %lld answered %d", count, status);
        }
        std::printf("\n");
    }
    std::printf("p50/p99: of the accepted runs, from sending to the answer; p99 all: of every run sent. pgbench: one INSERT a\n"
                "transaction from as many clients on the same server (-j 2); ratio: accepted runs a second over its rate.\n");
    // The cost of a connection is the rise from one connection to `many`, spread over the many − 1
    // added. For example, 20000 KiB with 1 and 26350 KiB with 128 give 6350 / 127 = 50.0 KiB.
    if (memory)
        std::printf("Board resident memory: %lld KiB with 1 connection, %lld KiB with %d: %.1f KiB a connection\n",
                    static_cast<long long>(memory->oneKiB), static_cast<long long>(memory->manyKiB), memory->many,
                    static_cast<double>(memory->manyKiB - memory->oneKiB) / (memory->many - 1));
    return 0;
}
