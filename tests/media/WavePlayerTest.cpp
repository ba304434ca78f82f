/*
 * Checks how wave files are loaded, refused, played and faded by the player's buffers, with audio
 * output and clock driven by hand. A test builds a file, either from raw chunk bytes or with the
 * sox tool, loads it into the player's MusicBuffer and then inspects its voices. Sound moves on
 * when a test renders frames and fades move on when it advances the clock, so positions and levels
 * can be compared exactly. The fixture's services have to exist before the player, which takes its
 * mixer from them without being handed them.
 */
#include "media/WavePlayer.h"

#include "ManualAudioServices.h"
#include "ScratchFolder.h"
#include "vcl/core/AnsiText.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using testing_support::readFileBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;
using Bytes = std::vector<std::uint8_t>;

// Appends the low count bytes of value, lowest first, and drops the rest: 0x1234 with count 2
// gives 0x34, 0x12.
void putLe(Bytes& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A WAVE file from its chunks, each an id and a body (odd bodies get their pad byte).
Bytes waveFile(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, data] : chunks) {
        body.insert(body.end(), id.begin(), id.end());
        // The recorded size leaves out the pad byte: a body of 3 bytes says 3 but takes up 4.
        putLe(body, static_cast<std::uint32_t>(data.size()), 4);
        body.insert(body.end(), data.begin(), data.end());
        if (data.size() % 2 != 0) {
            body.push_back(0);
        }
    }
    Bytes file = {'R', 'I', 'F', 'F'};
    // The outer size covers the WAVE mark and the chunks with their padding, but not the 8 bytes
    // of RIFF header in front.
    putLe(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Builds the 16 bytes of a plain format chunk, deriving block size and byte rate from the other
// values. Two channels of 16 bits give a block of 4 bytes, and at 44100 Hz that makes 176400 bytes
// per second.
Bytes formatChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                  std::uint16_t bits) {
    Bytes out;
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    putLe(out, tag, 2);
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * align, 4);
    putLe(out, align, 2);
    putLe(out, bits, 2);
    return out;
}

class WavePlayerTest : public testing::Test {
protected:
    // Calls without a name share one path, so in a loop each file takes the place of the previous
    // one; load it before writing the next.
    String write(const Bytes& bytes, const char* name = "sound.wav") {
        writeFileBytes(folder.file(name), bytes);
        return folder.file(name);
    }

    // Pulls frames out of the mixer as interleaved left and right samples, hence two floats per
    // frame. This is also what moves the playing voices forward.
    std::vector<float> render(std::size_t frames) {
        std::vector<float> out(2 * frames);
        services.mixer->render(out.data(), frames);
        return out;
    }

    ScratchFolder folder;
    // Declared before the player because members are built in this order and destroyed in reverse:
    // the player finds the services at construction and is gone before they are.
    ManualAudioServices services;
    TWavePlayer player;
};

TEST_F(WavePlayerTest, LoadsWhatSoxWrites) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
    };
    // The last three columns are what the buffer must report after loading. The ADPCM rows expect
    // 16 bits because the buffer holds the decoded samples, not the packed ones.
    const Case cases[] = {
        {"8-bit mono", {"-b", "8", "-e", "unsigned-integer"}, 1, 11025, 8},
        {"8-bit stereo", {"-b", "8", "-e", "unsigned-integer"}, 2, 22050, 8},
        {"16-bit mono", {"-b", "16", "-e", "signed-integer"}, 1, 22050, 16},
        {"16-bit stereo", {"-b", "16", "-e", "signed-integer"}, 2, 44100, 16},
        {"MS ADPCM mono", {"-e", "ms-adpcm"}, 1, 22050, 16},
        {"MS ADPCM stereo", {"-e", "ms-adpcm"}, 2, 11025, 16},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const String file = folder.file("sox.wav");
        std::vector<std::string> command = {
            "sox", "-n", "-r", std::to_string(row.rate), "-c", std::to_string(row.channels)};
        command.insert(command.end(), row.options.begin(), row.options.end());
        command.insert(command.end(), {file, "synth", "0.2", "sine", "440"});
        runTool(command);

        TWaveBuffer& buffer = *player.MusicBuffer;
        buffer.LoadFromFile(file);
        EXPECT_EQ(buffer.FileName, file);
        // Tag 1 is PCM, expected for the ADPCM rows too since they are converted on loading.
        EXPECT_EQ(buffer.Format.wFormatTag, 1);
        EXPECT_EQ(buffer.Format.nChannels, row.channels);
        EXPECT_EQ(buffer.Format.nSamplesPerSec, row.rate);
        EXPECT_EQ(buffer.Format.wBitsPerSample, row.bits);
        EXPECT_EQ(buffer.BaseFrequency, row.rate);
        EXPECT_EQ(buffer.BytesPerSecond, row.rate * row.channels * row.bits / 8);
        const std::size_t frames = buffer.Voices[0]->size() / buffer.Format.nBlockAlign;
        // At 22050 Hz, 0.2 seconds are 4410 frames. ADPCM is stored in whole blocks, so its
        // decoded length may differ from that, and the margin allows for it.
        EXPECT_NEAR(static_cast<double>(frames), row.rate * 0.2, 1024);
        for (const auto& voice : buffer.Voices) {
            ASSERT_NE(voice, nullptr);
            // Each voice gives access to the whole sound, which lets several plays of it overlap.
            EXPECT_EQ(voice->size(), buffer.Voices[0]->size());
            EXPECT_EQ(voice->frequency(), static_cast<int>(row.rate));
        }
    }
}

