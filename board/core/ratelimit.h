// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace zam::board {

// So many requests a minute for each key (an address, a player), as token buckets: a key may
// spend its whole minute at once, then one more each 60/N seconds. Kept in the process: each
// board behind a balancer counts its own.
class RateLimit {
public:
    using Clock = std::chrono::steady_clock;

    // 0 a minute is no limit.
    explicit RateLimit(int perMinute);

    // Nothing when the request may go ahead; otherwise the whole seconds to wait.
    std::optional<int> take(const QString &key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
    };
    void forgetFullBuckets(Clock::time_point now);

    int perMinute_;
    std::mutex mutex_;
    QHash<QString, Bucket> buckets_;
};

} // namespace zam::board
