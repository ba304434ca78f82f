/*
 * Synthesises short sound effects as vectors of samples and hands the result over to be written as
 * a wave file. Each name has a recipe: generators for tones, bells and filtered noise make single
 * voices, helpers string these into runs, and mixing lays voices over one another at a start time
 * and gain. Echo, where used, comes last so that it covers the whole mix. Mixing simply adds, and
 * nothing here limits the sum, so the gains in a recipe set its level.
 */
#include "basekit/sound/SoundEffects.h"

#include "basekit/art/Noise.h"
#include "basekit/sound/WaveWriter.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace basekit {

namespace {

constexpr double pi = 3.14159265358979;
using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(size_t(seconds * soundRate), 0.0);
}

/** Adds Voice into Mix from Start seconds on, growing Mix as needed. */
void mixIn(Samples& mix, const Samples& voice, double start = 0, double gain = 1) {
    // A voice that starts beyond the current end leaves zeros between. Mix never shrinks, so a
    // short voice does not cut a longer one. The two must be different vectors, as growing Mix
    // would change Voice under the loop.
    const size_t offset = size_t(start * soundRate);
    if (mix.size() < offset + voice.size()) {
        mix.resize(offset + voice.size(), 0.0);
    }
    for (size_t i = 0; i < voice.size(); ++i) {
        mix[offset + i] += voice[i] * gain;
    }
}

enum class Wave { Sine, Square, Triangle, Saw };

double oscillator(Wave wave, double phase) {
    // Phase counts cycles, not radians, and only its fraction matters: at 2.25 the sine is at its
    // peak of 1 and the triangle crosses 0.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * pi * p);
    case Wave::Square:
        return p < 0.5 ? 0.8 : -0.8;
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
        return 2 * p - 1;
    }
    return 0;
}

/**
 * A tone of Seconds whose frequency glides from From to To (exponentially), with a short
 * attack and an exponential decay of Decay (seconds to fall to about a third), and vibrato.
 */
Samples tone(Wave wave, double from, double to, double seconds, double decay, double vibrato = 0) {
    Samples out(size_t(seconds * soundRate));
    // Summed up sample by sample, because the frequency changes: multiplying the current frequency
    // by the time would give a wrong pitch during a glide.
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / soundRate;
        const double u = t / seconds;
        // Equal times cover equal musical intervals: from 300 to 1200 the middle is 600, not 750.
        // Both ends must be above zero.
        double frequency = from * std::pow(to / from, u);
        // Seven swings a second, with the depth as a fraction of the frequency: 0.06 is 6 percent
        // either way.
        frequency *= 1 + vibrato * std::sin(2 * pi * 7 * t);
        phase += frequency / soundRate;
        const double attack = std::min(1.0, t / 0.004);
        // Ramps over the last 10 ms, as the attack does over the first 4, so the tone neither
        // starts nor stops with a jump that would click.
        const double release = std::min(1.0, (seconds - t) / 0.01);
        out[i] = oscillator(wave, phase) * attack * release * std::exp(-t / decay);
    }
    return out;
}

/** A bell: a sine with an inharmonic partial, ringing out. */
Samples bell(double frequency, double seconds) {
    Samples out(size_t(seconds * soundRate));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / soundRate;
        // Bends the phase of the main sine at 3.5 times its frequency. It fades faster than the
        // bell itself, so a bright strike settles into a plain tone.
        const double modulator = std::sin(2 * pi * frequency * 3.5 * t) * 2.0 * std::exp(-t * 6);
        // The decay does not depend on Seconds, which only sets where the ring is cut: after one
        // second the level is exp(-3.5), about 0.03.
        out[i] = std::sin(2 * pi * frequency * t + modulator) * std::exp(-t * 3.5) *
                 std::min(1.0, t / 0.002);
    }
    return out;
}

/**
 * Filtered noise: white noise through a one-pole low-pass whose cutoff glides from From to
 * To hertz (and a high-pass of the same when High is set), with the decay envelope.
 */
Samples noise(double from, double to, double seconds, double decay, bool high = false,
              uint32_t seed = 1) {
    Samples out(size_t(seconds * soundRate));
    Random random(seed);
    double low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / soundRate;
        const double cutoff = from * std::pow(to / from, t / seconds);
        // The share of the way the filter moves toward each new sample; it stays between 0 and 1
        // and grows with the cutoff.
        const double a = 1 - std::exp(-2 * pi * cutoff / soundRate);
        const double white = random.unit() * 2 - 1;
        low += a * (white - low);
        // Taking the low part away from the white noise leaves what lies above the cutoff.
        const double value = high ? white - low : low;
        const double attack = std::min(1.0, t / 0.003);
        out[i] = value * attack * std::exp(-t / decay);
    }
    return out;
}

