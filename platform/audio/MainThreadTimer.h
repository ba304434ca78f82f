#pragma once

#include "platform/MainThreadQueue.h"
#include "platform/audio/PeriodicTimer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace platform::audio {

/**
 * Calls a callback on the main thread every period, as a window timer does: ticks come from
 * a timer of the audio services and reach the main thread through a mailbox. While one tick
 * waits to run, further ticks are dropped, so a busy main thread gets no backlog.
 */
class MainThreadTimer {
public:
    MainThreadTimer(std::chrono::milliseconds period, std::function<void()> callback);
    /** Stops the timer; no tick runs after this returns. Call on the main thread. */
    ~MainThreadTimer();
    MainThreadTimer(const MainThreadTimer&) = delete;
    MainThreadTimer& operator=(const MainThreadTimer&) = delete;

private:
    std::function<void()> callback_;
    MainThreadMailbox mailbox_;
    std::atomic<bool> tickWaiting_{false};
    std::unique_ptr<TimerHandle> timer_;
};

} // namespace platform::audio
