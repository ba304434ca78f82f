#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace basekit {

/** One track of a Standard MIDI File; events are given at absolute times in ticks. */
class MidiTrack {
public:
    void name(const std::string& text);
    void tempo(uint32_t tick, double beatsPerMinute);
    void timeSignature(uint32_t tick, int numerator, int denominator);
    void program(uint32_t tick, int channel, int program);
    void controller(uint32_t tick, int channel, int controller, int value);
    /** A note from Tick for Length ticks (its note-off comes just before events at its end). */
    void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);

    /** The track's chunk ("MTrk", length, events in time order, end of track at EndTick or
     *  after the last event, whichever is later). */
    std::string chunk(uint32_t endTick) const;
    uint32_t lastTick() const;

private:
    struct Event {
        uint32_t tick;
        /** Sorts note-offs first, then other events, then note-ons at one tick. */
        int order;
        std::string bytes;
    };
    std::vector<Event> events_;
};

/** A format-1 Standard MIDI File of several tracks. */
class MidiFile {
public:
    explicit MidiFile(int ticksPerBeat) : ticksPerBeat_(ticksPerBeat) {}

    MidiTrack& addTrack();
    int ticksPerBeat() const { return ticksPerBeat_; }
    /** Where the song ends (a whole bar), so that a player looping it keeps the beat. */
    void setLength(uint32_t ticks) { length_ = ticks; }
    /** The whole file: the header chunk and the tracks, all ending at the same tick. */
    std::string bytes() const;

private:
    int ticksPerBeat_;
    uint32_t length_ = 0;
    /** A deque, so that a track handed out stays where it is as others are added. */
    std::deque<MidiTrack> tracks_;
};

} // namespace basekit
