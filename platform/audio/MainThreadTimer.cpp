/*
 * Forwards timer ticks to the main thread through a mailbox, with a flag that admits one waiting
 * tick at a time.
 */
#include "platform/audio/MainThreadTimer.h"

#include "platform/audio/AudioServices.h"

namespace platform::audio {

MainThreadTimer::MainThreadTimer(std::chrono::milliseconds period, std::function<void()> callback)
    : callback_(std::move(callback)) {
    timer_ = audioServices().startTimer(period, [this] {
        if (tickWaiting_.exchange(true)) {
            return;
        }
        mailbox_.post([this] {
            // Cleared before the callback, so a tick arriving while it runs can queue the next
            // one.
            tickWaiting_.store(false);
            callback_();
        });
    });
}

MainThreadTimer::~MainThreadTimer() {
    mailbox_.close();
    timer_.reset();
}

} // namespace platform::audio
