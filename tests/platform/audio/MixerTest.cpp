/*
 * Checks the software mixer sample by sample: voices built from PCM bytes, their volume, pan,
 * frequency and position, added streams and the master gain. A test creates a mixer, gives it a
 * voice, starts it with play and pulls frames with render, which is what moves the voice forward.
 * No audio device is involved, so the output can be compared with values worked out by hand. Many
 * tests use a mixer rate of 8000 that equals the voice's rate, so that one source frame gives one
 * output frame.
 */
#include "platform/audio/Mixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace platform::audio;

// Lays samples out as little-endian bytes, the form createVoice takes for 16-bit data; -32768
// becomes 0x00 0x80.
std::vector<std::uint8_t> samples16(const std::vector<std::int16_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    return bytes;
}

// Returns interleaved stereo, so frame i has its left sample at 2 * i and its right one at 2 * i +
// 1.
std::vector<float> render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames);
    mixer.render(out.data(), frames);
    return out;
}

TEST(Mixer, PlaysKnownSamplesAtTheMixerRate) {
    struct Case {
        const char* name;
        PcmFormat format;
        std::vector<std::uint8_t> bytes;
        std::vector<float> expected; // interleaved stereo
    };
    // 16-bit samples are divided by 32768. 8-bit samples are unsigned around 128, so 192 gives
    // (192 - 128) / 128 = 0.5 and 0 gives -1. Mono samples appear on both sides.
    const Case cases[] = {
        {"16-bit mono",
         {1, 8000, 16},
         samples16({0, 16384, -32768, 32767}),
         {0, 0, 0.5f, 0.5f, -1, -1, 32767 / 32768.0f, 32767 / 32768.0f}},
        {"16-bit stereo",
         {2, 8000, 16},
         samples16({16384, -8192, -16384, 8192}),
         {0.5f, -0.25f, -0.5f, 0.25f}},
        {"8-bit mono",
         {1, 8000, 8},
         {128, 192, 0, 255},
         {0, 0, 0.5f, 0.5f, -1, -1, 127 / 128.0f, 127 / 128.0f}},
        {"8-bit stereo", {2, 8000, 8}, {64, 128, 255, 0}, {-0.5f, 0, 127 / 128.0f, -1}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto mixer = Mixer::create(8000);
        auto voice = mixer->createVoice(row.format, row.bytes);
        voice->play(false);
        const auto frames = row.expected.size() / 2;
        // Two frames more than the voice has, so that its end falls within this render.
        const auto out = render(*mixer, frames + 2);
        for (std::size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i], row.expected[i]) << "sample " << i;
        }
        // After the last frame a voice that does not loop falls silent and stops.
        EXPECT_EQ(out[2 * frames], 0.0f);
        EXPECT_FALSE(voice->playing());
    }
}

TEST(Mixer, VolumeAndPanFollowTheDecibelScale) {
    struct Case {
        int volume;
        int pan;
        float left;
        float right;
    };
    // Volume and pan count hundredths of a decibel, and the gain is 10^(value / 2000): -600 gives
    // 10^-0.3 = 0.501187. A positive pan lowers the left side and a negative one the right. In the
    // last row the left side gets -600 - 600 = -1200, which is 0.251189.
    const Case cases[] = {
        {0, 0, 1.0f, 1.0f},
        {-600, 0, 0.501187f, 0.501187f}, // -6 dB
        {-2000, 0, 0.1f, 0.1f},          // -20 dB
        {-3500, 0, 0.0177828f, 0.0177828f},
        {-10000, 0, 0.0f, 0.0f},     // silence, not -100 dB
        {0, 3000, 0.0316228f, 1.0f}, // right: the left side is lowered by 30 dB
        {0, -3000, 1.0f, 0.0316228f},
        {0, 10000, 0.0f, 1.0f},
        {0, -10000, 1.0f, 0.0f},
        {-600, 600, 0.251189f, 0.501187f}, // both add up in decibels
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << row.volume << " pan " << row.pan);
        auto mixer = Mixer::create(8000);
        // The single sample 16384 is 0.5 at full volume, so the output is half the expected gain.
        auto voice = mixer->createVoice({1, 8000, 16}, samples16({16384}));
        voice->setVolume(row.volume);
        voice->setPan(row.pan);
        voice->play(true);
        const auto out = render(*mixer, 1);
        EXPECT_NEAR(out[0], 0.5f * row.left, 1e-6);
        EXPECT_NEAR(out[1], 0.5f * row.right, 1e-6);
    }
}