TEST_F(WavePlayerTest, PlaysThePcmOfTheFile) {
    // 16-bit mono at the mixer's rate: what is heard is the data itself.
    Bytes data;
    for (std::int16_t sample : {0, 1000, -2000, 16384}) {
        putLe(data, static_cast<std::uint16_t>(sample), 2);
    }
    TWaveBuffer& buffer = *player.MusicBuffer;
    buffer.LoadFromFile(write(waveFile({{"fmt ", formatChunk(1, 1, 44100, 16)}, {"data", data}})));
    buffer.Play(100, 100, 50, false);
    const auto out = render(5);
    // Samples are scaled by 1/32768, so 16384 becomes 0.5. The fifth frame lies past the four in
    // the file and must be silent; reaching it also ends the unlooped voice.
    const float expected[] = {0, 1000 / 32768.0f, -2000 / 32768.0f, 0.5f, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]);
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]);
    }
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST_F(WavePlayerTest, ChunksBeforeDataAreSkippedWithTheirPadByte) {
    // Both skipped chunks have odd lengths, 3 and 5. A reader that ignored the pad byte would look
    // for the next chunk id one byte too early and miss the format or the data.
    const Bytes file = waveFile({{"LIST", {'a', 'b', 'c'}},
                                 {"fmt ", formatChunk(1, 1, 8000, 8)},
                                 {"fact", {1, 2, 3, 4, 5}},
                                 {"data", Bytes(100, 200)}});
    TWaveBuffer& buffer = *player.MusicBuffer;
    buffer.LoadFromFile(write(file));
    EXPECT_EQ(buffer.Voices[0]->size(), 100u);
}

TEST_F(WavePlayerTest, DataEndingInAPartOfAFrameLoadsWithoutThatPart) {
    const struct {
        std::uint16_t channels;
        std::uint16_t bits;
        std::size_t bytes;
        // A frame is channels times bits / 8 bytes: 4003 bytes of 16-bit stereo hold 1000 frames
        // of 4 bytes, and the 3 left over are dropped. In the last row 6 bytes keep a single
        // frame.
        std::size_t kept;
    } cases[] = {{1, 16, 4001, 4000}, {2, 16, 4003, 4000}, {2, 8, 4001, 4000}, {2, 16, 6, 4}};
    TWaveBuffer& buffer = *player.MusicBuffer;
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message()
                     << row.channels << " x " << row.bits << " bits, " << row.bytes << " bytes");
        buffer.LoadFromFile(write(waveFile({{"fmt ", formatChunk(1, row.channels, 22050, row.bits)},
                                            {"data", Bytes(row.bytes, 128)}})));
        // An assertion rather than an expectation, as the next line would dereference a null
        // voice.
        ASSERT_NE(buffer.Voices[0], nullptr);
        EXPECT_EQ(buffer.Voices[0]->size(), row.kept);
        buffer.Play(100, 100, 50, false);
        EXPECT_TRUE(buffer.IsPlaying());
    }
}

