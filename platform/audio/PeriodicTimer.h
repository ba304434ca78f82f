#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::audio {

/** A running timer; destroying it stops it and waits for a callback in progress. */
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
};

/**
 * Calls a callback every `period` on a thread of its own. Deadlines follow the steady clock
 * from the start (start + n × period), so late ticks are caught up at once and no drift
 * accumulates; after a stall of more than a second the timer starts counting afresh
 * instead of firing a burst.
 */
class PeriodicTimer : public TimerHandle {
public:
    using Callback = std::function<void()>;

    /** The shortest period the timer offers. */
    static constexpr std::chrono::milliseconds minimumPeriod{1};

    /** A stopped timer; the period is at least `minimumPeriod`. */
    PeriodicTimer(std::chrono::milliseconds period, Callback callback);
    /** Stops the timer; never destroy it from its own callback. */
    ~PeriodicTimer() override;
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    /** Starts (or restarts) the timer; the first tick comes one period later. */
    void start();
    /**
     * Stops the timer and waits for a callback in progress; called from the callback itself
     * it only ends the timer.
     */
    void stop();
    bool running() const;
    std::chrono::milliseconds period() const { return period_; }

private:
    void run();

    const std::chrono::milliseconds period_;
    const Callback callback_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool running_ = false;
    std::thread thread_;
};

/** Milliseconds of the steady clock, wrapping at 2^32 like the system's millisecond timer. */
std::uint32_t steadyMilliseconds();

} // namespace platform::audio
