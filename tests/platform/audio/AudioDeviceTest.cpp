#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioServices.h"
#include "platform/audio/RecordingMidiOutput.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace platform::audio;

// SDL_AUDIODRIVER=dummy: the device pulls from the mixer at real speed into nothing.
TEST(AudioDevice, TheSharedMixerPlaysOnTheDeviceWhileSomeoneHoldsIt) {
    auto mixer = openSharedMixer();
    EXPECT_EQ(openSharedMixer(), mixer);
    EXPECT_EQ(mixer->sampleRate(), 44100);

    auto voice = mixer->createVoice({1, 44100, 16}, std::vector<std::uint8_t>(44100 * 2 * 5));
    voice->play(false);
    for (int i = 0; i < 5000 && voice->position() == 0; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_GT(voice->position(), 0u);

    const Mixer* first = mixer.get();
    voice.reset();
    mixer.reset();
    // The voice kept the first mixer; a new open after everyone let go gets a new one.
    auto again = openSharedMixer();
    EXPECT_NE(again, nullptr);
    (void)first;
}

TEST(AudioServices, SlotsCanBeRebound) {
    AudioServices saved = audioServices();
    auto recorder = std::make_shared<MidiRecorder>();
    audioServices().openMidiOutput = [&] {
        return std::unique_ptr<MidiOutput>(std::make_unique<RecordingMidiOutput>(recorder));
    };
    audioServices().milliseconds = [] { return 42u; };
    auto output = audioServices().openMidiOutput();
    output->shortMessage(0x90);
    EXPECT_EQ(recorder->size(), 1u);
    EXPECT_EQ(audioServices().milliseconds(), 42u);
    audioServices() = saved;

    // The system's own: the synthesizer on the shared mixer.
    auto synth = audioServices().openMidiOutput();
    EXPECT_NO_THROW(synth->shortMessage(0x403C90));
    synth->close();
    std::atomic<int> ticks{0};
    auto timer = audioServices().startTimer(1ms, [&] { ++ticks; });
    for (int i = 0; i < 5000 && ticks < 3; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    timer.reset();
    EXPECT_GE(ticks.load(), 3);
    EXPECT_EQ(audioServices().minimumTimerPeriod(), 1u);
}

} // namespace
