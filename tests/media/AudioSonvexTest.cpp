/*
 * Drives the Sonvex functions with manual audio services in place and checks both their answers,
 * -1 for done and 0 for not done, and the state they leave in the global AudioEngine and its
 * players. The suite makes its media files once, with sox, lame and cp, in a scratch folder that
 * the fixture's tests share. Each fixture test starts with a fresh engine whose wave side is open
 * and MIDI side is not, and frees it at the end. The last test does without the fixture because it
 * has to begin with no engine at all.
 */
#include "media/AudioSonvex.h"

#include "ManualAudioServices.h"
#include "MidiFileBuilder.h"
#include "ScratchFolder.h"
#include "media/Sonvex.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::audio::RecordedMidiMessage;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

// The services member is built before SetUp runs and destroyed after TearDown, so they outlive the
// engine that each test creates and frees.
class AudioSonvexTest : public testing::Test {
protected:
    // Runs once for the suite and needs sox and lame installed. Several files carry an extension
    // that disagrees with their content, to show which of the two picks the player.
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        TrackBuilder track;
        // One note: 0x90 starts key 60 at velocity 100 and 0x80 releases it.
        track.event(0, {0x90, 60, 100}).event(480, {0x80, 60, 0}).end();
        writeFileBytes(folder->file("song.mid"), midiFile(0, 480, {track}));
        runTool({"sox", "-n", "-r", "22050", "-c", "1", "-b", "16", folder->file("music.wav"),
                 "synth", "0.5", "sine", "330"});
        runTool({"cp", folder->file("music.wav"), folder->file("riff.mid")});
        runTool({"lame", "--quiet", folder->file("music.wav"), folder->file("music.mp3")});
        runTool({"cp", folder->file("music.mp3"), folder->file("music.dat")});
        runTool({"cp", folder->file("song.mid"), folder->file("midi.mp3")});
        // Three bytes, one short of a whole "MThd" tag.
        writeFileBytes(folder->file("short.mid"), {'M', 'T', 'h'});
        // The tag is right, but the length field says 9 where a standard MIDI header has 6, and no
        // data follows.
        writeFileBytes(folder->file("bad.mid"), {'M', 'T', 'h', 'd', 0, 0, 0, 9});
        writeFileBytes(folder->file("text.mp3"), std::vector<std::uint8_t>(2000, 't'));
        // Seventeen effects are one more than the sixteen buffers, which the replacement test
        // needs.
        for (int i = 0; i < 17; ++i) {
            runTool({"sox", "-n", "-r", "8000", "-c", "1", "-b", "8",
                     folder->file("fx" + std::to_string(i) + ".wav"), "synth", "1", "sine",
                     std::to_string(200 + 20 * i)});
        }
    }
    static void TearDownTestSuite() { delete folder; }

    // A fatal failure here makes gtest skip the test body, so the bodies can use AudioEngine
    // without checking it for null.
    void SetUp() override {
        ASSERT_EQ(SonvexCreate(), -1);
        ASSERT_EQ(SonvexOpenWave(), -1);
    }
    // The engine is global and a second SonvexCreate answers 0 while one exists, so an engine left
    // over would fail the next SetUp.
    void TearDown() override { SonvexFree(); }

    static String file(const std::string& name) { return folder->file(name); }

    static ScratchFolder* folder;
    ManualAudioServices services;
};

ScratchFolder* AudioSonvexTest::folder = nullptr;

