// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardload.h"

#include "tests/board/boardhttp.h"

#include <QUuid>

#include <algorithm>
#include <mutex>
#include <thread>

namespace zambench {
namespace {

using Clock = std::chrono::steady_clock;

// A run's body made once, with its id rewritten in place for every sending: the client's own
// cost stays out of the figures.
struct BodyTemplate {
    // A placeholder id of known length goes in first. Its position in the body is found once here,
    // so every sending only overwrites those bytes instead of encoding the run again.
    explicit BodyTemplate(zamtest::RunToSend run)
    {
        run.id = QUuid().toString(QUuid::WithoutBraces);
        body = zamtest::runBody(run);
        idAt = body.indexOf(run.id.toLatin1());
    }
    QByteArray withFreshId() const
    {
        QByteArray sent = body;
        // Exactly 36 bytes are replaced with a 36-character UUID, so the body keeps its length and
        // idAt stays right for every copy. The template itself is never altered.
        sent.replace(idAt, 36, QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
        return sent;
    }
    QByteArray body;
    qsizetype idAt = 0;
};

// nth_element partly reorders the caller's vector, which is why it is taken by non-const
// reference. The index floors share × (n − 1): with 200 values, 0.99 gives 197.01, so index 197 is
// picked. An empty list gives 0.
double percentile(std::vector<double> &values, double share)
{
    if (values.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

} // namespace

LoadFigures sendRuns(int port, const std::vector<QString> &tokens, const std::vector<zamtest::RunToSend> &genuine,
                     const std::vector<zamtest::RunToSend> &forged, int clients, std::chrono::seconds measured)
{
    // Genuine and forged runs alternate in the list, paired by index, and any unpaired tail is
    // dropped. Half of what each client sends should therefore be refused.
    std::vector<BodyTemplate> bodies;
    for (std::size_t i = 0; i < std::min(genuine.size(), forged.size()); ++i) {
        bodies.emplace_back(genuine[i]);
        bodies.emplace_back(forged[i]);
    }

    // Counting starts one second from now. Requests sent before `from` warm up the connection and
    // the board but are left out of the figures.
    const Clock::time_point from = Clock::now() + std::chrono::seconds(1);
    const Clock::time_point until = from + measured;
    std::mutex mutex;
    LoadFigures figures;
    figures.clients = clients;
    figures.seconds = std::chrono::duration<double>(measured).count();
    std::vector<double> acceptedMs, allMs;

    // Each thread keeps its own tallies and latencies and merges them under the mutex once at its
    // end. The lock is taken once per client rather than once per request.
    auto player = [&](int client) {
        const auto board = zam::test::connectTo(port, zam::test::Connection::KeptAlive);
        const QString &token = tokens[static_cast<std::size_t>(client)];
        LoadFigures own;
        std::vector<double> ownAccepted, ownAll;
        // Clients start at different offsets in the body list, so they send different runs at the
        // same moment. Each sending still gets a new id.
        for (std::size_t i = static_cast<std::size_t>(client);; ++i) {
            const QByteArray body = bodies[i % bodies.size()].withFreshId();
            const Clock::time_point sent = Clock::now();
            // The clock is checked before sending, so a request started just before `until` still
            // waits for its answer and counts. The span can run over by one answer per client.
            if (sent >= until)
                break;
            const int status = zam::test::post(*board, QStringLiteral("/v1/runs"), body, token).status;
            const Clock::time_point answered = Clock::now();
            // Warm-up answers are awaited but discarded. A request sent before `from` is skipped
            // even when its answer comes after it.
            if (sent < from)
                continue;
            const double ms = std::chrono::duration<double, std::milli>(answered - sent).count();
            ownAll.push_back(ms);
            if (status == 201) {
                ++own.accepted;
                ownAccepted.push_back(ms);
            } else if (status == 422) {
                ++own.refused;
            } else {
                ++own.other;
                ++own.otherStatuses[status];
            }
        }
        std::lock_guard lock(mutex);
        figures.accepted += own.accepted;
        figures.refused += own.refused;
        figures.other += own.other;
        for (const auto &[status, count] : own.otherStatuses)
            figures.otherStatuses[status] += count;
        acceptedMs.insert(acceptedMs.end(), ownAccepted.begin(), ownAccepted.end());
        allMs.insert(allMs.end(), ownAll.begin(), ownAll.end());
    };
    // There is one thread per client, and each takes the token at its client number. `tokens` must
    // hold at least `clients` entries.
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client)
        threads.emplace_back(player, client);
    for (std::thread &thread : threads)
        thread.join();

    // Percentiles come from all clients' latencies pooled together. allMs also holds refused and
    // failed requests, so it shows the worst wait of any sending.
    figures.acceptedMsP50 = percentile(acceptedMs, 0.50);
    figures.acceptedMsP99 = percentile(acceptedMs, 0.99);
    figures.allMsP99 = percentile(allMs, 0.99);
    return figures;
}

} // namespace zambench
