// The sequencer on its own timer thread against the main thread's calls. Run under the
// sanitizer build, a race or a use of a freed event list shows as a fault.

#include "ManualAudioServices.h"
#include "MidiFileBuilder.h"
#include "ScratchFolder.h"
#include "media/MidiPlay.h"
#include "platform/MainThreadQueue.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace std::chrono_literals;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

// A dense song: notes, volume and pan changes, tempo changes and system-exclusive events
// every few ticks, on several channels, looping from a point in the middle.
Bytes denseSong(std::uint8_t seed) {
    TrackBuilder track;
    for (int i = 0; i < 300; ++i) {
        const auto channel = static_cast<std::uint8_t>(i % 4);
        const auto note = static_cast<std::uint8_t>(48 + (i * seed) % 24);
        track.event(2, {static_cast<std::uint8_t>(0x90 | channel), note, 100});
        track.event(
            0, {static_cast<std::uint8_t>(0xB0 | channel), 7, static_cast<std::uint8_t>(i % 128)});
        track.event(1, {static_cast<std::uint8_t>(0xB0 | channel), 10, 64});
        if (i % 10 == 0) {
            track.tempo(0, 200000 + 1000 * static_cast<std::uint32_t>(i));
            track.event(0, {0xF0, 0x03, 0x7E, static_cast<std::uint8_t>(i % 128), 0xF7});
        }
        if (i == 150) {
            track.event(0, {0xB0, 111, 0});
        }
        track.event(1, {static_cast<std::uint8_t>(0x80 | channel), note, 0});
    }
    return midiFile(0, 24, {track.end()});
}

TEST(MidiPlayThreads, MainThreadCallsNeverRaceTheSequencer) {
    ManualAudioServices services(true);
    ScratchFolder folder;
    const String songs[] = {folder.file("a.mid"), folder.file("b.mid")};
    writeFileBytes(songs[0], denseSong(5));
    writeFileBytes(songs[1], denseSong(7));
    auto& queue = platform::MainThreadQueue::instance();
    std::mt19937 random(12345);

    auto player = std::make_unique<TMidiPlayer>();
    const auto until = std::chrono::steady_clock::now() + 1500ms;
    int operations = 0;
    while (std::chrono::steady_clock::now() < until) {
        switch (random() % 12) {
        case 0:
            player->LoadFromFile(songs[random() % 2]);
            break;
        case 1:
        case 2:
            player->Play();
            break;
        case 3:
            player->Stop();
            break;
        case 4:
            player->SetTempo(static_cast<Integer>(random() % 400));
            break;
        case 5:
            player->SetVolume(static_cast<Integer>(random() % 101));
            break;
        case 6:
            player->SetBalance(static_cast<Integer>(random() % 101));
            break;
        case 7:
            player->FadeIn(static_cast<Integer>(random() % 300));
            break;
        case 8:
            player->FadeOut(static_cast<Integer>(random() % 300));
            break;
        case 9:
            // Destroyed while the sequencer may wait for the main thread.
            player = std::make_unique<TMidiPlayer>();
            player->LoadFromFile(songs[0]);
            player->Play();
            break;
        default:
            queue.pumpFor(std::chrono::milliseconds(random() % 20));
            break;
        }
        ++operations;
        queue.pump();
    }
    player->LoadFromFile(songs[1]);
    player->Play();
    queue.pumpFor(400ms);
    {
        std::lock_guard lock(player->Lock);
        EXPECT_TRUE(player->Playing);
        EXPECT_GT(player->CurrentIndex, 0u); // the sequencer ran after all that
    }
    player.reset();
    EXPECT_GT(operations, 100);
    EXPECT_GT(services.recorder->size(), 1000u);
}

} // namespace
