/*
 * Composes a song from a short description and returns it as MIDI file bytes. The name selects a
 * Song record, and the Composer turns that record into notes on a conductor track, three pitched
 * tracks and, where wanted, a drum track. Work goes bar by bar: the chord of a bar is a scale
 * degree, and degrees become MIDI keys through one shared pitch function, which keeps melody,
 * harmony and bass in the same key and mode. Random choices come from a generator seeded by the
 * song, and only the melody draws from it.
 */
#include "basekit/sound/Songs.h"

#include "basekit/art/Noise.h"
#include "basekit/sound/MidiWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace basekit {

namespace {

constexpr int ticksPerBeat = 480;
// 240 ticks. Rhythm patterns and drum positions are counted in this unit.
constexpr int eighth = ticksPerBeat / 2;
// Channels count from zero here; this is General MIDI's percussion channel, where the key selects
// a drum instead of a pitch.
constexpr int drumChannel = 9;

// Shapes the harmony track, and Pulse also switches the bass to running eighths.
enum class Accompaniment { Pad, Arpeggio, Waltz, Pulse, Strum };
enum class Drums { None, Soft, March, Battle, Shanty };

// Program counts from zero; volume and pan are sent as controller values 0..127, with pan 64 in
// the centre.
struct Instrument {
    int program = 0;
    int volume = 100;
    int pan = 64;
};

// The songs fill this record by position in a braced list, so the order of the fields is part of
// its contract: a field inserted in the middle shifts the values behind it.
struct Song {
    double bpm = 120;
    // Quarter notes in a bar. Use 3 or 4, because the rhythms have patterns of just those two
    // lengths.
    int beats = 4;
    /** MIDI key of the tonic. */
    int root = 60;
    bool minor = false;
    /** One chord a bar, as scale degrees 0..6. */
    std::vector<int> chords;
    // How often the chord list is played through: eight chords with 2 repeats make 16 bars.
    int repeats = 2;
    Instrument melody;
    Instrument harmony;
    Instrument bass;
    Accompaniment accompaniment = Accompaniment::Pad;
    Drums drums = Drums::None;
    /** Notes of the melody: 0 sparse .. 2 busy. */
    int busyness = 1;
    /** Ends on a held tonic chord instead of looping. */
    bool jingle = false;
    // Selects the melody's rhythms and contour; a new value gives a new tune over the same chords.
    uint32_t seed = 1;
};

constexpr std::array<int, 7> majorScale = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> minorScale = {0, 2, 3, 5, 7, 8, 10};

/** Semitones above the tonic of a scale degree (any integer, octaves included). */
int degreePitch(const Song& song, int degree) {
    const auto& scale = song.minor ? minorScale : majorScale;
    // Rounds down instead of toward zero, so that degrees below the tonic fall into the octave
    // beneath. Degree -1 gives octave -1 and step 6, in major 11 - 12 = -1 semitone.
    const int octave = int(std::floor(degree / 7.0));
    const int step = degree - octave * 7;
    int pitch = scale[size_t(step)] + 12 * octave;
    return pitch;
}

/** Whether Degree is a tone of the triad on Chord. */
bool inChord(int degree, int chord) {
    // The second modulo brings negative differences into 0..6. For chord 4 and degree 1 the
    // difference is -3, which becomes 4, the chord's fifth.
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

/** Minor keys raise the leading tone in the dominant chord. */
int chordTonePitch(const Song& song, int chord, int degree) {
    int pitch = degreePitch(song, degree);
    // Chord 4 is the dominant, as degrees count from 0. The test finds degree 6 in whichever
    // octave it lies, and melody and accompaniment both pass through here, so they agree on the
    // raised note.
    if (song.minor && chord == 4 && ((degree % 7) + 7) % 7 == 6) {
        pitch += 1;
    }
    return pitch;
}

/** Rhythms of one bar in eighths, from calm to busy. */
std::vector<std::vector<int>> rhythms(int beats, int busyness) {
    // The numbers in a pattern must add up to the bar, 6 eighths for three beats and 8 otherwise,
    // since the melody relies on them to fill it exactly. With three beats, busyness 1 and 2 share
    // one set.
    if (beats == 3) {
        if (busyness == 0) {
            return {{4, 2}, {6}, {2, 4}};
        }
        return {{2, 2, 2}, {3, 1, 2}, {2, 1, 1, 2}, {4, 1, 1}};
    }
    if (busyness == 0) {
        return {{4, 4}, {6, 2}, {2, 2, 4}, {8}};
    }
    if (busyness == 1) {
        return {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {4, 2, 2}, {3, 1, 4}};
    }
    return {{1, 1, 2, 1, 1, 2}, {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 1, 1, 2}};
}

// Keeps a reference to the song, which must outlive it. Composing advances the random generator,
// so a second run on the same object would continue from other random values.
class Composer {
public:
    explicit Composer(const Song& song) : song_(song), random_(song.seed) {}

    std::string compose() {
        MidiFile file(ticksPerBeat);
        MidiTrack& conductor = file.addTrack();
        // Tempo and metre sit on the first track, where a format-1 file keeps them for the whole
        // song.
        conductor.tempo(0, song_.bpm);
        conductor.timeSignature(0, song_.beats, 4);
        MidiTrack& melody = file.addTrack();
        MidiTrack& harmony = file.addTrack();
        MidiTrack& bass = file.addTrack();
        // The channel numbers 0, 1 and 2 are repeated in the methods that write the notes; change
        // them in both places.
        setUp(melody, 0, song_.melody, 40);
        setUp(harmony, 1, song_.harmony, 60);
        setUp(bass, 2, song_.bass, 30);
        const int bars = int(song_.chords.size()) * song_.repeats;
        const uint32_t bar = uint32_t(song_.beats * ticksPerBeat);
        // The melody is written in one call because its current degree carries over from bar to
        // bar, whereas harmony and bass need nothing but the bar's own chord.
        writeMelody(melody, bars);
        for (int b = 0; b < bars; ++b) {
            const int chord = song_.chords[size_t(b % int(song_.chords.size()))];
            // True only in a jingle; a looping song plays its usual pattern to the last bar.
            const bool last = song_.jingle && b == bars - 1;
            writeHarmony(harmony, uint32_t(b) * bar, chord, last);
            writeBass(bass, uint32_t(b) * bar, chord, last);
        }
        if (song_.drums != Drums::None) {
            MidiTrack& drums = file.addTrack();
            drums.controller(0, drumChannel, 7, 96);
            drums.controller(0, drumChannel, 91, 40);
            for (int b = 0; b < bars; ++b) {
                writeDrums(drums, uint32_t(b) * bar, b == 0, song_.jingle && b == bars - 1);
            }
        }
        // The closing harmony and bass of a jingle last two bars, so the length grows by one. Four
        // bars of 1920 ticks give 7680 + 1920 = 9600. For a looping song this restores the full
        // last bar, although its notes stop a little earlier.
        file.setLength(uint32_t(bars) * bar + (song_.jingle ? bar : 0));
        return file.bytes();
    }

private:
    // These events carry tick 0 and sort ahead of note-ons at that tick, so the first note already
    // sounds with its instrument and levels. Controllers 7, 10 and 91 are volume, pan and reverb.
    static void setUp(MidiTrack& track, int channel, const Instrument& instrument, int reverb) {
        track.program(0, channel, instrument.program);
        track.controller(0, channel, 7, instrument.volume);
        track.controller(0, channel, 10, instrument.pan);
        track.controller(0, channel, 91, reverb);
    }

    /** The tonic pitch of the melody's register. */
    int melodyBase() const { return song_.root + 12; }

    /**
     * A melody built on one motif: each bar takes the motif's rhythm (or a varied one) and its
     * contour, starting from the chord tone nearest the last note; strong beats land on chord
     * tones, and every fourth bar ends its phrase on a long chord tone.
     */
    void writeMelody(MidiTrack& track, int bars) {
        const auto choices = rhythms(song_.beats, song_.busyness);
        const std::vector<int> motif = choices[size_t(random_.range(0, int(choices.size()) - 1))];
        // Drawn independently of the motif, so both may turn out to be the same rhythm.
        const std::vector<int> answer = choices[size_t(random_.range(0, int(choices.size()) - 1))];
        // Mostly steps, now and then a skip; a repeated note only rarely.
        constexpr int moves[] = {1, -1, 1, -1, 2, -2, 1, -1, 0};
        std::vector<int> contour;
        for (size_t i = 0; i < 8; ++i) {
            // The bounds 0 and 8 match the nine entries of the table above and must change with
            // it.
            contour.push_back(moves[random_.range(0, 8)]);
        }
        const uint32_t bar = uint32_t(song_.beats * ticksPerBeat);
        // Begins near the third of the tonic chord; the first note is still moved to a tone of its
        // own chord.
        int degree = 2;
        for (int b = 0; b < bars; ++b) {
            const int chord = song_.chords[size_t(b % int(song_.chords.size()))];
            const bool phraseEnd = b % 4 == 3;
            const bool last = b == bars - 1;
            if (phraseEnd || last) {
                // A held note: the tonic at the very end, else the nearest chord tone.
                degree = nearestChordTone(degree, last ? 0 : chord);
                if (last) {
                    // Rounds to a whole octave of seven degrees, which is a tonic: degree 2 goes
                    // to 0, degree 4 to 7.
                    degree = int(std::lround(degree / 7.0)) * 7;
                }
                // Leaves an eighth of rest as a breath between phrases, except at the end of a
                // jingle, where the note fills its bar.
                const uint32_t length = bar - (song_.jingle && last ? 0 : uint32_t(eighth));
                track.note(uint32_t(b) * bar, length, 0,
                           melodyBase() + chordTonePitch(song_, chord, degree), 92);
                continue;
            }
            // In a group of four bars the third takes the answer and the first two the motif; the
            // fourth was handled above as a phrase end.
            const std::vector<int>& rhythm = b % 4 == 2 ? answer : motif;
            uint32_t t = uint32_t(b) * bar;
            for (size_t i = 0; i < rhythm.size(); ++i) {
                // A bar is a whole number of beats, so the absolute tick can be tested directly.
                const bool strong = (t % uint32_t(ticksPerBeat)) == 0;
                if (i == 0) {
                    // The first note of a bar takes no step from the contour; it anchors the line
                    // to the new chord.
                    degree = nearestChordTone(degree, chord);
                } else {
                    // The second half of the progression answers the first: its contour is
                    // turned upside down; and the line keeps near the middle of its range.
                    const bool answerHalf =
                        (b % int(song_.chords.size())) >= int(song_.chords.size()) / 2;
                    // The bar number shifts the starting point, so a repeated rhythm does not
                    // repeat its steps: note 2 of bar 1 uses entry 3.
                    int move = contour[(i + size_t(b)) % contour.size()];
                    if (answerHalf) {
                        move = -move;
                    }
                    // Turns the line back at the edges of its range. It has to follow the
                    // inversion above, which could otherwise point the step outward again: from
                    // degree 8 a move of +2 leads to 6.
                    if ((degree > 7 && move > 0) || (degree < 0 && move < 0)) {
                        move = -move;
                    }
                    degree += move;
                    // Only notes on a beat are corrected; those between beats may be passing tones
                    // outside the chord.
                    if (strong && !inChord(degree, chord)) {
                        degree = nearestChordTone(degree, chord);
                    }
                }
                // Limits the melody to 5 semitones below and 17 above its base, in major as in
                // minor.
                degree = std::clamp(degree, -3, 10);
                // The full length advances the time, while the note itself stops 20 ticks sooner
                // to separate it from the next: an eighth sounds for 220 of its 240 ticks.
                const uint32_t length = uint32_t(rhythm[i] * eighth);
                const int velocity = (t % bar == 0) ? 96 : (strong ? 86 : 76);
                track.note(t, length - 20, 0, melodyBase() + chordTonePitch(song_, chord, degree),
                           velocity);
                t += length;
            }
        }
    }

    // Searches outward and tries the lower side first, so ties go down: on chord 0, degree 3 gives
    // 2, not 4. A triad's neighbouring tones are at most three degrees apart, so one is found
    // within a single step and the final return is not reached.
    static int nearestChordTone(int degree, int chord) {
        for (int d = 0; d < 4; ++d) {
            if (inChord(degree - d, chord)) {
                return degree - d;
            }
            if (inChord(degree + d, chord)) {
                return degree + d;
            }
        }
        return degree;
    }

    // Stacks thirds upward from the chord's root without inversions. In C major with base 60,
    // chord 5 uses degrees 5, 7 and 9 and gives keys 69, 72 and 76.
    std::array<int, 3> triad(int chord, int base) const {
        return {base + chordTonePitch(song_, chord, chord),
                base + chordTonePitch(song_, chord, chord + 2),
                base + chordTonePitch(song_, chord, chord + 4)};
    }

    void writeHarmony(MidiTrack& track, uint32_t start, int chord, bool last) {
        const auto notes = triad(chord, song_.root);
        const uint32_t bar = uint32_t(song_.beats * ticksPerBeat);
        // The closing chord of a jingle replaces the pattern and rings for two bars, matching the
        // extra bar in the song's length.
        if (last) {
            for (int key : notes) {
                track.note(start, bar * 2, 1, key, 80);
            }
            return;
        }
        switch (song_.accompaniment) {
        case Accompaniment::Pad:
            for (int key : notes) {
                track.note(start, bar - 10, 1, key, 64);
            }
            break;
        case Accompaniment::Arpeggio: {
            constexpr int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int i = 0; i < song_.beats * 2; ++i) {
                // Position 2 of each group of four is the chord's fifth, and it is lifted an
                // octave: a C major chord on 60 plays 60, 64, 79, 64.
                const int key = notes[size_t(order[i % 8])] + (i % 4 == 2 ? 12 : 0);
                track.note(start + uint32_t(i * eighth), eighth - 10, 1, key, i % 2 ? 58 : 68);
            }
            break;
        }
        case Accompaniment::Waltz:
            // Starts at the second beat, leaving the first to the bass.
            for (int beat = 1; beat < song_.beats; ++beat) {
                for (int key : notes) {
                    track.note(start + uint32_t(beat * ticksPerBeat), ticksPerBeat / 2, 1, key, 60);
                }
            }
            break;
        case Accompaniment::Pulse:
            for (int i = 0; i < song_.beats * 2; ++i) {
                for (int key : notes) {
                    // The chord sounds for half of each eighth, and those on the beat are struck
                    // harder.
                    track.note(start + uint32_t(i * eighth), eighth / 2, 1, key, i % 2 ? 56 : 70);
                }
            }
            break;
        case Accompaniment::Strum:
            for (int beat = 0; beat < song_.beats; ++beat) {
                for (size_t k = 0; k < notes.size(); ++k) {
                    // The chord's notes enter 12 ticks apart from the lowest up. The last starts
                    // at 24 and lasts 440, ending at 464, before the next strum at 480.
                    track.note(start + uint32_t(beat * ticksPerBeat) + uint32_t(k * 12),
                               ticksPerBeat - 40, 1, notes[k], beat == 0 ? 72 : 60);
                }
            }
            break;
        }
    }

    void writeBass(MidiTrack& track, uint32_t start, int chord, bool last) {
        // Two octaves below the harmony's register, from the same degrees, so the bass follows the
        // chord's root.
        const int key = song_.root - 24 + chordTonePitch(song_, chord, chord);
        const int fifth = song_.root - 24 + chordTonePitch(song_, chord, chord + 4);
        const uint32_t bar = uint32_t(song_.beats * ticksPerBeat);
        if (last) {
            track.note(start, bar * 2, 2, key, 90);
            return;
        }
        // Tested before the metre, so Pulse songs get running eighths whatever their beats, with
        // the fifth on the last of each four.
        if (song_.accompaniment == Accompaniment::Pulse) {
            for (int i = 0; i < song_.beats * 2; ++i) {
                track.note(start + uint32_t(i * eighth), eighth - 30, 2, i % 4 == 3 ? fifth : key,
                           i % 2 ? 78 : 92);
            }
            return;
        }
        if (song_.beats == 3) {
            track.note(start, ticksPerBeat - 20, 2, key, 88);
            return;
        }
        // Two half notes, root and fifth, which together fill a bar of four beats.
        track.note(start, ticksPerBeat * 2 - 20, 2, key, 88);
        track.note(start + uint32_t(ticksPerBeat * 2), ticksPerBeat * 2 - 20, 2, fifth, 80);
    }

    void writeDrums(MidiTrack& track, uint32_t start, bool first, bool last) {
        constexpr int kick = 36;
        constexpr int snare = 38;
        constexpr int hat = 42;
        constexpr int crash = 49;
        // Positions are eighths from the start of the bar, so 4 is the third beat.
        const auto hit = [&](int beatEighth, int key, int velocity) {
            track.note(start + uint32_t(beatEighth * eighth), eighth / 2, drumChannel, key,
                       velocity);
        };
        if (first || last) {
            hit(0, crash, 100);
        }
        // A jingle stops its beat here: one crash and kick under the held chord.
        if (last) {
            hit(0, kick, 110);
            return;
        }
        const int eighths = song_.beats * 2;
        switch (song_.drums) {
        case Drums::None:
            break;
        case Drums::Soft:
            hit(0, kick, 70);
            for (int i = 0; i < eighths; i += 2) {
                hit(i, hat, 50);
            }
            break;
        case Drums::March:
            hit(0, kick, 90);
            hit(4, kick, 80);
            // In a four-beat bar the snare falls on eighths 2 and 6, and the quieter stroke below
            // on 7 leads into the next bar.
            for (int i = 2; i < eighths; i += 4) {
                hit(i, snare, 80);
            }
            hit(eighths - 1, snare, 60);
            break;
        // Needs four beats: in a bar of three, position 6 would already belong to the next one.
        case Drums::Battle:
            for (int i = 0; i < eighths; ++i) {
                hit(i, hat, i % 2 ? 60 : 80);
            }
            hit(0, kick, 110);
            hit(3, kick, 90);
            hit(4, kick, 100);
            hit(2, snare, 100);
            hit(6, snare, 100);
            break;
        // Its highest position is 5, the last eighth of a three-beat bar.
        case Drums::Shanty:
            hit(0, kick, 90);
            hit(3, snare, 70);
            hit(5, snare, 60);
            break;
        }
    }

    const Song& song_;
    Random random_;
};

// Values follow the field order of Song: tempo, beats, root, minor, chords, repeats, then program,
// volume and pan for melody, harmony and bass, then accompaniment, drums, busyness, jingle and
// seed. Seeds differ from song to song.
Song songNamed(std::string_view name) {
    Song s;
    if (name == "Title") {
        // Eight chords played twice make 16 bars of 1920 ticks, 30720 in all.
        s = {92,
             4,
             60,
             false,
             {0, 4, 5, 3, 0, 3, 4, 4},
             2,
             {60, 100, 64},
             {46, 84, 50},
             {43, 90, 64},
             Accompaniment::Arpeggio,
             Drums::None,
             1,
             false,
             11};
    } else if (name == "Town") {
        s = {112,
             4,
             65,
             false,
             {0, 3, 4, 0, 5, 1, 4, 0},
             2,
             {73, 100, 70},
             {24, 80, 50},
             {32, 90, 64},
             Accompaniment::Strum,
             Drums::Soft,
             2,
             false,
             12};
    } else if (name == "Field") {
        s = {124,
             4,
             62,
             false,
             {0, 3, 0, 4, 5, 3, 1, 4},
             2,
             {56, 96, 64},
             {48, 76, 40},
             {33, 92, 64},
             Accompaniment::Arpeggio,
             Drums::March,
             1,
             false,
             13};
    } else if (name == "Dungeon") {
        s = {76,
             4,
             57,
             true,
             {0, 5, 3, 4, 0, 5, 6, 4},
             2,
             {71, 92, 70},
             {52, 70, 50},
             {42, 86, 64},
             Accompaniment::Pad,
             Drums::None,
             0,
             false,
             14};
    } else if (name == "Castle") {
        // Three beats make a bar of 1440 ticks, and the Waltz harmony fills beats two and three
        // after the bass.
        s = {108,
             3,
             67,
             false,
             {0, 4, 0, 3, 1, 4, 0, 4},
             2,
             {6, 96, 60},
             {6, 64, 70},
             {32, 80, 64},
             Accompaniment::Waltz,
             Drums::None,
             1,
             false,
             15};
    } else if (name == "Battle") {
        // The list ends on chord 4, whose third is raised because the song is minor: 10 + 1
        // semitones above 64 is key 75, which leads back to the tonic when the song loops.
        s = {152,
             4,
             64,
             true,
             {0, 5, 2, 6, 0, 5, 3, 4},
             2,
             {61, 104, 64},
             {48, 86, 50},
             {33, 100, 64},
             Accompaniment::Pulse,
             Drums::Battle,
             2,
             false,
             16};
    } else if (name == "Boss") {
        s = {164,
             4,
             60,
             true,
             {0, 1, 4, 0, 5, 3, 4, 4},
             2,
             {30, 96, 64},
             {48, 90, 50},
             {34, 104, 64},
             Accompaniment::Pulse,
             Drums::Battle,
             2,
             false,
             17};
    } else if (name == "Victory") {
        // A jingle: four chords once, the last held into a fifth bar.
        s = {132,
             4,
             60,
             false,
             {0, 3, 4, 0},
             1,
             {56, 110, 64},
             {61, 86, 50},
             {58, 90, 64},
             Accompaniment::Strum,
             Drums::March,
             2,
             true,
             18};
    } else if (name == "Inn") {
        s = {84,
             3,
             72,
             false,
             {0, 3, 4, 0},
             1,
             {10, 100, 64},
             {46, 70, 50},
             {32, 70, 64},
             Accompaniment::Waltz,
             Drums::None,
             1,
             true,
             19};
    } else if (name == "Ship") {
        s = {118,
             3,
             67,
             false,
             {0, 0, 4, 4, 0, 3, 4, 0},
             2,
             {21, 100, 64},
             {24, 80, 50},
             {32, 90, 64},
             Accompaniment::Waltz,
             Drums::Shanty,
             1,
             false,
             20};
    } else if (name == "Airship") {
        s = {128,
             4,
             70,
             false,
             {0, 5, 3, 4, 0, 5, 1, 4},
             2,
             {73, 100, 64},
             {49, 80, 50},
             {33, 92, 64},
             Accompaniment::Arpeggio,
             Drums::Soft,
             2,
             false,
             21};
    } else if (name == "GameOver") {
        // With five chords the fourth bar ends a phrase and the fifth ends the song, so the melody
        // closes on two held notes in a row.
        s = {66,
             4,
             62,
             true,
             {0, 5, 3, 4, 0},
             1,
             {42, 100, 64},
             {48, 76, 50},
             {43, 86, 64},
             Accompaniment::Pad,
             Drums::None,
             0,
             true,
             22};
    } else {
        throw std::invalid_argument("no song named " + std::string(name));
    }
    return s;
}

} // namespace

std::string composeSong(std::string_view name) {
    // A named local, because the Composer refers to it while composing.
    const Song song = songNamed(name);
    return Composer(song).compose();
}

} // namespace basekit
