/*
 * Plays real MP3 files through TMP3Player with a clock and a mixer that the tests move by hand.
 * Moving the clock drives the fades and the restart at the end of the music, while rendering from
 * the mixer uses the music up and shows whether it can be heard. The player's Graph is the music
 * now playing: volume, balance and tempo are checked there in converted units, and it is null when
 * nothing is loaded.
 */
#include "media/MP3Player.h"

#include "ManualAudioServices.h"
#include "ScratchFolder.h"
#include "vcl/core/AnsiText.h"

#include <gtest/gtest.h>

namespace {

using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

class MP3PlayerTest : public testing::Test {
protected:
    // Encoding runs external tools, so the two files are made once and shared by the tests. The
    // tone lasts 0.2 seconds, short enough for a test to play past its end.
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        runTool({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", folder->file("tone.wav"),
                 "synth", "0.2", "sine", "440"});
        runTool({"lame", "--quiet", "-b", "128", folder->file("tone.wav"), folder->file("a.mp3")});
        runTool({"lame", "--quiet", "-b", "64", "-m", "m", folder->file("tone.wav"),
                 folder->file("b.mp3")});
    }
    static void TearDownTestSuite() { delete folder; }

    float peak(std::size_t frames = 2205) {
        // Stereo samples are interleaved, two floats to a frame. Each call consumes music, so
        // calling it again hears the next stretch.
        std::vector<float> out(2 * frames);
        services.mixer->render(out.data(), frames);
        float top = 0;
        for (float value : out) {
            top = std::max(top, std::abs(value));
        }
        return top;
    }

    static ScratchFolder* folder;
    // Declared before the player so that it is built first and destroyed last, and outlives the
    // player.
    ManualAudioServices services;
    TMP3Player player;
};

ScratchFolder* MP3PlayerTest::folder = nullptr;

TEST_F(MP3PlayerTest, MusicIsSilentUntilAVolumeAndAFadeAreSet) {
    EXPECT_EQ(player.Volume, 0);
    EXPECT_EQ(player.FadeLevel, 0);
    player.Play(folder->file("a.mp3"));
    EXPECT_TRUE(player.Playing);
    ASSERT_NE(player.Graph, nullptr);
    EXPECT_EQ(player.Graph->volume(), -10000);
    EXPECT_EQ(peak(), 0.0f);

    player.SetVolume(100);
    EXPECT_EQ(player.Graph->volume(), -10000); // the fade level is still 0
    // A duration of 0 jumps to the full level at once, without the clock moving.
    player.FadeIn(0);
    EXPECT_EQ(player.Graph->volume(), 0);
    EXPECT_GT(peak(), 0.5f);

    player.SetVolume(50);
    // From 1 to 100 the scale is linear, 35 * volume - 3500: 50 gives -1750 and 1 gives -3465.
    // Zero does not follow it but goes to -10000, DirectShow's value for silence.
    EXPECT_EQ(player.Graph->volume(), -1750);
    player.SetVolume(1);
    EXPECT_EQ(player.Graph->volume(), -3465);
}

TEST_F(MP3PlayerTest, FadesStepEveryFiftyMilliseconds) {
    player.Play(folder->file("a.mp3"));
    player.SetVolume(100);
    player.FadeIn(1000);
    EXPECT_EQ(player.Graph->volume(), -10000);
    services.advance(250);
    // A fade of 1000 ms takes 20 steps of 5, so five steps in 250 ms reach 25.
    EXPECT_EQ(player.FadeLevel, 25);
    EXPECT_EQ(player.Graph->volume(), 25 * 35 - 3500);
    player.FadeIn(50); // already fading in
    services.advance(800);
    EXPECT_FALSE(player.FadingIn);
    EXPECT_EQ(player.Graph->volume(), 0);
    player.FadeOut(400);
    services.advance(100);
    // A fade of 400 ms has eight steps of 12.5. Two of them lead from 100 to 75; a step rounded
    // down to 12 would leave 76.
    EXPECT_EQ(player.FadeLevel, 75);
    services.advance(300);
    EXPECT_EQ(player.FadeLevel, 0);
    EXPECT_FALSE(player.FadingOut);
    EXPECT_EQ(player.Graph->volume(), -10000);
}

TEST_F(MP3PlayerTest, BalanceAndTempoReachThePlayingMusic) {
    player.SetBalance(0); // no music yet: only kept
    EXPECT_EQ(player.Balance, 0);
    player.Play(folder->file("a.mp3"));
    const struct {
        Integer balance;
        int expected;
    } balances[] = {{0, -3000}, {100, 3000}, {50, 0}, {-5, -3000}, {250, 3000}};
    for (const auto& row : balances) {
        player.SetBalance(row.balance);
        EXPECT_EQ(player.Graph->balance(), row.expected) << row.balance;
    }
    const struct {
        Integer tempo;
        double rate;
    } tempos[] = {{50, 0.5}, {100, 1.0}, {200, 2.0}, {0, 0.01}, {20000, 100.0}};
    // The rate is tempo / 100, limited to 0.01 at the bottom and 100 at the top, so tempo 0 does
    // not halt the music.
    for (const auto& row : tempos) {
        player.SetTempo(row.tempo);
        EXPECT_DOUBLE_EQ(player.Graph->rate(), row.rate) << row.tempo;
    }
}

TEST_F(MP3PlayerTest, MusicStartsAgainWhenItEnds) {
    player.Play(folder->file("a.mp3"));
    player.SetVolume(100);
    player.FadeIn(0);
    for (int i = 0; i < 10; ++i) {
        peak(2205); // half a second: more than the whole tone
    }
    // The clock moves one step after the music has run out; without a restart the last peak would
    // be silent.
    services.advance(50);
    EXPECT_TRUE(player.Looped);
    EXPECT_TRUE(player.Playing);
    EXPECT_GT(peak(), 0.5f);
}

TEST_F(MP3PlayerTest, PlayReplacesTheMusicAndStopReleasesIt) {
    player.Play(folder->file("a.mp3"));
    // This copy keeps the replaced graph alive, so its state and its remaining owners can be
    // examined.
    const auto first = player.Graph;
    player.Play(folder->file("b.mp3"));
    EXPECT_NE(player.Graph, first);
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(first.use_count(), 1); // out of the mixer too
    player.Stop();
    EXPECT_EQ(player.Graph, nullptr);
    EXPECT_FALSE(player.Playing);
    EXPECT_FALSE(player.Looped);
    // Without music the tempo has nothing to act on, but it must be kept and must not touch the
    // null graph.
    player.SetTempo(300);
    EXPECT_EQ(player.Tempo, 300);
}

TEST_F(MP3PlayerTest, FilesThatCannotPlayRaise) {
    // MPEG audio frames begin with a 0xFF byte, and a run of "z" contains none, so no frame can be
    // found.
    writeFileBytes(folder->file("text.mp3"), std::vector<std::uint8_t>(3000, 'z'));
    for (const char* name : {"text.mp3", "missing.mp3"}) {
        SCOPED_TRACE(name);
        try {
            player.Play(folder->file(name));
            ADD_FAILURE() << "no exception";
        } catch (const EDirectShowError& error) {
            EXPECT_EQ(utf8FromAnsi(error.Message()), "DirectShow 错误\r(VFW_E_UNSUPPORTED_STREAM)");
        }
        // A failed start must leave no half-built graph behind, and the second name is tried on
        // the same player.
        EXPECT_FALSE(player.Playing);
        EXPECT_EQ(player.Graph, nullptr);
    }
}

} // namespace