// All rows run on one engine without a stop between them, so a row also proves that the music of
// the row before has ended. For example, "midi.mp3" follows "music.mp3" and expects the MP3 player
// to be silent.
TEST_F(AudioSonvexTest, MusicGoesToThePlayerItsContentNames) {
    TAudioSonvex& engine = *AudioEngine;
    struct Case {
        const char* name;
        bool midiOpen;
        LongBool result;
        const char* player; // "midi", "wave", "mp3" or ""
    };
    const Case cases[] = {
        {"song.mid", true, -1, "midi"},
        {"song.mid", false, 0, ""},      // a MIDI file with the MIDI player closed
        {"riff.mid", false, -1, "wave"}, // "RIFF" first, whatever the extension
        {"music.wav", true, -1, "wave"},
        {"music.mp3", true, -1, "mp3"},
        {"midi.mp3", true, -1, "midi"}, // content before extension
        {"midi.mp3", false, 0, ""},     // "MThd" without the MIDI player is not tried as MP3
        {"music.dat", true, 0, ""},     // MP3 content only counts with the extension
        {"short.mid", true, 0, ""},     // fewer than four bytes
        {"missing.mid", true, 0, ""},
        {"bad.mid", true, 0, ""},  // an invalid MIDI file
        {"text.mp3", true, 0, ""}, // a corrupt MP3
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.name << (row.midiOpen ? " with MIDI" : ""));
        if (row.midiOpen) {
            // Opening answers -1 for an open player too, and closing does so for a closed one, so
            // consecutive rows may ask for the same state.
            ASSERT_EQ(SonvexOpenMidi(), -1);
        } else {
            ASSERT_EQ(SonvexCloseMidi(), -1);
        }
        EXPECT_EQ(SonvexPlayMusic(file(row.name).c_str()), row.result);
        const std::string player = row.player;
        // With MIDI closed there may be no MidiPlayer, hence the null check; the wave player
        // exists because SetUp opened it.
        EXPECT_EQ(engine.MidiPlayer != nullptr && engine.MidiPlayer->Playing, player == "midi");
        EXPECT_EQ(engine.WavePlayer->MusicBuffer->IsPlaying(), player == "wave");
        EXPECT_EQ(engine.MP3Player->Playing, player == "mp3");
        if (player == "wave") {
            // Music loops, unlike the effects, whose voices are checked not to.
            EXPECT_TRUE(engine.WavePlayer->MusicBuffer->Voices[0]->looping());
        }
    }
}

// Only the wave player has music playing here, yet the settings must also arrive in the idle MP3
// and MIDI players.
TEST_F(AudioSonvexTest, MusicSettingsReachEveryPlayer) {
    ASSERT_EQ(SonvexOpenMidi(), -1);
    TAudioSonvex& engine = *AudioEngine;
    ASSERT_EQ(SonvexPlayMusic(file("music.wav").c_str()), -1);
    EXPECT_EQ(SonvexSetMusicVolume(60), -1);
    EXPECT_EQ(SonvexSetMusicTempo(150), -1);
    EXPECT_EQ(SonvexSetMusicBalance(20), -1);
    EXPECT_EQ(SonvexFadeOutMusic(0), -1);
    services.advance(1);
    const TWaveBuffer& music = *engine.WavePlayer->MusicBuffer;
    for (int voice = 0; voice < TWaveBuffer::VoiceCount; ++voice) {
        EXPECT_EQ(music.Volume[static_cast<std::size_t>(voice)], 60);
        // The tempo scales the sample rate of music.wav: 22050 * 150 / 100 = 33075.
        EXPECT_EQ(music.Voices[static_cast<std::size_t>(voice)]->frequency(), 33075);
        EXPECT_EQ(music.Voices[static_cast<std::size_t>(voice)]->pan(), -1800);
        // The fade silences the voice while the stored Volume above stays 60, so the two are kept
        // apart and a fade loses no setting.
        EXPECT_EQ(music.Voices[static_cast<std::size_t>(voice)]->volume(), -10000);
    }
    EXPECT_EQ(engine.MP3Player->Volume, 60);
    EXPECT_EQ(engine.MP3Player->Tempo, 150);
    EXPECT_EQ(engine.MP3Player->Balance, 20);
    EXPECT_EQ(engine.MP3Player->FadeLevel, 0);
    EXPECT_EQ(engine.MidiPlayer->Volume, 60);
    EXPECT_EQ(engine.MidiPlayer->TempoPercent, 150);
    EXPECT_EQ(engine.MidiPlayer->Balance, 20);
    EXPECT_EQ(engine.MidiPlayer->FadeLevel, 0);
    EXPECT_EQ(SonvexFadeInMusic(0), -1);
    // A fade of length 0 takes effect at once: the services are not advanced between the call and
    // this check.
    EXPECT_EQ(engine.MidiPlayer->FadeLevel, 100);
    EXPECT_EQ(SonvexStopMusic(), -1);
    EXPECT_FALSE(music.IsPlaying());
}

