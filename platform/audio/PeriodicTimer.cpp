/*
 * Runs a callback periodically on its own thread, which sleeps on a condition variable until the
 * next deadline or a stop. The mutex guards the two state flags and is released during the
 * callback, so the callback may itself call stop.
 */
#include "platform/audio/PeriodicTimer.h"

#include <algorithm>

namespace platform::audio {

PeriodicTimer::PeriodicTimer(std::chrono::milliseconds period, Callback callback)
    : period_(std::max(period, minimumPeriod)), callback_(std::move(callback)) {}

PeriodicTimer::~PeriodicTimer() {
    stop();
    // A timer stopped from its own callback was not joined by stop, so that is done here.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void PeriodicTimer::start() {
    stop();
    // Assigning over a joinable thread would terminate the program.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    stopping_ = false;
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void PeriodicTimer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (!running_) {
            return;
        }
        stopping_ = true;
        running_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

bool PeriodicTimer::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void PeriodicTimer::run() {
    using Clock = std::chrono::steady_clock;
    constexpr auto stallLimit = std::chrono::seconds(1);
    auto deadline = Clock::now() + period_;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (wake_.wait_until(lock, deadline, [this] { return stopping_; })) {
            return;
        }
        lock.unlock();
        callback_();
        lock.lock();
        if (stopping_) {
            return;
        }
        // With a 10 ms period, a callback lasting 35 ms leaves past deadlines, whose waits return
        // at once.
        deadline += period_;
        const auto now = Clock::now();
        if (now - deadline > stallLimit) {
            deadline = now + period_;
        }
    }
}

// Unsigned subtraction bridges a wrap: 5 - 4294967290 gives 11.
std::uint32_t steadyMilliseconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace platform::audio
