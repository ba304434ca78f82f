/*
 * Puts test versions of the audio services into the global audioServices() and restores the saved
 * set on destruction. The manual clock, the timer entries and the timer handles share one Timers
 * block, held by shared pointer. advance() raises that clock one millisecond at a time, notes the
 * due ids under the lock, runs their callbacks outside it and then pumps the main-thread queue.
 */
#include "ManualAudioServices.h"

#include "platform/MainThreadQueue.h"

#include <functional>
#include <mutex>
#include <vector>

using namespace platform::audio;

struct ManualAudioServices::Timers {
    struct Entry {
        int id;
        std::uint32_t period;
        std::uint32_t due;
        std::function<void()> callback;
    };
    std::recursive_mutex mutex;
    std::vector<Entry> entries;
    int nextId = 1;
    std::uint32_t clock = 100000;
};

namespace {

class ManualTimer : public TimerHandle {
public:
    ManualTimer(std::shared_ptr<ManualAudioServices::Timers> timers, int id)
        : timers_(std::move(timers)), id_(id) {}
    ~ManualTimer() override {
        // Removing the entry by id ends the timer, so a handle dropped between two steps of
        // advance() does not fire again.
        std::lock_guard lock(timers_->mutex);
        std::erase_if(timers_->entries, [&](const auto& entry) { return entry.id == id_; });
    }

private:
    std::shared_ptr<ManualAudioServices::Timers> timers_;
    int id_;
};

} // namespace

ManualAudioServices::ManualAudioServices(bool realTimers)
    : mixer(Mixer::create()), saved_(audioServices()), timers_(std::make_shared<Timers>()) {
    auto& services = audioServices();
    if (realTimers) {
        recorder = std::make_shared<MidiRecorder>();
    } else {
        auto timers = timers_;
        auto clock = [timers] {
            std::lock_guard lock(timers->mutex);
            return timers->clock;
        };
        recorder = std::make_shared<MidiRecorder>(clock);
        services.milliseconds = clock;
        services.startTimer = [timers](std::chrono::milliseconds period,
                                       AudioServices::TimerCallback callback) {
            std::lock_guard lock(timers->mutex);
            const int id = timers->nextId++;
            const auto ms = static_cast<std::uint32_t>(period.count());
            timers->entries.push_back({id, ms, timers->clock + ms, std::move(callback)});
            return std::unique_ptr<TimerHandle>(std::make_unique<ManualTimer>(timers, id));
        };
    }
    services.openMidiOutput = [this] {
        ++midiOpens;
        if (midiFails) {
            throw MidiOutputError("no MIDI output in this test");
        }
        return std::unique_ptr<MidiOutput>(std::make_unique<RecordingMidiOutput>(recorder));
    };
    services.openMixer = [this] {
        if (mixerFails) {
            throw AudioError("no sound output in this test");
        }
        return mixer;
    };
}

ManualAudioServices::~ManualAudioServices() {
    // Work still queued runs while the test services are installed; restoring first would let it
    // reach the saved ones.
    platform::MainThreadQueue::instance().pump();
    audioServices() = saved_;
}

std::uint32_t ManualAudioServices::now() const {
    return audioServices().milliseconds();
}

void ManualAudioServices::advance(std::uint32_t milliseconds) {
    for (std::uint32_t step = 0; step < milliseconds; ++step) {
        std::vector<int> due;
        {
            std::lock_guard lock(timers_->mutex);
            ++timers_->clock;
            for (auto& entry : timers_->entries) {
                // The signed difference survives the clock wrapping: clock 2 against due
                // 0xFFFFFFFE gives 4, which counts as due.
                if (static_cast<std::int32_t>(timers_->clock - entry.due) >= 0) {
                    // Adding the period to the deadline rather than to the clock keeps the rhythm:
                    // period 10 started at 100000 fires at 100010, 100020 and so on.
                    entry.due += entry.period;
                    due.push_back(entry.id);
                }
            }
        }
        // Each id is looked up again because an earlier callback may have destroyed that timer.
        // The callback is copied so it can run without the lock.
        for (int id : due) {
            std::function<void()> callback;
            {
                std::lock_guard lock(timers_->mutex);
                for (const auto& entry : timers_->entries) {
                    if (entry.id == id) {
                        callback = entry.callback;
                    }
                }
            }
            if (callback) {
                callback();
            }
        }
        platform::MainThreadQueue::instance().pump();
    }
}