// A buffer belongs to one file and has four voices, taken in turn, so repeated plays of the file
// overlap instead of cutting each other off.
TEST_F(AudioSonvexTest, EffectsReuseTheirBufferAndOverlapFourTimes) {
    TAudioSonvex& engine = *AudioEngine;
    const String fx = file("fx0.wav");
    EXPECT_EQ(SonvexPlaySound(fx.c_str(), 80, 100, 50), -1);
    EXPECT_EQ(SonvexPlaySound(fx.c_str(), 70, 100, 50), -1);
    EXPECT_EQ(engine.FindSoundBuffer(fx), 0);
    TWaveBuffer& buffer = *engine.WavePlayer->GetBuffer(0);
    // The two plays took voices 0 and 1, so 2 is next.
    EXPECT_EQ(buffer.NextVoice, 2);
    EXPECT_TRUE(buffer.Voices[0]->playing());
    EXPECT_TRUE(buffer.Voices[1]->playing());
    EXPECT_FALSE(buffer.Voices[0]->looping());
    // The volume is kept per voice: the second call's 70 belongs to voice 1.
    EXPECT_EQ(buffer.Volume[1], 70);
    EXPECT_EQ(engine.WavePlayer->GetBuffer(1)->FileName, "");

    // A relative name is the same file once expanded.
    char cwd[4096];
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the remaining checks.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(folder->path().c_str()), 0);
    EXPECT_EQ(SonvexPlaySound("fx0.wav", 80, 100, 50), -1);
    EXPECT_EQ(SonvexPlaySound("./fx0.wav", 80, 100, 50), -1);
    ASSERT_EQ(chdir(cwd), 0);
    // Plays three and four took voices 2 and 3, and the index wrapped from 3 to 0.
    EXPECT_EQ(buffer.NextVoice, 0);
    EXPECT_EQ(engine.FindSoundBuffer(fx), 0);
    EXPECT_EQ(engine.FindSoundBuffer(file("FX0.wav")), -1); // names compare case-sensitively

    EXPECT_EQ(SonvexStopSounds(), -1);
    EXPECT_FALSE(buffer.IsPlaying());
    EXPECT_EQ(SonvexPlaySound(file("missing.wav").c_str(), 80, 100, 50), 0);
}

// No effect ends by itself during this test, so the first sixteen plays fill buffers 0 to 15 in
// order and the seventeenth finds none free.
TEST_F(AudioSonvexTest, AllSixteenPlayingTheNextReplacesTheOneAfterTheLastUsed) {
    TAudioSonvex& engine = *AudioEngine;
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(SonvexPlaySound(file("fx" + std::to_string(i) + ".wav").c_str(), 100, 100, 50),
                  -1);
        EXPECT_EQ(engine.LastSoundBuffer, i);
    }
    EXPECT_EQ(engine.FindSoundBuffer(file("fx16.wav")), -1);
    ASSERT_EQ(SonvexPlaySound(file("fx16.wav").c_str(), 100, 100, 50), -1);
    EXPECT_EQ(engine.LastSoundBuffer, 0); // (15 + 1) mod 16
    EXPECT_EQ(engine.WavePlayer->GetBuffer(0)->FileName, file("fx16.wav"));
    // Buffer 0 now holds fx16, so the name it held before is no longer found.
    EXPECT_EQ(engine.FindSoundBuffer(file("fx0.wav")), -1);

    // A buffer that stopped is free again and taken first.
    engine.WavePlayer->GetBuffer(5)->Stop();
    ASSERT_EQ(SonvexPlaySound(file("fx0.wav").c_str(), 100, 100, 50), -1);
    // Had the free buffer not come first, the next one in turn would have been 1, after the 0 used
    // last.
    EXPECT_EQ(engine.LastSoundBuffer, 5);
    EXPECT_EQ(engine.FindSoundBuffer(file("fx0.wav")), 5);
}

