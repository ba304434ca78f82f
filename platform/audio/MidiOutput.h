#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

namespace platform::audio {

class MidiOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * A MIDI output device. Messages may come from several threads; each call is delivered
 * whole. Calls after `close` raise MidiOutputError.
 */
class MidiOutput {
public:
    virtual ~MidiOutput() = default;

    /** A channel or system message packed as status | data1 << 8 | data2 << 16. */
    virtual void shortMessage(std::uint32_t message) = 0;
    /** A system-exclusive message, from its 0xF0 status byte to its closing 0xF7. */
    virtual void systemExclusive(std::span<const std::uint8_t> message) = 0;
    /** Silences the device: every sounding note off, the damper pedal released. */
    virtual void reset() = 0;
    /** Ends the device; a second close does nothing. */
    virtual void close() = 0;
};

/** Status byte of a packed short message. */
constexpr std::uint8_t statusOf(std::uint32_t message) {
    return static_cast<std::uint8_t>(message & 0xFF);
}

constexpr std::uint32_t packShortMessage(std::uint8_t status, std::uint8_t data1,
                                         std::uint8_t data2 = 0) {
    return status | static_cast<std::uint32_t>(data1) << 8 |
           static_cast<std::uint32_t>(data2) << 16;
}

} // namespace platform::audio