/** A rising or falling run of notes (semitones above Base hertz), Step seconds apart. */
Samples arpeggio(Wave wave, double base, const std::vector<int>& semitones, double step,
                 double ring) {
    Samples mix;
    for (size_t i = 0; i < semitones.size(); ++i) {
        // Twelve semitones double the frequency and negative ones go below the base: -5 from 440
        // is about 330.
        const double f = base * std::pow(2.0, semitones[i] / 12.0);
        // With a decay of a third of its length a note has faded to about 0.05 at its end. Notes
        // overlap whenever Ring is longer than Step.
        mixIn(mix, tone(wave, f, f, ring, ring / 3), double(i) * step);
    }
    return mix;
}

/** Bells struck one after another, Step seconds apart. */
Samples chime(const std::vector<double>& frequencies, double step, double ring, double gain) {
    Samples mix;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        mixIn(mix, bell(frequencies[i], ring), double(i) * step, gain);
    }
    return mix;
}

/** Gives a sound a little room: a few soft echoes. */
Samples withEcho(Samples dry, double delay, double feedback) {
    const size_t gap = size_t(delay * soundRate);
    dry.resize(dry.size() + gap * 3, 0.0);
    // Runs forward, so it reads samples that already hold an echo, and the repeats fade by powers:
    // feedback 0.3 gives 0.3, 0.09 and 0.027. The three gaps added above make room for them.
    for (size_t i = gap; i < dry.size(); ++i) {
        dry[i] += dry[i - gap] * feedback;
    }
    return dry;
}

