/*
 * Checks a looping MP3 stream by playing it through a Mixer and counting the frames rendered. The
 * fixture makes a tone with sox and encodes it with lame, so both tools must be installed. A test
 * adds a stream to a mixer, calls play and renders; rendering is what decodes the file and raises
 * the loop count. Lengths are compared with a tolerance, because the encoder pads the tone and the
 * count moves in blocks.
 */
#include "platform/audio/Mp3Stream.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::audio;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

class Mp3StreamTest : public testing::Test {
protected:
    void SetUp() override {
        // 0.3 seconds at 44100 Hz are 13230 frames, the length the loop tests build on.
        runTool({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", folder.file("tone.wav"),
                 "synth", "0.3", "sine", "440"});
        runTool({"lame", "--quiet", "-b", "128", folder.file("tone.wav"), mp3});
    }

    // Renders in small blocks until the stream has looped `loops` times; answers the frames.
    std::size_t framesUntilLoop(Mixer& mixer, Mp3Stream& stream, unsigned loops) {
        // The small block keeps the error low: the answer is a multiple of 64 and may overshoot
        // the loop point by up to 63 frames.
        std::vector<float> block(2 * 64);
        std::size_t frames = 0;
        // The limit is the stream's total loop count, not the loops made during this call, so
        // later calls pass a higher number. The bound of 441000 frames, ten seconds of sound, ends
        // the wait when the stream does not loop.
        while (stream.loops() < loops && frames < 10 * 44100) {
            mixer.render(block.data(), 64);
            frames += 64;
        }
        return frames;
    }

    // Must stay above mp3, because members are initialized in the order of declaration and mp3
    // takes its path from the folder.
    ScratchFolder folder;
    std::string mp3 = folder.file("tone.mp3");
};

TEST_F(Mp3StreamTest, DecodesAndLoopsForEver) {
    auto mixer = Mixer::create();
    auto stream = std::make_shared<Mp3Stream>(mp3);
    EXPECT_EQ(stream->sampleRate(), 44100);
    mixer->addStream(stream);

    std::vector<float> out(2 * 4410);
    mixer->render(out.data(), 4410);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f); // stopped until played

    stream->play();
    mixer->render(out.data(), 4410);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.5f);

    // The encoder pads the tone; one pass lasts the tone and a little more.
    const std::size_t firstPass = 4410 + framesUntilLoop(*mixer, *stream, 1);
    // The 4410 frames heard since play belong to the first pass and are included. Those rendered
    // before play are not, as a stopped stream does not advance. The upper bound leaves 4096
    // frames for the padding.
    EXPECT_GE(firstPass, 13230u);
    EXPECT_LE(firstPass, 13230u + 4096);
    EXPECT_TRUE(stream->playing());
    const std::size_t secondPass = framesUntilLoop(*mixer, *stream, 2);
    EXPECT_NEAR(static_cast<double>(secondPass), static_cast<double>(firstPass), 4500);
    mixer->render(out.data(), 4410);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.5f);
}

TEST_F(Mp3StreamTest, RateShortensEachPass) {
    auto mixer = Mixer::create();
    auto normal = std::make_shared<Mp3Stream>(mp3);
    mixer->addStream(normal);
    normal->play();
    const std::size_t atNormal = framesUntilLoop(*mixer, *normal, 1);
    // Only the doubled stream should be decoded during the second measurement.
    mixer->removeStream(normal.get());

    auto doubled = std::make_shared<Mp3Stream>(mp3);
    doubled->setRate(2.0);
    EXPECT_EQ(doubled->rate(), 2.0);
    mixer->addStream(doubled);
    doubled->play();
    const std::size_t atDouble = framesUntilLoop(*mixer, *doubled, 1);
    // At twice the speed a pass takes half the frames; 128 allows for two blocks of rounding.
    EXPECT_NEAR(static_cast<double>(atDouble), atNormal / 2.0, 128);

    doubled->setRate(0.0);
    // The rate has a lower limit of 0.01, so that a stream set to zero still advances.
    EXPECT_EQ(doubled->rate(), 0.01);
}

