// The Basekit's music and sound effects through the editor's players: every song loads into
// the MIDI player and plays notes on it; every effect is a wave file the wave reader takes,
// as 16-bit mono PCM that starts and ends quietly.

#include "BasekitTestSupport.h"
#include "ManualAudioServices.h"
#include "ScratchFolder.h"
#include "basekit/BasekitContents.h"
#include "media/MidiPlay.h"
#include "media/WavePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace basekit_testing;
using platform::audio::RecordedMidiMessage;

namespace {

TEST(BasekitMusic, EverySongLoadsAndPlaysNotesOnSeveralChannels) {
    ManualAudioServices services;
    for (std::string_view name : basekit::contents::music) {
        SCOPED_TRACE(std::string(name));
        TMidiPlayer player;
        ASSERT_NO_THROW(player.LoadFromFile(materialFile("Music", std::string(name))));
        const size_t from = services.recorder->size();
        player.Play();
        services.advance(3000);
        player.Stop();
        std::set<int> channels;
        int notes = 0;
        const auto messages = services.recorder->messages();
        for (size_t i = from; i < messages.size(); ++i) {
            const RecordedMidiMessage& message = messages[i];
            const uint32_t status = message.message & 0xF0;
            const uint32_t velocity = (message.message >> 16) & 0x7F;
            if (message.kind == RecordedMidiMessage::Kind::Short && status == 0x90 &&
                velocity > 0) {
                ++notes;
                channels.insert(int(message.message & 0x0F));
            }
        }
        // A melody, its chords and a bass line at least.
        EXPECT_GE(channels.size(), 3u);
        EXPECT_GE(notes, 8);
    }
}

TEST(BasekitSound, EveryEffectIsQuietAtBothEndsSixteenBitMonoPcm) {
    for (std::string_view name : basekit::contents::sounds) {
        SCOPED_TRACE(std::string(name));
        const auto bytes = testing_support::readFileBytes(materialFile("Sound", std::string(name)));
        const TWaveData wave = ReadWaveData(std::span<const Byte>(bytes.data(), bytes.size()));
        EXPECT_EQ(wave.FileFormat.wFormatTag, 1);
        EXPECT_EQ(wave.Format.nChannels, 1);
        EXPECT_EQ(wave.Format.wBitsPerSample, 16);
        EXPECT_EQ(wave.Format.nSamplesPerSec, 22050u);
        const size_t count = wave.Samples.size() / 2;
        ASSERT_GT(count, 22050u / 50) << "shorter than 20 ms";
        EXPECT_LT(count, 22050u * 3) << "longer than 3 s";
        const auto sample = [&](size_t i) {
            return int16_t(uint16_t(wave.Samples[2 * i]) | uint16_t(wave.Samples[2 * i + 1]) << 8);
        };
        int peak = 0;
        for (size_t i = 0; i < count; ++i) {
            peak = std::max(peak, std::abs(int(sample(i))));
        }
        // Loud enough to hear, not clipped, and no click where it starts or stops.
        EXPECT_GT(peak, 20000);
        EXPECT_LT(peak, 32767);
        EXPECT_LT(std::abs(int(sample(0))), 2000);
        EXPECT_LT(std::abs(int(sample(count - 1))), 200);
    }
}

TEST(BasekitSound, SoxReadsTheEffects) {
    for (std::string_view name : {"Cursor", "Heal", "Thunder"}) {
        const std::string info =
            testing_support::runTool({"soxi", "-t", materialFile("Sound", std::string(name))});
        EXPECT_NE(info.find("wav"), std::string::npos) << info;
    }
}

} // namespace