TEST(Mixer, SettingsAreClampedToTheirRanges) {
    auto mixer = Mixer::create();
    auto voice = mixer->createVoice({1, 22050, 8}, std::vector<std::uint8_t>(100, 128));
    EXPECT_EQ(voice->frequency(), 22050);
    // Values outside 100 to 100000 move to the nearer limit. Zero is special: it brings back the
    // rate of the voice's own format, 22050 here, and not the lower limit.
    const std::pair<int, int> frequencies[] = {{50, 100},        {100, 100},       {44100, 44100},
                                               {100000, 100000}, {250000, 100000}, {0, 22050}};
    for (const auto& [set, expected] : frequencies) {
        voice->setFrequency(set);
        EXPECT_EQ(voice->frequency(), expected) << set;
    }
    voice->setVolume(100);
    EXPECT_EQ(voice->volume(), 0);
    voice->setVolume(-20000);
    EXPECT_EQ(voice->volume(), -10000);
    voice->setPan(12000);
    EXPECT_EQ(voice->pan(), 10000);
    voice->setPan(-12000);
    EXPECT_EQ(voice->pan(), -10000);
}

TEST(Mixer, FrequencyResamplesWithLinearInterpolation) {
    auto mixer = Mixer::create(8000);
    auto voice = mixer->createVoice({1, 4000, 16}, samples16({0, 16384, 0, -16384}));
    voice->play(true);
    const auto slow = render(*mixer, 8);
    // At 4000 Hz in an 8000 Hz mixer the voice moves half a frame per output frame, so every
    // second value lies midway between two samples. The last one, -0.25, lies between the final
    // sample -0.5 and the first sample 0, because the voice loops.
    const float expected[] = {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.25f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(slow[2 * i], expected[i]) << i;
    }

    voice->stop();
    voice->setPosition(0);
    voice->setFrequency(16000); // twice the mixer rate: every second frame
    voice->play(true);
    const auto fast = render(*mixer, 4);
    // A step of two frames visits samples 0 and 2, and both are 0.
    const float skipped[] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(fast[2 * i], skipped[i]) << i;
    }
    // Byte 2 is frame 1 of 16-bit mono. From there the same step visits samples 1 and 3, which
    // shows that the zeros above came from skipping and that a playing voice can be moved.
    voice->setPosition(2);
    const auto odd = render(*mixer, 2);
    EXPECT_FLOAT_EQ(odd[0], 0.5f);
    EXPECT_FLOAT_EQ(odd[2], -0.5f);
}

TEST(Mixer, LoopingWrapsAndPositionCountsBytes) {
    auto mixer = Mixer::create(8000);
    auto voice = mixer->createVoice({2, 8000, 16}, samples16({1000, 1000, 2000, 2000, 3000, 3000}));
    // Three stereo frames of four bytes make 12.
    EXPECT_EQ(voice->size(), 12u);
    voice->setPosition(5); // rounded down to a whole frame
    EXPECT_EQ(voice->position(), 4u);
    voice->play(true);
    EXPECT_TRUE(voice->looping());
    // Playback starts at frame 1 and passes through frames 1, 2, 0 and 1, so it stands before
    // frame 2, at byte 8.
    const auto out = render(*mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 2000 / 32768.0f);
    EXPECT_FLOAT_EQ(out[2], 3000 / 32768.0f);
    EXPECT_FLOAT_EQ(out[4], 1000 / 32768.0f);
    EXPECT_FLOAT_EQ(out[6], 2000 / 32768.0f);
    EXPECT_EQ(voice->position(), 8u);
    EXPECT_TRUE(voice->playing());
    voice->stop();
    EXPECT_FALSE(voice->playing());
    // Stopping keeps the position, so playback could go on from there.
    EXPECT_EQ(voice->position(), 8u);
    voice->setPosition(1000);
    // A position past the end is cut to the size of the data.
    EXPECT_EQ(voice->position(), 12u);
}

