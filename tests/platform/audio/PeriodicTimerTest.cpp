#include "platform/audio/PeriodicTimer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::audio::PeriodicTimer;

TEST(PeriodicTimer, TicksOnItsOwnThreadAtDeadlinesThatDoNotDrift) {
    std::mutex mutex;
    std::vector<Clock::time_point> ticks;
    std::thread::id tickThread;
    PeriodicTimer timer(5ms, [&] {
        std::lock_guard lock(mutex);
        ticks.push_back(Clock::now());
        tickThread = std::this_thread::get_id();
    });
    const auto started = Clock::now();
    timer.start();
    std::this_thread::sleep_for(300ms);
    timer.stop();
    const auto stopped = Clock::now();

    std::lock_guard lock(mutex);
    EXPECT_NE(tickThread, std::this_thread::get_id());
    // Deadlines are start + n × period: no tick comes early, and late ones are caught up,
    // so the count follows the elapsed time however late single ticks are.
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - started, 5ms * static_cast<int>(i + 1)) << "tick " << i;
    }
    // On a loaded machine the thread may lag, so only the upper bound is exact; a timer
    // that counted from the previous tick instead would fall far behind the lower one
    // whenever ticks come late.
    const auto due = (stopped - started) / 5ms;
    EXPECT_LE(static_cast<long>(ticks.size()), due);
    EXPECT_GE(static_cast<long>(ticks.size()), due / 2);
}

TEST(PeriodicTimer, StopWaitsForTheCallbackInProgress) {
    std::atomic<int> entered{0};
    std::atomic<int> finished{0};
    PeriodicTimer timer(1ms, [&] {
        ++entered;
        std::this_thread::sleep_for(20ms);
        ++finished;
    });
    timer.start();
    while (entered == 0) {
        std::this_thread::sleep_for(1ms);
    }
    timer.stop();
    EXPECT_FALSE(timer.running());
    EXPECT_EQ(entered.load(), finished.load());
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(entered.load(), finished.load());
}

TEST(PeriodicTimer, StopFromItsOwnCallbackEndsItAndItCanStartAgain) {
    std::atomic<int> ticks{0};
    PeriodicTimer* self = nullptr;
    PeriodicTimer timer(1ms, [&] {
        if (++ticks == 3) {
            self->stop();
        }
    });
    self = &timer;
    timer.start();
    for (int i = 0; i < 5000 && timer.running(); ++i) {
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ticks.load(), 3);

    timer.start();
    for (int i = 0; i < 5000 && ticks < 4; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    timer.stop();
    EXPECT_GE(ticks.load(), 4);
}

TEST(PeriodicTimer, PeriodIsAtLeastTheMinimum) {
    PeriodicTimer timer(0ms, [] {});
    EXPECT_EQ(timer.period(), PeriodicTimer::minimumPeriod);
    EXPECT_FALSE(timer.running());
}

} // namespace
