// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/tickclock.h"

#include <QElapsedTimer>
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
    // Restarting the countdown on each call would hold the clock back for as long as the calls go on.
    QElapsedTimer calling;
    calling.start();
    while (ticks.count() == 0 && calling.elapsed() < 10'000) {
        clock.setInterval(10); // as every pointer move does
        QTest::qWait(2);
    }
    EXPECT_GT(ticks.count(), 0) << "no tick in " << calling.elapsed() << " ms of calls";
}

TEST(TickClock, TicksTheEventLoopCouldNotDeliverComeLate)
{
    TickClock clock;
    QSignalSpy ticks(&clock, &TickClock::tick);
    clock.setInterval(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(105)); // a busy handler
    // The first delivery after it brings every tick that fell due meanwhile, however late it comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() > 0; }, 10'000));
    EXPECT_GE(ticks.count(), 10) << "one tick per 10 ms that has passed";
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
