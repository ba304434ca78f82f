/*
 * Gathers MIDI events as already encoded bytes with absolute ticks, then serialises them into one
 * file. Events may be added in whatever order suits the caller, because a track sorts a copy of
 * them when its chunk is built. The file first finds the latest end among its set length and its
 * tracks, then passes that tick to the chunks so that they finish together.
 */
#include "basekit/sound/MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace basekit {

namespace {

// Seven bits a byte, high group first, with the top bit set on all but the last byte: 200 becomes
// 0x81 0x48, and 0 is a single zero byte.
std::string variableLength(uint32_t value) {
    std::string bytes(1, char(value & 0x7F));
    while ((value >>= 7) != 0) {
        bytes.insert(bytes.begin(), char(0x80 | (value & 0x7F)));
    }
    return bytes;
}

std::string bigEndian(uint32_t value, int size) {
    std::string bytes;
    for (int i = size - 1; i >= 0; --i) {
        bytes.push_back(char((value >> (i * 8)) & 0xFF));
    }
    return bytes;
}

char byte(int value) {
    if (value < 0 || value > 255) {
        throw std::invalid_argument("MIDI data byte out of range");
    }
    return char(value);
}

// Clamped to seven bits, since a set top bit would be read as a status byte.
char data(int value) {
    return byte(std::clamp(value, 0, 127));
}

} // namespace

void MidiTrack::name(const std::string& text) {
    events_.push_back(
        {0, 1, std::string("\xFF\x03", 2) + variableLength(uint32_t(text.size())) + text});
}

void MidiTrack::tempo(uint32_t tick, double beatsPerMinute) {
    // Microseconds per beat: 120 beats a minute give 500000.
    const uint32_t micro = uint32_t(std::lround(60000000.0 / beatsPerMinute));
    events_.push_back({tick, 1, std::string("\xFF\x51\x03", 3) + bigEndian(micro, 3)});
}

void MidiTrack::timeSignature(uint32_t tick, int numerator, int denominator) {
    // The file stores the denominator as a power of two, so 4 is written as 2.
    int power = 0;
    while ((1 << power) < denominator) {
        ++power;
    }
    std::string bytes("\xFF\x58\x04", 3);
    bytes += byte(numerator);
    bytes += byte(power);
    bytes += byte(24);
    bytes += byte(8);
    events_.push_back({tick, 1, bytes});
}

void MidiTrack::program(uint32_t tick, int channel, int program) {
    events_.push_back({tick, 1, std::string{byte(0xC0 | channel), data(program)}});
}

void MidiTrack::controller(uint32_t tick, int channel, int controller, int value) {
    events_.push_back({tick, 1, std::string{byte(0xB0 | channel), data(controller), data(value)}});
}

void MidiTrack::note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    events_.push_back({tick, 2, std::string{byte(0x90 | channel), data(key), data(velocity)}});
    // Length must be at least 1, or this note-off would sort ahead of its own note-on.
    events_.push_back({tick + length, 0, std::string{byte(0x80 | channel), data(key), data(64)}});
}

uint32_t MidiTrack::lastTick() const {
    uint32_t last = 0;
    for (const Event& event : events_) {
        last = std::max(last, event.tick);
    }
    return last;
}

std::string MidiTrack::chunk(uint32_t endTick) const {
    std::vector<Event> sorted = events_;
    // Stable, so events equal in tick and order keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    uint32_t now = 0;
    for (const Event& event : sorted) {
        body += variableLength(event.tick - now);
        body += event.bytes;
        now = event.tick;
    }
    body += variableLength(std::max(endTick, now) - now);
    // The explicit length keeps the zero byte in the string.
    body += std::string("\xFF\x2F\x00", 3);
    return "MTrk" + bigEndian(uint32_t(body.size()), 4) + body;
}

MidiTrack& MidiFile::addTrack() {
    tracks_.emplace_back();
    return tracks_.back();
}

std::string MidiFile::bytes() const {
    std::string file = "MThd" + bigEndian(6, 4) + bigEndian(1, 2) +
                       bigEndian(uint32_t(tracks_.size()), 2) +
                       bigEndian(uint32_t(ticksPerBeat_), 2);
    uint32_t end = length_;
    for (const MidiTrack& track : tracks_) {
        end = std::max(end, track.lastTick());
    }
    for (const MidiTrack& track : tracks_) {
        file += track.chunk(end);
    }
    return file;
}

} // namespace basekit
