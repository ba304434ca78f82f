// Reading whole songs into the MIDI player's event list: a song of many tracks and a song
// of many loop points, both shapes a damaged or hostile file can take. Each load should
// grow with the number of events, not with its square.

#include "media/MidiPlay.h"
#include "platform/audio/AudioServices.h"
#include "platform/audio/RecordingMidiOutput.h"
#include "vcl/core/MemoryStream.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian(Bytes& out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

Bytes midiFile(const std::vector<Bytes>& tracks) {
    Bytes out = {'M', 'T', 'h', 'd'};
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, 1, 2);
    appendBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    appendBigEndian(out, 96, 2);
    for (const Bytes& track : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        appendBigEndian(out, static_cast<std::uint32_t>(track.size()), 4);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// One note in each of `count` tracks.
Bytes manyTracks(int count) {
    return midiFile(std::vector<Bytes>(static_cast<std::size_t>(count), Bytes{0, 0x90, 60, 64}));
}

// `count` loop-point controllers at tick 0 in one track.
Bytes manyLoopPoints(int count) {
    Bytes track;
    for (int i = 0; i < count; ++i) {
        track.insert(track.end(), {0, 0xB0, 111, 0});
    }
    return midiFile({track});
}

void load(benchmark::State& state, const Bytes& file) {
    auto& services = platform::audio::audioServices();
    const auto saved = services;
    auto recorder = std::make_shared<platform::audio::MidiRecorder>();
    services.openMidiOutput = [recorder] {
        return std::unique_ptr<platform::audio::MidiOutput>(
            std::make_unique<platform::audio::RecordingMidiOutput>(recorder));
    };
    {
        TMidiPlayer player;
        TMemoryStream stream;
        stream.WriteBuffer(file.data(), static_cast<Int64>(file.size()));
        for (auto _ : state) {
            stream.SetPosition(0);
            player.LoadFromStream(stream);
            benchmark::DoNotOptimize(player.Events->Count());
        }
        state.SetItemsProcessed(state.iterations() * player.Events->Count());
    }
    services = saved;
}

void BM_LoadManyTracks(benchmark::State& state) {
    load(state, manyTracks(static_cast<int>(state.range(0))));
}

void BM_LoadManyLoopPoints(benchmark::State& state) {
    load(state, manyLoopPoints(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_LoadManyTracks)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManyLoopPoints)->Arg(1000)->Arg(99000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
