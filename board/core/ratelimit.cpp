// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/ratelimit.h"

#include <algorithm>
#include <cmath>

namespace zam::board {
namespace {

// Buckets kept before the full ones are dropped: a full bucket is what a new key gets anyway.
constexpr qsizetype bucketsKept = 100000;

} // namespace

RateLimit::RateLimit(int perMinute) : perMinute_(perMinute) {}

std::optional<int> RateLimit::take(const QString &key, Clock::time_point now)
{
    if (perMinute_ <= 0)
        return std::nullopt;
    const double perSecond = perMinute_ / 60.0;
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= bucketsKept)
        forgetFullBuckets(now);
    // Flooded by that many keys at once: starting every key afresh keeps the memory bounded.
    if (buckets_.size() >= bucketsKept)
        buckets_.clear();
    const bool added = !buckets_.contains(key);
    if (added)
        buckets_.insert(key, Bucket{static_cast<double>(perMinute_), now});
    Bucket &bucket = buckets_[key];
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
        bucket.tokens = std::min<double>(perMinute_, bucket.tokens + std::max(0.0, seconds) * perSecond);
        bucket.filled = now;
    }
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return std::nullopt;
    }
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond)));
}

void RateLimit::forgetFullBuckets(Clock::time_point now)
{
    const double perSecond = perMinute_ / 60.0;
    buckets_.removeIf([&](const auto &entry) {
        const double seconds = std::chrono::duration<double>(now - entry.value().filled).count();
        return entry.value().tokens + seconds * perSecond >= perMinute_;
    });
}

} // namespace zam::board
