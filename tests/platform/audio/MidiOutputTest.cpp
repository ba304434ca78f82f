/*
 * Tests two MIDI outputs that take the same messages: one records them with a time, the other
 * synthesizes them into a Mixer. The recording tests compare the stored list, with a clock they
 * control or with the steady clock under two threads. The synthesizer tests send messages, render
 * a stretch of the mixer and judge the sound by its energy. Both outputs accept a repeated close,
 * and a message sent after it throws MidiOutputError.
 */
#include "platform/audio/RecordingMidiOutput.h"
#include "platform/audio/SynthMidiOutput.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace platform::audio;
using Kind = RecordedMidiMessage::Kind;

TEST(RecordingMidiOutput, RecordsEveryMessageWithItsTime) {
    std::uint32_t now = 1000;
    // The recorder asks this function for the time, so changing now sets the stamp of the messages
    // that follow.
    auto recorder = std::make_shared<MidiRecorder>([&] { return now; });
    RecordingMidiOutput output(recorder);
    output.shortMessage(packShortMessage(0x90, 60, 100));
    now = 1050;
    const std::uint8_t reset[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    output.systemExclusive(reset);
    now = 1051;
    output.reset();
    output.close();
    // The second close leaves no entry, as the expected list ends with a single Close.
    output.close();

    const std::vector<RecordedMidiMessage> expected = {
        {Kind::Short, 1000, 0x00643C90, {}},
        {Kind::SystemExclusive, 1050, 0, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {Kind::Reset, 1051, 0, {}},
        {Kind::Close, 1051, 0, {}},
    };
    EXPECT_EQ(recorder->messages(), expected);
    EXPECT_THROW(output.shortMessage(0x90), MidiOutputError);
    EXPECT_THROW(output.reset(), MidiOutputError);
}

TEST(RecordingMidiOutput, TakesMessagesFromSeveralThreadsAndTimesThemOnTheSteadyClock) {
    auto recorder = std::make_shared<MidiRecorder>();
    RecordingMidiOutput output(recorder);
    const auto before = recorder->now();
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(100us);
            output.shortMessage(packShortMessage(0xB0, 7, static_cast<std::uint8_t>(i)));
        }
    });
    for (int i = 0; i < 100; ++i) {
        output.shortMessage(packShortMessage(0xB1, 10, static_cast<std::uint8_t>(i)));
    }
    // Waits for both threads' 100 messages with a limit of five seconds, so a lost message fails
    // the test instead of hanging it.
    EXPECT_TRUE(recorder->waitForCount(200, 5000ms));
    other.join();
    const auto messages = recorder->messages();
    ASSERT_EQ(messages.size(), 200u);
    int fromOther = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // The status byte tells the threads apart: 0xB0 came from the other thread, 0xB1 from this
        // one.
        fromOther += statusOf(messages[i].message) == 0xB0;
        EXPECT_GE(messages[i].time, before);
        // Stored order must follow time order even though two threads write at once.
        if (i > 0) {
            EXPECT_GE(messages[i].time, messages[i - 1].time);
        }
    }
    EXPECT_EQ(fromOther, 100);
    EXPECT_FALSE(recorder->waitForCount(201, 1ms));
}

double energy(const std::vector<float>& samples) {
    double sum = 0;
    for (float value : samples) {
        sum += static_cast<double>(value) * value;
    }
    return sum / static_cast<double>(samples.size());
}

// A frame is a left and a right sample, so the buffer holds two floats per frame.
std::vector<float> render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames);
    mixer.render(out.data(), frames);
    return out;
}

TEST(SynthMidiOutput, PlaysGeneralMidiIntoTheMixer) {
    auto mixer = Mixer::create();
    SynthMidiOutput synth(mixer);
    const std::uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    synth.systemExclusive(gmOn);
    EXPECT_LT(energy(render(*mixer, 4410)), 1e-12); // silence, but for the reverb's noise floor

    synth.shortMessage(packShortMessage(0xC0, 0));       // piano
    synth.shortMessage(packShortMessage(0xB0, 7, 127));  // full channel volume
    synth.shortMessage(packShortMessage(0x90, 60, 127)); // middle C
    const double loud = energy(render(*mixer, 4410));
    EXPECT_GT(loud, 1e-4);

    // A pan hard left leaves the right channel nearly silent.
    synth.shortMessage(packShortMessage(0xB0, 10, 0));
    auto panned = render(*mixer, 4410);
    double left = 0;
    double right = 0;
    // Even indexes are the left channel and odd ones the right.
    for (std::size_t i = 0; i < panned.size(); i += 2) {
        left += panned[i] * panned[i];
        right += panned[i + 1] * panned[i + 1];
    }
    EXPECT_GT(left, 20 * right);

    synth.reset();
    render(*mixer, 44100); // the release dies away
    // A thousandth of the energy is 30 dB below the sounding note. The render before it is thrown
    // away so that the release is not measured.
    EXPECT_LT(energy(render(*mixer, 4410)), loud / 1000);

    // The percussion channel and pitch bend are taken too.
    synth.shortMessage(packShortMessage(0xE0, 0x00, 0x60));
    // Status 0x99 is a note on the tenth channel, which General MIDI reserves for percussion. The
    // bend before it makes no sound itself, so the energy comes from this note.
    synth.shortMessage(packShortMessage(0x99, 38, 120));
    EXPECT_GT(energy(render(*mixer, 2205)), 1e-5);

    synth.close();
    synth.close();
    EXPECT_THROW(synth.shortMessage(packShortMessage(0x90, 60, 100)), MidiOutputError);
    EXPECT_THROW(synth.systemExclusive(gmOn), MidiOutputError);
    render(*mixer, 64); // the mixer no longer pulls from the synthesizer
}

TEST(SynthMidiOutput, RaisesWhenTheSoundFontIsMissing) {
    auto mixer = Mixer::create();
    EXPECT_THROW(SynthMidiOutput(mixer, "/nonexistent/none.sf2"), MidiOutputError);
}

TEST(SynthMidiOutput, TheSoundFontPathCanBeOverridden) {
    // The path is worked out anew at the call, so a change of the variable shows at once. The
    // variable is left unset at the end for the tests that follow.
    ASSERT_EQ(unsetenv("QUESTLOOM_SOUNDFONT"), 0);
    EXPECT_EQ(defaultSoundFontPath(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
    ASSERT_EQ(setenv("QUESTLOOM_SOUNDFONT", "/elsewhere/test.sf2", 1), 0);
    EXPECT_EQ(defaultSoundFontPath(), "/elsewhere/test.sf2");
    ASSERT_EQ(unsetenv("QUESTLOOM_SOUNDFONT"), 0);
}

} // namespace
