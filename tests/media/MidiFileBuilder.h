#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Standard MIDI Files made byte by byte, for the cases a real tool does not write.

using Bytes = std::vector<std::uint8_t>;

/** A variable-length number. */
inline Bytes vlq(std::uint32_t value) {
    Bytes groups = {static_cast<std::uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) {
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    }
    return groups;
}

inline void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

inline void appendBigEndian(Bytes& out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

/** Track data: each event as its delta time followed by its bytes. */
struct TrackBuilder {
    Bytes data;

    TrackBuilder& event(std::uint32_t delta, std::initializer_list<std::uint8_t> bytes) {
        append(data, vlq(delta));
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    TrackBuilder& tempo(std::uint32_t delta, std::uint32_t microseconds) {
        return event(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microseconds >> 16),
                             static_cast<std::uint8_t>(microseconds >> 8),
                             static_cast<std::uint8_t>(microseconds)});
    }
    TrackBuilder& end(std::uint32_t delta = 0) { return event(delta, {0xFF, 0x2F, 0x00}); }
};

/** "MThd" with length 6, then one "MTrk" chunk per track. */
inline Bytes midiFile(std::uint16_t format, std::uint16_t division,
                      const std::vector<TrackBuilder>& tracks) {
    Bytes out = {'M', 'T', 'h', 'd'};
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, format, 2);
    appendBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    appendBigEndian(out, division, 2);
    for (const auto& track : tracks) {
        append(out, {'M', 'T', 'r', 'k'});
        appendBigEndian(out, static_cast<std::uint32_t>(track.data.size()), 4);
        append(out, track.data);
    }
    return out;
}
