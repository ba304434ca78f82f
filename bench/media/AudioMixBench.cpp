// CPU time of the mixer and the synthesizer rendering one minute of a four-voice effect
// mix over a General MIDI song, reported as a fraction of real time ("realtime_ratio").

#include "platform/audio/Mixer.h"
#include "platform/audio/SynthMidiOutput.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

using namespace platform::audio;

constexpr int outputRate = 44100;
constexpr int seconds = 60;
// A minute is 2,646,000 frames, which is not a multiple of 1024, so the loop renders 2584 blocks,
// or 2,646,016 frames.
constexpr std::size_t blockFrames = 1024;

// The process clock adds up the CPU time of all threads, so work done on a helper thread would
// count and waiting does not.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A second of a decaying, noisy tone as 16-bit mono at `rate`, like a short effect.
std::vector<std::uint8_t> effect(int rate, double pitch) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t noise = 1;
    for (int i = 0; i < rate; ++i) {
        // Unsigned arithmetic wraps, and the seed is fixed, so every run mixes the same bytes.
        noise = noise * 1664525 + 1013904223;
        const double t = static_cast<double>(i) / rate;
        // The tone reaches 0.6 and the noise 0.2 either way, so the value stays within 0.8 and the
        // sample within 16000, inside 16 bits. The decay leaves about 5% of the level at the end
        // of the second.
        const double value = (std::sin(2 * M_PI * pitch * t) * 0.6 +
                              (static_cast<double>(noise >> 16) / 65536.0 - 0.5) * 0.4) *
                             std::exp(-3 * t);
        const auto sample = static_cast<std::int16_t>(value * 20000);
        // Low byte first, as 16-bit PCM is laid out in little-endian order.
        bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
    }
    return bytes;
}

// The song: four parts at 120 beats a minute (a bass, chords, a melody and drums).
void playBeat(MidiOutput& midi, int beat) {
    static const int bass[] = {36, 36, 43, 41};
    static const int melody[] = {72, 74, 76, 79, 77, 76, 74, 72};
    const int bar = beat / 4 % 4;
    // Ends the bass and melody notes of the beat before; beat 0 has none. At beat 8 the bass index
    // is 7 / 4 = 1, releasing 36, before bar 2 starts 43.
    if (beat > 0) {
        midi.shortMessage(
            packShortMessage(0x80, static_cast<std::uint8_t>(bass[(beat - 1) / 4 % 4]), 0));
        midi.shortMessage(
            packShortMessage(0x82, static_cast<std::uint8_t>(melody[(beat - 1) % 8]), 0));
    }
    if (beat % 4 == 0) {
        for (int note : {60, 64, 67}) {
            midi.shortMessage(packShortMessage(0x81, static_cast<std::uint8_t>(note), 0));
            midi.shortMessage(packShortMessage(0x91, static_cast<std::uint8_t>(note + bar), 80));
        }
    }
    midi.shortMessage(packShortMessage(0x90, static_cast<std::uint8_t>(bass[bar]), 100));
    midi.shortMessage(packShortMessage(0x92, static_cast<std::uint8_t>(melody[beat % 8]), 90));
    // 0x99 is a note on for channel 10, General MIDI's percussion channel: bass drum on even
    // beats, snare on odd ones, and a closed hi-hat on each.
    midi.shortMessage(packShortMessage(0x99, beat % 2 == 0 ? 36 : 38, 110));
    midi.shortMessage(packShortMessage(0x99, 42, 70));
}

void BM_EffectMixOverMidiSong(benchmark::State& state) {
    auto mixer = Mixer::create(outputRate);
    SynthMidiOutput midi(mixer);
    // Programs for the three melodic channels that playBeat uses: bass, strings and flute, counted
    // from 0. They must be sent before the first note.
    for (std::uint8_t channel = 0; channel < 3; ++channel) {
        const std::uint8_t programs[] = {33, 48, 73};
        midi.shortMessage(packShortMessage(0xC0 | channel, programs[channel]));
    }
    // Four effects with the player's usual settings: resampled, attenuated and panned.
    std::vector<std::shared_ptr<Voice>> voices;
    // Frequency over rate gives the speed: 1, 1.5, about 0.5 and 2. The first still has to be
    // converted, as 22050 is half the output rate.
    const struct {
        int rate;
        double pitch;
        int frequency;
        int volume;
        int pan;
    } effects[] = {{22050, 440, 22050, 0, 0},
                   {22050, 660, 33075, -700, -3000},
                   {11025, 220, 5512, -1750, 3000},
                   {44100, 880, 88200, -350, 1200}};
    for (const auto& fx : effects) {
        auto voice = mixer->createVoice({1, fx.rate, 16}, effect(fx.rate, fx.pitch));
        voice->setFrequency(fx.frequency);
        voice->setVolume(fx.volume);
        voice->setPan(fx.pan);
        voice->play(true);
        // Holding the pointers here keeps the voices alive throughout the measured loop.
        voices.push_back(voice);
    }

    std::vector<float> block(2 * blockFrames);
    double ratio = 0;
    for (auto _ : state) {
        const double started = processSeconds();
        const std::size_t totalFrames = static_cast<std::size_t>(outputRate) * seconds;
        const std::size_t framesPerBeat = outputRate / 2;
        int beat = 0;
        for (std::size_t done = 0; done < totalFrames; done += blockFrames) {
            // Beats start only on block boundaries. Beat 1 is due at frame 22050 and is sent
            // before the block at 22528, up to 1023 frames late at worst. A minute plays beats 0
            // to 119.
            while (static_cast<std::size_t>(beat) * framesPerBeat <= done) {
                playBeat(midi, beat++);
            }
            mixer->render(block.data(), blockFrames);
            benchmark::DoNotOptimize(block.data());
        }
        // CPU seconds per second of sound: 3 seconds of work for the minute gives 0.05. Each
        // iteration overwrites it, so the counter shows the last one.
        ratio = (processSeconds() - started) / seconds;
    }
    state.counters["realtime_ratio"] = ratio;
}

// The count is fixed because one iteration already renders a whole minute.
BENCHMARK(BM_EffectMixOverMidiSong)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