TEST_F(AudioSonvexTest, FailuresAnswerZeroAndNeverThrow) {
    // No MIDI output: OpenMidi answers 0, and trying again tries again.
    SonvexCloseMidi();
    services.midiFails = true;
    EXPECT_EQ(SonvexOpenMidi(), 0);
    EXPECT_EQ(AudioEngine->MidiPlayer, nullptr);
    services.midiFails = false;
    EXPECT_EQ(SonvexOpenMidi(), -1);
    EXPECT_EQ(SonvexOpenMidi(), -1); // already open
    // Three calls but two opens: the last call found the player open.
    EXPECT_EQ(services.midiOpens, 2);

    // No sound output: no wave player, and effects answer 0.
    SonvexFree();
    // The fixture's engine already has its wave player, so a new engine is needed to see
    // SonvexOpenWave fail.
    ASSERT_EQ(SonvexCreate(), -1);
    services.mixerFails = true;
    EXPECT_EQ(SonvexOpenWave(), 0);
    EXPECT_EQ(SonvexPlaySound(file("fx0.wav").c_str(), 100, 100, 50), 0);
    EXPECT_EQ(SonvexStopSounds(), -1);
    EXPECT_EQ(SonvexPlayMusic(file("music.wav").c_str()), 0);
    EXPECT_EQ(SonvexPlayMusic(file("music.mp3").c_str()), 0); // the MP3 player has no output either
    EXPECT_EQ(SonvexPlayMusic(nullptr), 0);
    EXPECT_EQ(SonvexPlaySound(nullptr, 1, 1, 1), 0);
}

// Every call must answer 0 rather than touch a null AudioEngine, and a second create must leave
// the first engine in place.
TEST(Sonvex, OneEngineAtATimeAndNothingWithoutOne) {
    ManualAudioServices services;
    ASSERT_EQ(AudioEngine, nullptr);
    EXPECT_EQ(SonvexFree(), 0);
    // Lambdas without captures convert to plain function pointers, which gives calls with
    // different parameters one type for the table.
    const std::pair<const char*, LongBool (*)()> calls[] = {
        {"SonvexOpenMidi", [] { return SonvexOpenMidi(); }},
        {"SonvexOpenWave", [] { return SonvexOpenWave(); }},
        {"SonvexCloseMidi", [] { return SonvexCloseMidi(); }},
        {"SonvexPlayMusic", [] { return SonvexPlayMusic("x.mid"); }},
        {"SonvexFadeInMusic", [] { return SonvexFadeInMusic(10); }},
        {"SonvexFadeOutMusic", [] { return SonvexFadeOutMusic(10); }},
        {"SonvexSetMusicVolume", [] { return SonvexSetMusicVolume(10); }},
        {"SonvexSetMusicTempo", [] { return SonvexSetMusicTempo(10); }},
        {"SonvexSetMusicBalance", [] { return SonvexSetMusicBalance(10); }},
        {"SonvexStopMusic", [] { return SonvexStopMusic(); }},
        {"SonvexPlaySound", [] { return SonvexPlaySound("x.wav", 1, 1, 1); }},
        {"SonvexStopSounds", [] { return SonvexStopSounds(); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), 0) << name;
    }
    ASSERT_EQ(SonvexCreate(), -1);
    TAudioSonvex* first = AudioEngine;
    EXPECT_EQ(SonvexCreate(), 0);
    EXPECT_EQ(AudioEngine, first);
    // Creating the engine makes the MP3 player; the other two come with SonvexOpenMidi and
    // SonvexOpenWave.
    EXPECT_NE(first->MP3Player, nullptr);
    EXPECT_EQ(first->MidiPlayer, nullptr);
    EXPECT_EQ(first->WavePlayer, nullptr);
    EXPECT_EQ(SonvexStopSounds(), -1); // also without the wave player
    EXPECT_EQ(SonvexFree(), -1);
    EXPECT_EQ(AudioEngine, nullptr);
}

} // namespace
