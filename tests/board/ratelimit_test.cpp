// SPDX-License-Identifier: GPL-3.0-or-later
// The token buckets behind 429, on a clock of the test's own: how much a key may spend at once,
// how fast it comes back, and what Retry-After says meanwhile.
#include "board/core/ratelimit.h"

#include <gtest/gtest.h>

namespace zam::board {
namespace {

using namespace std::chrono_literals;

TEST(RateLimit, AMinutesWorthAtOnceThenOneEachSixtiethOfTheMinute)
{
    RateLimit limit(6); // one each 10 s
    const auto start = RateLimit::Clock::time_point{} + 1h;
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(limit.take(QStringLiteral("a"), start)) << i;
    EXPECT_EQ(limit.take(QStringLiteral("a"), start), 10);
    EXPECT_EQ(limit.take(QStringLiteral("a"), start + 4s), 6) << "the wait shrinks as the bucket fills";
    EXPECT_FALSE(limit.take(QStringLiteral("a"), start + 10s));
    EXPECT_EQ(limit.take(QStringLiteral("a"), start + 10s), 10);
    // Another key has a bucket of its own.
    EXPECT_FALSE(limit.take(QStringLiteral("b"), start + 10s));
    // A long rest fills the bucket, never beyond a minute's worth.
    const auto later = start + 1h;
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(limit.take(QStringLiteral("a"), later)) << i;
    EXPECT_TRUE(limit.take(QStringLiteral("a"), later));
}

TEST(RateLimit, RetryAfterIsWholeSecondsAndAtLeastOne)
{
    RateLimit limit(600); // one each 0.1 s
    const auto start = RateLimit::Clock::time_point{} + 1h;
    for (int i = 0; i < 600; ++i)
        ASSERT_FALSE(limit.take(QStringLiteral("a"), start));
    EXPECT_EQ(limit.take(QStringLiteral("a"), start), 1);
}

TEST(RateLimit, NoLimitTakesEverything)
{
    RateLimit limit(0);
    const auto now = RateLimit::Clock::now();
    for (int i = 0; i < 10000; ++i)
        ASSERT_FALSE(limit.take(QStringLiteral("a"), now));
}

TEST(RateLimit, ATimeReadBeforeAnothersGivesNothingBack)
{
    // Threads read the clock before they take the lock: times arrive out of order.
    RateLimit limit(2);
    const auto start = RateLimit::Clock::time_point{} + 1h;
    EXPECT_FALSE(limit.take(QStringLiteral("a"), start));
    EXPECT_FALSE(limit.take(QStringLiteral("a"), start));
    EXPECT_TRUE(limit.take(QStringLiteral("a"), start - 10min));
    EXPECT_TRUE(limit.take(QStringLiteral("a"), start));
}

} // namespace
} // namespace zam::board
