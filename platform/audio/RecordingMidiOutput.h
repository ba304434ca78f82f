#pragma once

#include "platform/audio/MidiOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

/** One message a recording device received, with the clock's time of arrival. */
struct RecordedMidiMessage {
    enum class Kind { Short, SystemExclusive, Reset, Close };
    Kind kind = Kind::Short;
    std::uint32_t time = 0;    // milliseconds of the recorder's clock
    std::uint32_t message = 0; // the packed short message
    std::vector<std::uint8_t> data;

    bool operator==(const RecordedMidiMessage&) const = default;
};

/** The log a recording device writes into; shared so it outlives the device. */
class MidiRecorder {
public:
    using Clock = std::function<std::uint32_t()>;

    /** Times come from `clock`, by default the steady millisecond clock. */
    explicit MidiRecorder(Clock clock = {});

    void record(RecordedMidiMessage message);
    std::vector<RecordedMidiMessage> messages() const;
    std::size_t size() const;
    void clear();
    /** Waits until at least `count` messages are recorded; false when the time ran out. */
    bool waitForCount(std::size_t count, std::chrono::milliseconds timeout) const;
    std::uint32_t now() const { return clock_(); }

private:
    Clock clock_;
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<RecordedMidiMessage> messages_;
};

/** A MIDI output that plays nothing and records every message with its time. */
class RecordingMidiOutput : public MidiOutput {
public:
    explicit RecordingMidiOutput(std::shared_ptr<MidiRecorder> recorder);

    void shortMessage(std::uint32_t message) override;
    void systemExclusive(std::span<const std::uint8_t> message) override;
    void reset() override;
    void close() override;

    const std::shared_ptr<MidiRecorder>& recorder() const { return recorder_; }

private:
    void checkOpen() const;

    std::shared_ptr<MidiRecorder> recorder_;
    std::atomic<bool> closed_{false};
};

} // namespace platform::audio