TEST_F(Mp3StreamTest, VolumeAndBalanceScaleTheChannels) {
    auto mixer = Mixer::create();
    auto stream = std::make_shared<Mp3Stream>(mp3);
    mixer->addStream(stream);
    stream->play();
    std::vector<float> out(2 * 4410);
    // Renders the next 4410 frames and returns the highest absolute sample of the left and right
    // channels. That stretch covers 44 periods of the 440 Hz tone, so the peak hardly depends on
    // where in a period it starts.
    auto peaks = [&] {
        mixer->render(out.data(), 4410);
        float left = 0;
        float right = 0;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            left = std::max(left, std::abs(out[i]));
            right = std::max(right, std::abs(out[i + 1]));
        }
        return std::pair{left, right};
    };
    const auto [fullLeft, fullRight] = peaks();
    stream->setVolume(-2000);
    auto [left, right] = peaks();
    // -2000 hundredths of a decibel is a factor of 0.1; the margin is 2 percent of the full peak.
    EXPECT_NEAR(left, fullLeft * 0.1f, fullLeft * 0.02f);
    stream->setVolume(0);
    stream->setBalance(10000);
    std::tie(left, right) = peaks();
    // A balance of 10000 silences the left side completely and leaves the right one at its full
    // level.
    EXPECT_EQ(left, 0.0f);
    EXPECT_NEAR(right, fullRight, fullRight * 0.05f);
    stream->setBalance(-3000);
    std::tie(left, right) = peaks();
    // -3000 lowers the right side by 30 dB, which is 10^-1.5 or about 0.0316.
    EXPECT_NEAR(right, fullRight * 0.0316f, fullRight * 0.01f);
    stream->setVolume(-10000);
    std::tie(left, right) = peaks();
    // The lowest volume means true silence on both sides, not a very quiet tone.
    EXPECT_EQ(left + right, 0.0f);
    stream->setBalance(20000);
    EXPECT_EQ(stream->balance(), 10000);
    stream->setVolume(10);
    EXPECT_EQ(stream->volume(), 0);
}

TEST_F(Mp3StreamTest, RewindStartsAgainAndStopSilences) {
    auto mixer = Mixer::create();
    auto stream = std::make_shared<Mp3Stream>(mp3);
    mixer->addStream(stream);
    stream->play();
    framesUntilLoop(*mixer, *stream, 1);
    // The wait above usually ends a little way into the second pass, and rewinding brings the
    // stream back to its start. The loop count stays at 1: were it reset, reaching 2 would take
    // two passes and the comparison below would fail.
    stream->rewind();
    const auto afterRewind = static_cast<double>(framesUntilLoop(*mixer, *stream, 2));
    EXPECT_NEAR(afterRewind, static_cast<double>(framesUntilLoop(*mixer, *stream, 3)), 128);
    stream->stop();
    EXPECT_FALSE(stream->playing());
    std::vector<float> out(2 * 256);
    mixer->render(out.data(), 256);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST_F(Mp3StreamTest, RefusesFilesWithoutMpegAudio) {
    writeFileBytes(folder.file("text.mp3"), std::vector<std::uint8_t>(5000, 'x'));
    writeFileBytes(folder.file("empty.mp3"), {});
    // Noise from a fixed seed gives the same bytes in each run. Unsigned arithmetic wraps by
    // definition, and the top byte is taken because the low bits of such a generator repeat after
    // a short period.
    std::vector<std::uint8_t> noise(20000);
    std::uint32_t state = 12345;
    for (auto& byte : noise) {
        state = state * 1103515245 + 12345;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    writeFileBytes(folder.file("noise.mp3"), noise);
    // The last name is not written above, so it covers a file that cannot be opened. The others
    // can be opened but hold no usable MPEG audio, and the constructor must throw the same error
    // for them.
    for (const char* name : {"text.mp3", "empty.mp3", "noise.mp3", "missing.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Mp3Stream{folder.file(name)}, Mp3Error);
    }
}

} // namespace