TEST(Mixer, DuplicatesShareSamplesButNotSettings) {
    auto mixer = Mixer::create(8000);
    auto first = mixer->createVoice({1, 8000, 16}, samples16({8192, 8192, 8192, 8192}));
    first->setVolume(-600);
    auto second = first->duplicate();
    EXPECT_EQ(mixer->voiceCount(), 2u);
    // The duplicate starts with the original's volume but does not play until told to. Later
    // changes to it leave the original alone.
    EXPECT_EQ(second->volume(), -600);
    EXPECT_FALSE(second->playing());
    second->setVolume(0);
    second->setPan(10000);
    first->play(false);
    second->play(false);
    const auto out = render(*mixer, 1);
    // The sample 8192 is 0.25. The second voice is panned fully right, so the left side has the
    // first voice alone, while the right side has the sum of both.
    EXPECT_NEAR(out[0], 0.25f * 0.501187f, 1e-6);
    EXPECT_NEAR(out[1], 0.25f * 0.501187f + 0.25f, 1e-6);

    first.reset();
    // The mixer does not keep a voice alive: it is gone from the count once its owner lets go.
    EXPECT_EQ(mixer->voiceCount(), 1u);
    const auto rest = render(*mixer, 1);
    EXPECT_FLOAT_EQ(rest[1], 0.25f); // the duplicate still has the samples
}

TEST(Mixer, TheSumIsClampedAndStreamsAreMixedIn) {
    struct Constant : StreamSource {
        void mixInto(float* stereo, std::size_t frames, int rate) override {
            seenRate = rate;
            for (std::size_t i = 0; i < 2 * frames; ++i) {
                // A source adds to the buffer instead of overwriting it, otherwise the voices
                // already mixed would be lost.
                stereo[i] += 0.75f;
            }
        }
        int seenRate = 0;
    };
    auto mixer = Mixer::create(8000);
    auto stream = std::make_shared<Constant>();
    mixer->addStream(stream);
    auto voice = mixer->createVoice({1, 8000, 16}, samples16({16384, -32768}));
    voice->play(false);
    const auto out = render(*mixer, 2);
    EXPECT_EQ(stream->seenRate, 8000);
    EXPECT_FLOAT_EQ(out[0], 1.0f); // 0.5 + 0.75
    // -1 + 0.75 = -0.25 shows that limiting happens after the sum, for the voice and the stream
    // together.
    EXPECT_FLOAT_EQ(out[2], -0.25f);
    std::int16_t pcm[2];
    // The stream is identified by its raw pointer; the test still holds the shared pointer.
    mixer->removeStream(stream.get());
    // Both frames have been played, so the voice must be moved back before it can sound again.
    voice->setPosition(0);
    voice->play(false);
    mixer->render(pcm, 1);
    // The 16-bit render gives the original sample back. With the stream still present the sum
    // would be 1.25 and reach the limit.
    EXPECT_EQ(pcm[0], 16384);
}

TEST(Mixer, TheMasterGainScalesTheWholeMixBeforeClamping) {
    auto mixer = Mixer::create(8000);
    EXPECT_FLOAT_EQ(mixer->masterGain(), 1.0f);
    auto voice = mixer->createVoice({1, 8000, 16}, samples16({16384, -32768}));
    // Looping keeps the two-frame voice sounding for the renders that follow.
    voice->play(true);
    mixer->setMasterGain(0.5f);
    auto out = render(*mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2], -0.5f);
    // Gains outside 0 to 1 are pulled to the nearer limit, so a negative gain silences the mix and
    // does not invert it.
    mixer->setMasterGain(-1.0f);
    EXPECT_FLOAT_EQ(mixer->masterGain(), 0.0f);
    EXPECT_FLOAT_EQ(render(*mixer, 1)[0], 0.0f);
    mixer->setMasterGain(3.0f);
    EXPECT_FLOAT_EQ(mixer->masterGain(), 1.0f);
}

TEST(Mixer, RejectsFormatsItCannotPlay) {
    auto mixer = Mixer::create();
    // Three channels, no channels, 24 bits and a rate of zero. The data is not empty, so the
    // refusal has to come from the format.
    const PcmFormat bad[] = {{3, 44100, 16}, {0, 44100, 16}, {1, 44100, 24}, {2, 0, 8}};
    for (const auto& format : bad) {
        EXPECT_THROW(mixer->createVoice(format, std::vector<std::uint8_t>(12)), AudioError);
    }
    // A single byte is half a 16-bit frame and is cut away, which leaves a valid voice of size 0.
    // Looping over it could never advance, so play leaves it stopped.
    auto empty = mixer->createVoice({1, 8000, 16}, {1}); // less than one frame
    EXPECT_EQ(empty->size(), 0u);
    empty->play(true);
    EXPECT_FALSE(empty->playing());
}

} // namespace