Samples soundNamed(std::string_view name) {
    if (name == "Cursor") {
        return tone(Wave::Square, 1320, 1320, 0.05, 0.02);
    }
    if (name == "Decision") {
        Samples mix = tone(Wave::Square, 988, 988, 0.06, 0.04);
        // Enters at 0.05 s while the first note still has 10 ms to go, so no hole opens between
        // them.
        mixIn(mix, tone(Wave::Square, 1480, 1480, 0.12, 0.06), 0.05);
        return mix;
    }
    if (name == "Cancel") {
        Samples mix = tone(Wave::Square, 784, 784, 0.06, 0.04);
        mixIn(mix, tone(Wave::Square, 523, 523, 0.12, 0.06), 0.05);
        return mix;
    }
    if (name == "Buzzer") {
        Samples mix = tone(Wave::Square, 140, 130, 0.3, 0.5, 0.02);
        // Stays about 7 hertz above the first tone throughout the glide, and the two beat against
        // each other as a rough buzz.
        mixIn(mix, tone(Wave::Saw, 147, 137, 0.3, 0.5), 0, 0.6);
        return mix;
    }
    if (name == "BattleStart") {
        Samples mix = noise(400, 6000, 0.8, 0.5, false, 3);
        mixIn(mix, tone(Wave::Saw, 110, 880, 0.8, 0.6), 0, 0.5);
        // Starts 0.2 s late and lasts 0.6, so it reaches its top together with the other two
        // voices at 0.8 s.
        mixIn(mix, tone(Wave::Square, 220, 1760, 0.6, 0.4), 0.2, 0.4);
        return withEcho(mix, 0.09, 0.3);
    }
    if (name == "Escape") {
        Samples mix;
        for (int step = 0; step < 5; ++step) {
            // The seed changes with the step, so neighbouring footfalls are not copies of one
            // another.
            mixIn(mix, noise(900, 300, 0.06, 0.03, false, uint32_t(step + 5)), step * 0.07);
        }
        mixIn(mix, noise(4000, 800, 0.45, 0.25, true, 9), 0.05, 0.5);
        return mix;
    }
    if (name == "EnemyAttack") {
        Samples mix = noise(800, 5000, 0.22, 0.12, true, 11);
        mixIn(mix, tone(Wave::Saw, 300, 120, 0.18, 0.08), 0.12, 0.7);
        return mix;
    }
    if (name == "EnemyDamage") {
        Samples mix = tone(Wave::Sine, 180, 55, 0.25, 0.09);
        mixIn(mix, noise(3000, 600, 0.12, 0.04, false, 13), 0, 0.8);
        return mix;
    }
    if (name == "AllyDamage") {
        Samples mix = tone(Wave::Square, 220, 70, 0.3, 0.12);
        mixIn(mix, noise(2500, 400, 0.2, 0.06, false, 15), 0, 0.9);
        return mix;
    }
    if (name == "Evasion") {
        return noise(1500, 9000, 0.25, 0.15, true, 17);
    }
    if (name == "EnemyDefeat") {
        // Falls from 880 hertz to about 330.
        Samples mix = arpeggio(Wave::Square, 440, {12, 7, 3, 0, -5}, 0.05, 0.12);
        mixIn(mix, noise(6000, 300, 0.6, 0.25, false, 19), 0.05, 0.8);
        return mix;
    }
    if (name == "ItemUse") {
        return withEcho(arpeggio(Wave::Triangle, 784, {0, 4, 7, 12, 16}, 0.05, 0.25), 0.08, 0.35);
    }
    if (name == "Heal") {
        Samples mix = arpeggio(Wave::Sine, 523, {0, 4, 7, 11, 12, 16, 19, 24}, 0.06, 0.5);
        // The same run slightly sharp and 10 ms later, which makes the notes shimmer.
        mixIn(mix, arpeggio(Wave::Triangle, 527, {0, 4, 7, 11, 12, 16, 19, 24}, 0.06, 0.5), 0.01,
              0.5);
        return withEcho(mix, 0.11, 0.4);
    }
    if (name == "Fire") {
        Samples mix = noise(600, 200, 0.9, 0.45, false, 21);
        for (int crackle = 0; crackle < 14; ++crackle) {
            // Fourteen crackles of 15 ms each, from 0.04 to 0.755 s, so they end before the 0.9 s
            // body of the fire.
            mixIn(mix, noise(7000, 3000, 0.015, 0.006, true, uint32_t(30 + crackle)),
                  0.04 + crackle * 0.055, 0.8);
        }
        mixIn(mix, tone(Wave::Sine, 90, 50, 0.8, 0.4), 0, 0.6);
        return mix;
    }
    if (name == "Ice") {
        Samples mix = chime({2093, 2637, 3136, 2349, 2794}, 0.045, 0.6, 0.6);
        mixIn(mix, noise(9000, 5000, 0.5, 0.2, true, 23), 0, 0.3);
        return withEcho(mix, 0.07, 0.3);
    }
    if (name == "Thunder") {
        Samples mix = noise(8000, 1500, 0.12, 0.05, false, 25);
        // The low cutoff removes much of the noise's level, hence a gain above 1. The rumble
        // begins under the short crack above.
        mixIn(mix, noise(400, 80, 1.6, 0.7, false, 26), 0.03, 1.4);
        mixIn(mix, tone(Wave::Sine, 60, 35, 1.4, 0.6), 0.03, 0.6);
        return mix;
    }
    if (name == "Slash") {
        Samples mix = noise(2000, 12000, 0.14, 0.07, true, 27);
        mixIn(mix, tone(Wave::Saw, 1800, 900, 0.08, 0.03), 0.02, 0.2);
        return mix;
    }
    if (name == "Blow") {
        Samples mix = tone(Wave::Sine, 140, 45, 0.25, 0.08);
        mixIn(mix, noise(1800, 400, 0.08, 0.03, false, 29), 0, 1.0);
        return mix;
    }
    if (name == "Door") {
        Samples mix = tone(Wave::Saw, 95, 140, 0.5, 0.6, 0.08);
        // The thud and the noise below start at 0.5 s, just as the creak ends.
        mixIn(mix, tone(Wave::Sine, 90, 50, 0.2, 0.06), 0.5, 1.2);
        mixIn(mix, noise(800, 200, 0.12, 0.05, false, 31), 0.5, 0.8);
        return mix;
    }
    if (name == "Chest") {
        Samples mix = noise(3000, 1000, 0.05, 0.02, false, 33);
        mixIn(mix, arpeggio(Wave::Triangle, 1047, {0, 7, 12, 19}, 0.06, 0.3), 0.12, 0.6);
        return withEcho(mix, 0.08, 0.3);
    }
    if (name == "Footstep") {
        return noise(700, 250, 0.09, 0.03, false, 35);
    }
    if (name == "Jump") {
        return tone(Wave::Square, 300, 900, 0.18, 0.12);
    }
    if (name == "Save") {
        return withEcho(chime({784, 988, 1175, 1568}, 0.09, 1.0, 0.5), 0.12, 0.35);
    }
    if (name == "Magic") {
        Samples mix = tone(Wave::Sine, 300, 1200, 0.6, 0.5, 0.06);
        // Both tones rise by a factor of four from starts in the ratio 3 to 2, so they stay close
        // to a fifth apart.
        mixIn(mix, tone(Wave::Triangle, 450, 1800, 0.6, 0.5, 0.06), 0.02, 0.5);
        mixIn(mix, noise(3000, 9000, 0.6, 0.3, true, 37), 0, 0.25);
        return withEcho(mix, 0.1, 0.35);
    }
    throw std::invalid_argument("no sound named " + std::string(name));
}

} // namespace

std::string synthesiseSound(std::string_view name) {
    Samples samples = soundNamed(name);
    // A few milliseconds of silence at the end keeps the last sample from clicking.
    mixIn(samples, silence(0.01), double(samples.size()) / soundRate);
    return waveFile(samples);
}

} // namespace basekit
