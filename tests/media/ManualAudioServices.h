#pragma once

#include "platform/audio/AudioServices.h"
#include "platform/audio/RecordingMidiOutput.h"

#include <cstdint>
#include <memory>

/**
 * Audio services a test drives by hand: a millisecond clock that moves only when the test
 * advances it, timers that fire on the test's thread as the clock passes their deadlines,
 * a recording MIDI output and a mixer without a device. Installed for the object's life.
 * With `realTimers` the timers are the system's threads and the clock is the steady clock.
 */
class ManualAudioServices {
public:
    explicit ManualAudioServices(bool realTimers = false);
    ~ManualAudioServices();
    ManualAudioServices(const ManualAudioServices&) = delete;
    ManualAudioServices& operator=(const ManualAudioServices&) = delete;

    /** Moves the clock one millisecond at a time, firing due timers, then pumps the main thread. */
    void advance(std::uint32_t milliseconds);
    std::uint32_t now() const;

    std::shared_ptr<platform::audio::MidiRecorder> recorder;
    std::shared_ptr<platform::audio::Mixer> mixer;
    /** How often the MIDI output was opened; tests make opening fail with the flags. */
    int midiOpens = 0;
    bool midiFails = false;
    bool mixerFails = false;

    struct Timers;

private:
    platform::audio::AudioServices saved_;
    std::shared_ptr<Timers> timers_;
};
