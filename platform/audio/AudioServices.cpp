/*
 * Fills the table of audio services with the real clock, timers, synthesizer and sound output. The
 * table is built on the first call of audioServices and then shared by reference, so a slot
 * changed there affects later callers.
 */
#include "platform/audio/AudioServices.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SynthMidiOutput.h"

namespace platform::audio {

AudioServices systemAudioServices() {
    AudioServices services;
    services.milliseconds = steadyMilliseconds;
    services.startTimer = [](std::chrono::milliseconds period,
                             AudioServices::TimerCallback callback) {
        auto timer = std::make_unique<PeriodicTimer>(period, std::move(callback));
        timer->start();
        return std::unique_ptr<TimerHandle>(std::move(timer));
    };
    services.minimumTimerPeriod = [] {
        return static_cast<std::uint32_t>(PeriodicTimer::minimumPeriod.count());
    };
    services.openMidiOutput = [] {
        std::shared_ptr<Mixer> mixer;
        try {
            // Asks the slot in use instead of openSharedMixer, so a rebound openMixer also feeds
            // the synthesizer.
            mixer = audioServices().openMixer();
        } catch (const AudioError& error) {
            // Callers of openMidiOutput expect MidiOutputError, so the mixer's error is translated
            // with its text kept.
            throw MidiOutputError(error.what());
        }
        return std::unique_ptr<MidiOutput>(std::make_unique<SynthMidiOutput>(std::move(mixer)));
    };
    services.openMixer = openSharedMixer;
    return services;
}

AudioServices& audioServices() {
    static AudioServices services = systemAudioServices();
    return services;
}

} // namespace platform::audio
