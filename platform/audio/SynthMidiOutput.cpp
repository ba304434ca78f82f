/*
 * Plays MIDI messages through FluidSynth and mixes the result into a shared mixer as one stream.
 * Messages change the synthesizer's state as they arrive, and the mixer later pulls the sound
 * through mixInto. Both sides, and close, take the same mutex, so the synthesizer is never deleted
 * in the middle of a call. A null synthesizer pointer marks the output as closed: rendering then
 * adds nothing and messages throw.
 */
#include "platform/audio/SynthMidiOutput.h"

#include "platform/Trace.h"

#include <cstdlib>
#include <fluidsynth.h>
#include <mutex>
#include <vector>

namespace platform::audio {

namespace {

constexpr const char* systemSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void traceFluidMessage(int, const char* message, void*) {
    trace(std::string("synthesizer: ") + message);
}

// The log functions are global to FluidSynth, so they are set once per process.
void routeFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, traceFluidMessage, nullptr);
        }
    });
}

} // namespace

std::string defaultSoundFontPath() {
    const char* overridden = std::getenv("QUESTLOOM_SOUNDFONT");
    // An empty variable counts as unset.
    return overridden != nullptr && *overridden != '\0' ? overridden : systemSoundFont;
}

// The synthesizer and its place in the mixer; the mixer's reference keeps it alive while
// a render may still use it.
struct SynthMidiOutput::Synth : StreamSource {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::vector<float> buffer;
    std::mutex mutex; // guards `synth` against close while rendering or receiving

    // The synthesizer goes before the settings it was created from. This also cleans up after a
    // constructor that throws halfway.
    ~Synth() override {
        if (synth != nullptr) {
            delete_fluid_synth(synth);
        }
        if (settings != nullptr) {
            delete_fluid_settings(settings);
        }
    }

    void mixInto(float* stereo, std::size_t frames, int) override {
        std::lock_guard lock(mutex);
        if (synth == nullptr) {
            return;
        }
        buffer.resize(2 * frames);
        // Left starts at index 0 and right at 1, both stepping by 2, which interleaves them.
        // FluidSynth overwrites its target, so it renders into a separate buffer that is then
        // added to the mix.
        fluid_synth_write_float(synth, static_cast<int>(frames), buffer.data(), 0, 2, buffer.data(),
                                1, 2);
        for (std::size_t i = 0; i < 2 * frames; ++i) {
            stereo[i] += buffer[i];
        }
    }
};

SynthMidiOutput::SynthMidiOutput(std::shared_ptr<Mixer> mixer, const std::string& soundFontPath)
    : mixer_(std::move(mixer)), synth_(std::make_shared<Synth>()) {
    routeFluidLog();
    synth_->settings = new_fluid_settings();
    if (synth_->settings == nullptr) {
        throw MidiOutputError("the synthesizer cannot start");
    }
    // Must be set before the synthesizer is created; it then renders at the mixer's rate, and
    // mixInto needs no resampling.
    fluid_settings_setnum(synth_->settings, "synth.sample-rate", mixer_->sampleRate());
    synth_->synth = new_fluid_synth(synth_->settings);
    if (synth_->synth == nullptr) {
        throw MidiOutputError("the synthesizer cannot start");
    }
    if (fluid_synth_sfload(synth_->synth, soundFontPath.c_str(), 1) == FLUID_FAILED) {
        throw MidiOutputError("cannot load the General MIDI sound font " + soundFontPath);
    }
    // Added last, so the mixer never sees a synthesizer without its sound font.
    mixer_->addStream(synth_);
}

SynthMidiOutput::~SynthMidiOutput() {
    close();
}

void SynthMidiOutput::shortMessage(std::uint32_t message) {
    std::lock_guard lock(synth_->mutex);
    fluid_synth_t* synth = synth_->synth;
    if (synth == nullptr) {
        throw MidiOutputError("the MIDI output is closed");
    }
    // The status is in the lowest byte, the data above it: 0x00403C90 is a note-on for channel 0,
    // key 60, velocity 64.
    const int status = static_cast<int>(message & 0xFF);
    const int data1 = static_cast<int>(message >> 8 & 0x7F);
    const int data2 = static_cast<int>(message >> 16 & 0x7F);
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0x90:
        fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, data1);
        break;
    case 0xE0:
        // The first data byte holds the low seven bits: 0 and 64 give 8192, the centre.
        fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
        break;
    default:
        if (status == 0xFF) {
            fluid_synth_system_reset(synth);
        }
        // Other system messages carry nothing a synthesizer plays.
        break;
    }
}

void SynthMidiOutput::systemExclusive(std::span<const std::uint8_t> message) {
    std::lock_guard lock(synth_->mutex);
    if (synth_->synth == nullptr) {
        throw MidiOutputError("the MIDI output is closed");
    }
    // The synthesizer takes the bytes between the 0xF0 and the closing 0xF7.
    if (message.empty() || message.front() != 0xF0) {
        return;
    }
    // F0 7E 7F 09 01 F7 is passed on as 7E 7F 09 01; a missing F7 is accepted.
    auto body = message.subspan(1);
    if (!body.empty() && body.back() == 0xF7) {
        body = body.first(body.size() - 1);
    }
    fluid_synth_sysex(synth_->synth, reinterpret_cast<const char*>(body.data()),
                      static_cast<int>(body.size()), nullptr, nullptr, nullptr, 0);
}

void SynthMidiOutput::reset() {
    std::lock_guard lock(synth_->mutex);
    if (synth_->synth == nullptr) {
        throw MidiOutputError("the MIDI output is closed");
    }
    for (int channel = 0; channel < 16; ++channel) {
        // Controller 64 is the sustain pedal; while it is down, released notes would keep
        // sounding.
        fluid_synth_cc(synth_->synth, channel, 64, 0);
        fluid_synth_all_notes_off(synth_->synth, channel);
    }
}

void SynthMidiOutput::close() {
    if (!synth_) {
        return;
    }
    // Done before taking the mutex, so this thread does not hold a lock that mixInto wants while
    // it calls the mixer.
    mixer_->removeStream(synth_.get());
    std::lock_guard lock(synth_->mutex);
    // Clearing the pointer keeps a second close, and the Synth destructor, from deleting it again.
    // The settings live until that destructor.
    if (synth_->synth != nullptr) {
        delete_fluid_synth(synth_->synth);
        synth_->synth = nullptr;
    }
}

} // namespace platform::audio