TEST_F(WavePlayerTest, BadFilesRaiseTheirErrors) {
    Bytes pastEnd = waveFile({{"fmt ", formatChunk(1, 1, 8000, 8)}, {"data", Bytes(100, 128)}});
    // The data chunk still declares 100 bytes, but 90 are left.
    pastEnd.resize(pastEnd.size() - 10);
    Bytes notWave = waveFile({{"fmt ", formatChunk(1, 1, 8000, 8)}, {"data", Bytes(8, 128)}});
    // Offset 8 is where the WAVE mark stands, behind the RIFF id and the size.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    const Bytes shortFormat = waveFile({{"fmt ", Bytes(10, 1)}, {"data", Bytes(8, 128)}});
    const Bytes noData = waveFile({{"fmt ", formatChunk(1, 1, 8000, 8)}});
    const Bytes dataFirst =
        waveFile({{"data", Bytes(8, 128)}, {"fmt ", formatChunk(1, 1, 8000, 8)}});
    ScratchFolder tools;
    runTool({"sox", "-n", "-r", "8000", "-c", "1", "-e", "ima-adpcm", tools.file("ima.wav"),
             "synth", "0.1", "sine", "300"});
    runTool({"sox", "-n", "-r", "8000", "-c", "1", "-e", "floating-point", "-b", "32",
             tools.file("float.wav"), "synth", "0.1", "sine", "300"});
    const std::pair<const char*, Bytes> invalid[] = {
        {"empty", {}},
        {"only RIFF", {'R', 'I', 'F', 'F'}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", notWave},
        {"data chunk past the end", pastEnd},
        {"short format chunk", shortFormat},
        {"no data chunk", noData},
        {"data before the format", dataFirst},
        {"format tag 3 (floating point)",
         waveFile({{"fmt ", formatChunk(3, 1, 8000, 32)}, {"data", Bytes(8)}})},
        {"format tag 85 (MP3)",
         waveFile({{"fmt ", formatChunk(85, 1, 8000, 0)}, {"data", Bytes(8)}})},
        {"sox floating point", readFileBytes(tools.file("float.wav"))},
        {"sox IMA ADPCM (tag 17)", readFileBytes(tools.file("ima.wav"))},
    };
    TWaveBuffer& buffer = *player.MusicBuffer;
    // Nothing has been loaded into this buffer before, so after each failure it must still be
    // without voices and file name. The failure is noted without leaving the loop, so one bad row
    // does not hide the others.
    for (const auto& [name, bytes] : invalid) {
        SCOPED_TRACE(name);
        try {
            buffer.LoadFromFile(write(bytes));
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidWaveFile& error) {
            EXPECT_EQ(utf8FromAnsi(error.Message()), "无效的 wave 文件");
        }
        EXPECT_EQ(buffer.Voices[0], nullptr);
        EXPECT_EQ(buffer.FileName, "");
    }

    // Formats the output cannot play, and ADPCM that cannot be converted.
    Bytes badAdpcm = formatChunk(2, 1, 8000, 4);
    // Bytes 12 and 13 hold the block size, behind tag (2), channels (2), rate (4) and byte rate
    // (4).
    badAdpcm[12] = 0; // no block size
    badAdpcm[13] = 0;
    // These are well-formed files, so they raise the output's error and not the one for invalid
    // files. The 30 data bytes are ten whole frames of 3 bytes in both rows, which rules out a
    // leftover part as the cause.
    const std::pair<const char*, Bytes> refused[] = {
        {"24-bit PCM", waveFile({{"fmt ", formatChunk(1, 1, 8000, 24)}, {"data", Bytes(30)}})},
        {"three channels", waveFile({{"fmt ", formatChunk(1, 3, 8000, 8)}, {"data", Bytes(30)}})},
        {"fewer than four bytes",
         waveFile({{"fmt ", formatChunk(1, 1, 8000, 8)}, {"data", Bytes(3)}})},
    };
    for (const auto& [name, bytes] : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(buffer.LoadFromFile(write(bytes)), EDirectSoundError);
    }
    try {
        buffer.LoadFromFile(write(waveFile({{"fmt ", badAdpcm}, {"data", Bytes(64, 1)}})));
        ADD_FAILURE() << "no exception";
    } catch (const EAcmError& error) {
        // The text and the symbolic name are joined by a lone carriage return, and 512 is the
        // value of ACMERR_NOTPOSSIBLE.
        EXPECT_EQ(utf8FromAnsi(error.Message()), "ACM 错误\r(ACMERR_NOTPOSSIBLE)");
        EXPECT_EQ(error.ErrorCode, 512u);
    }
    EXPECT_THROW(buffer.LoadFromFile(folder.file("missing.wav")), EFOpenError);
}

TEST_F(WavePlayerTest, PlaySetsVolumeTempoAndBalanceOnTheNextVoice) {
    struct Case {
        Integer volume;
        Integer tempo;
        Integer balance;
        int level;
        int frequency;
        int pan;
    };
    // Level is volume * 35 - 3500 in hundredths of a decibel, so 50 gives -1750, with 0 set apart
    // as full silence. Frequency is the file's rate * tempo / 100 rounded down: 22050 at 1 % is
    // 220. Pan is (balance - 50) * 60, so 75 gives 1500.
    const Case cases[] = {
        {100, 100, 50, 0, 22050, 0},        {1, 100, 0, -3465, 22050, -3000}, // 1 % is -34.65 dB
        {50, 200, 100, -1750, 44100, 3000}, // 200 % doubles the rate
        {0, 100, 50, -10000, 22050, 0},     // silence, never -3500
        {150, 0, -20, 0, 220, -3000},       // clamped: 100 %, 1 %, 0
        {100, 10000, 50, 0, 100000, 0},     // at most 100,000 Hz
        {100, 1, 75, 0, 220, 1500},
    };
    TWaveBuffer& buffer = *player.MusicBuffer;
    buffer.LoadFromFile(
        write(waveFile({{"fmt ", formatChunk(1, 1, 22050, 16)}, {"data", Bytes(4000)}})));
    // Seven rows run over four voices, so the last three reuse voices 0 to 2 and must replace the
    // settings left there.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& row = cases[i];
        SCOPED_TRACE(i);
        // Read before Play, which moves NextVoice on to the following voice.
        const auto voice = static_cast<std::size_t>(buffer.NextVoice);
        buffer.Play(row.volume, row.tempo, row.balance, false);
        EXPECT_EQ(buffer.Voices[voice]->volume(), row.level);
        EXPECT_EQ(buffer.Voices[voice]->frequency(), row.frequency);
        EXPECT_EQ(buffer.Voices[voice]->pan(), row.pan);
        EXPECT_TRUE(buffer.Voices[voice]->playing());
        EXPECT_EQ(buffer.NextVoice, static_cast<Integer>((voice + 1) % 4));
    }
}

