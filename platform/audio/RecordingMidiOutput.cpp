/*
 * Logs MIDI messages instead of playing them. The output turns each call into a record and hands
 * it to a shared recorder, which stamps the time, appends it and wakes waiting threads. After
 * close, further messages throw.
 */
#include "platform/audio/RecordingMidiOutput.h"

#include "platform/audio/PeriodicTimer.h"

namespace platform::audio {

MidiRecorder::MidiRecorder(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadyMilliseconds)) {}

void MidiRecorder::record(RecordedMidiMessage message) {
    {
        std::lock_guard lock(mutex_);
        // Stamped under the lock, so entries are stored in the order their times were read. The
        // clock must not call back into the recorder's locking methods.
        message.time = clock_();
        messages_.push_back(std::move(message));
    }
    added_.notify_all();
}

std::vector<RecordedMidiMessage> MidiRecorder::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::size_t MidiRecorder::size() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

void MidiRecorder::clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

// Returns at once if enough messages are already there; clear lowers the count again.
bool MidiRecorder::waitForCount(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
}

RecordingMidiOutput::RecordingMidiOutput(std::shared_ptr<MidiRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void RecordingMidiOutput::checkOpen() const {
    if (closed_) {
        throw MidiOutputError("the MIDI output is closed");
    }
}

void RecordingMidiOutput::shortMessage(std::uint32_t message) {
    checkOpen();
    recorder_->record({RecordedMidiMessage::Kind::Short, 0, message, {}});
}

void RecordingMidiOutput::systemExclusive(std::span<const std::uint8_t> message) {
    checkOpen();
    // The bytes are copied, as the span only borrows them.
    recorder_->record({RecordedMidiMessage::Kind::SystemExclusive, 0, 0,
                       std::vector<std::uint8_t>(message.begin(), message.end())});
}

void RecordingMidiOutput::reset() {
    checkOpen();
    recorder_->record({RecordedMidiMessage::Kind::Reset, 0, 0, {}});
}

void RecordingMidiOutput::close() {
    // The exchange lets just one caller log the Close entry.
    if (closed_.exchange(true)) {
        return;
    }
    recorder_->record({RecordedMidiMessage::Kind::Close, 0, 0, {}});
}

} // namespace platform::audio
