#include "tickclock.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using zam::TickClock;

TEST(TickClock, SettingTheSameIntervalDoesNotRestartTheCountdown)
{
    TickClock clock;
    QSignalSpy ticks(&clock, &TickClock::tick);
    clock.setInterval(10);
    for (int i = 0; i < 50; ++i) {
        clock.setInterval(10); // as every pointer move does
        QTest::qWait(2);
    }
    EXPECT_GT(ticks.count(), 0);
}

TEST(TickClock, TicksTheEventLoopCouldNotDeliverComeLate)
{
    TickClock clock;
    QSignalSpy ticks(&clock, &TickClock::tick);
    clock.setInterval(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(105)); // a busy handler
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 10; }, 50))
        << "one tick per 10 ms that has passed, got " << ticks.count();
}

TEST(TickClock, ZeroStopsIt)
{
    TickClock clock;
    QSignalSpy ticks(&clock, &TickClock::tick);
    clock.setInterval(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() > 0; }, 1000));
    clock.setInterval(0);
    const auto stoppedAt = ticks.count();
    QTest::qWait(50);
    EXPECT_EQ(ticks.count(), stoppedAt);
    EXPECT_EQ(clock.interval(), 0);
}
