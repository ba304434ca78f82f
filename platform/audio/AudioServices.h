#pragma once

#include "platform/audio/MidiOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/PeriodicTimer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::audio {

/**
 * The audio services the players reach: the millisecond clock, periodic timers, the
 * General MIDI output and the sound output. Each is a slot a test may rebind (a recording
 * MIDI output, a mixer without a device, a clock and timers it drives by hand); set the
 * slots before the players are created and restore them afterwards.
 */
struct AudioServices {
    using TimerCallback = std::function<void()>;

    /** Milliseconds since an arbitrary start, wrapping at 2^32. */
    std::function<std::uint32_t()> milliseconds;
    /** Starts a periodic timer whose callback runs on a thread of its own. */
    std::function<std::unique_ptr<TimerHandle>(std::chrono::milliseconds period,
                                               TimerCallback callback)>
        startTimer;
    /** The shortest timer period, in milliseconds. */
    std::function<std::uint32_t()> minimumTimerPeriod;
    /** Opens the General MIDI output; raises MidiOutputError when there is none. */
    std::function<std::unique_ptr<MidiOutput>()> openMidiOutput;
    /** The mixer of the sound output; raises AudioError when there is none. */
    std::function<std::shared_ptr<Mixer>()> openMixer;
};

/** The services as the system provides them: steady clock, timer threads, the synthesizer on
 * the shared mixer and the shared mixer on the default device. */
AudioServices systemAudioServices();
/** The slots in use. */
AudioServices& audioServices();

} // namespace platform::audio