TEST_F(WavePlayerTest, AFifthPlayRestartsTheOldestVoice) {
    TWaveBuffer& buffer = *player.MusicBuffer;
    // One second of sound, far more than the 400 frames rendered below, so no voice runs out
    // during the test.
    buffer.LoadFromFile(
        write(waveFile({{"fmt ", formatChunk(1, 1, 44100, 16)}, {"data", Bytes(44100 * 2)}})));
    for (int i = 0; i < 4; ++i) {
        buffer.Play(100, 100, 50, false);
        render(100);
    }
    // Positions count bytes: voice 0 has played through four renders of 100 frames at 2 bytes
    // each, voice 3 through one.
    EXPECT_EQ(buffer.Voices[0]->position(), 800u);
    EXPECT_EQ(buffer.Voices[3]->position(), 200u);
    buffer.Play(100, 100, 50, true);
    EXPECT_EQ(buffer.Voices[0]->position(), 0u);
    EXPECT_TRUE(buffer.Voices[0]->looping());
    // Voice 1 started second and has heard three renders; restarting voice 0 must not move it.
    EXPECT_EQ(buffer.Voices[1]->position(), 600u);
    EXPECT_TRUE(buffer.IsPlaying());
    buffer.Stop();
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST_F(WavePlayerTest, FadesStepWithTheClock) {
    TWaveBuffer& buffer = *player.MusicBuffer;
    buffer.LoadFromFile(
        write(waveFile({{"fmt ", formatChunk(1, 1, 22050, 16)}, {"data", Bytes(4000)}})));
    buffer.Play(100, 100, 50, true);
    buffer.FadeIn(1000);
    // Starting a fade-in silences the voice at once, before the clock has moved.
    EXPECT_EQ(buffer.Voices[0]->volume(), -10000);
    services.advance(500); // the player's 50 ms timer updates the buffers
    EXPECT_EQ(buffer.FadeLevel[0], 50);
    // Half of the 1000 ms has passed, so the level is 50 and the volume 50 * 35 - 3500 = -1750.
    EXPECT_EQ(buffer.Voices[0]->volume(), 50 * 35 - 3500);
    buffer.FadeIn(10); // already fading in: nothing
    EXPECT_TRUE(buffer.FadingIn[0]);
    // 1100 ms in total exceed the fade's 1000, so the level stops at 100 and the flag is cleared.
    // Voice 1 was not played, yet it fades along with the rest.
    services.advance(600);
    EXPECT_FALSE(buffer.FadingIn[0]);
    EXPECT_EQ(buffer.FadeLevel[1], 100);
    EXPECT_EQ(buffer.Voices[0]->volume(), 0);

    // An index of -1 addresses all voices.
    buffer.SetVolume(-1, 40);
    EXPECT_EQ(buffer.Voices[2]->volume(), 40 * 35 - 3500);
    buffer.FadeOut(200); // always from full level
    EXPECT_EQ(buffer.FadeLevel[0], 100);
    services.advance(100);
    EXPECT_EQ(buffer.FadeLevel[0], 50);
    // The fade scales the set volume: level 50 of volume 40 is 20, which gives -2800.
    EXPECT_EQ(buffer.Voices[0]->volume(), 20 * 35 - 3500);
    // 250 ms run past the 200 of the fade. The level stays at 0, and that means full silence,
    // -10000, not the formula's -3500.
    services.advance(150);
    EXPECT_EQ(buffer.FadeLevel[0], 0);
    EXPECT_EQ(buffer.Voices[0]->volume(), -10000);
    // A duration of 0 jumps to the final level within the call, with no timer step needed.
    buffer.FadeIn(0);
    EXPECT_EQ(buffer.FadeLevel[3], 100);
    buffer.FadeOut(0);
    EXPECT_EQ(buffer.FadeLevel[3], 0);
    EXPECT_EQ(buffer.Voices[3]->volume(), -10000);
}

TEST_F(WavePlayerTest, SettersReachOneVoiceOrAll) {
    TWaveBuffer& buffer = *player.MusicBuffer;
    buffer.LoadFromFile(
        write(waveFile({{"fmt ", formatChunk(1, 2, 11025, 8)}, {"data", Bytes(400, 128)}})));
    buffer.SetBalance(2, 0);
    EXPECT_EQ(buffer.Voices[2]->pan(), -3000);
    EXPECT_EQ(buffer.Voices[1]->pan(), 0);
    buffer.SetTempo(-1, 50);
    for (const auto& voice : buffer.Voices) {
        // Half of 11025 is 5512.5, rounded down.
        EXPECT_EQ(voice->frequency(), 5512);
    }
    buffer.Release();
    EXPECT_EQ(buffer.Voices[0], nullptr);
    EXPECT_EQ(buffer.FileName, "");
    buffer.Play(100, 100, 50, false); // nothing loaded: nothing happens
    EXPECT_FALSE(buffer.IsPlaying());
}

TEST(WavePlayer, BufferCountAndMissingOutput) {
    ManualAudioServices services;
    TWavePlayer player;
    player.SetBufferCount(16);
    EXPECT_EQ(player.BufferCount(), 16);
    TWaveBuffer* third = player.GetBuffer(2);
    player.SetBufferCount(3);
    // Shrinking removes buffers from the end and keeps the others as the same objects, so pointers
    // to them stay usable.
    EXPECT_EQ(player.GetBuffer(2), third);
    EXPECT_THROW(player.GetBuffer(3), EListError);
    EXPECT_THROW(player.GetBuffer(-1), EListError);
    // A negative count is taken as 0.
    player.SetBufferCount(-4);
    EXPECT_EQ(player.BufferCount(), 0);

    // The first player is already built; the failing mixer must surface in the constructor of the
    // second.
    services.mixerFails = true;
    try {
        TWavePlayer none;
        ADD_FAILURE() << "no exception";
    } catch (const EDirectSoundError& error) {
        EXPECT_EQ(utf8FromAnsi(error.Message()), "无法使用 DirectSound");
    }
}

} // namespace
