#pragma once

#include "platform/audio/MidiOutput.h"
#include "platform/audio/Mixer.h"

#include <memory>
#include <string>

namespace platform::audio {

/** The General MIDI sound font: QUESTLOOM_SOUNDFONT when set, else the system's default. */
std::string defaultSoundFontPath();

/**
 * A General MIDI software synthesizer (FluidSynth) whose sound goes into a mixer as one
 * stream. Raises MidiOutputError when the synthesizer cannot start or the sound font
 * cannot be loaded.
 */
class SynthMidiOutput : public MidiOutput {
public:
    explicit SynthMidiOutput(std::shared_ptr<Mixer> mixer,
                             const std::string& soundFontPath = defaultSoundFontPath());
    ~SynthMidiOutput() override;

    void shortMessage(std::uint32_t message) override;
    void systemExclusive(std::span<const std::uint8_t> message) override;
    void reset() override;
    void close() override;

    struct Synth;

private:
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<Synth> synth_;
};

} // namespace platform::audio
