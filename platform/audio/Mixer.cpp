/*
 * Mixes PCM voices and stream sources into stereo floats. Each render clears the output, lets
 * every playing voice and every stream add its samples, then applies the master gain and clamps.
 * One mutex in the mixer guards the voice list, the stream list and the changing state of all
 * voices, so setters on other threads wait while a block is mixed. Voices own the mixer, whereas
 * the mixer keeps plain pointers to them, which avoids an ownership cycle; streams are owned until
 * removed.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

// A factor of ten in amplitude is 20 dB, or 2000 units: -2000 gives 0.1 and -600 about 0.5. The
// silent level gives exactly 0, where the formula would leave 0.00001.
float levelToGain(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= silentLevel) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

// A pan of 600 leaves the right at 1 and lowers the left to about 0.5; 10000 silences the left.
void panToGains(int pan, float& left, float& right) {
    pan = std::clamp(pan, panLeft, panRight);
    left = pan > 0 ? levelToGain(-pan) : 1.0f;
    right = pan < 0 ? levelToGain(pan) : 1.0f;
}

namespace {

constexpr std::uint64_t fixedOne = std::uint64_t{1} << 32;

} // namespace

Voice::Voice(std::shared_ptr<Mixer> mixer, PcmFormat format,
             std::shared_ptr<const std::vector<std::uint8_t>> data)
    : mixer_(std::move(mixer)), format_(format), data_(std::move(data)),
      frameCount_(data_->size() / static_cast<std::size_t>(format.blockAlign())),
      frequency_(format.sampleRate) {}

// Waits for a running render to finish, so the mixer never follows a pointer to a destroyed voice.
Voice::~Voice() {
    std::lock_guard lock(mixer_->mutex_);
    std::erase(mixer_->voices_, this);
}

// Does not rewind: a voice that has run out needs setPosition before it sounds again. An empty
// voice never starts, which also keeps mixInto from dividing by a zero length.
void Voice::play(bool loop) {
    std::lock_guard lock(mixer_->mutex_);
    looping_ = loop;
    playing_ = frameCount_ > 0;
}

void Voice::stop() {
    std::lock_guard lock(mixer_->mutex_);
    playing_ = false;
}

bool Voice::playing() const {
    std::lock_guard lock(mixer_->mutex_);
    return playing_;
}

bool Voice::looping() const {
    std::lock_guard lock(mixer_->mutex_);
    return playing_ && looping_;
}

void Voice::setVolume(int level) {
    std::lock_guard lock(mixer_->mutex_);
    volume_ = std::clamp(level, silentLevel, fullLevel);
}

int Voice::volume() const {
    std::lock_guard lock(mixer_->mutex_);
    return volume_;
}

void Voice::setPan(int pan) {
    std::lock_guard lock(mixer_->mutex_);
    pan_ = std::clamp(pan, panLeft, panRight);
}

int Voice::pan() const {
    std::lock_guard lock(mixer_->mutex_);
    return pan_;
}

void Voice::setFrequency(int hertz) {
    std::lock_guard lock(mixer_->mutex_);
    frequency_ =
        hertz == 0 ? format_.sampleRate : std::clamp(hertz, minimumFrequency, maximumFrequency);
}

int Voice::frequency() const {
    std::lock_guard lock(mixer_->mutex_);
    return frequency_;
}

std::size_t Voice::position() const {
    std::lock_guard lock(mixer_->mutex_);
    // The upper 32 bits are the whole frame; the fraction between frames is dropped.
    return static_cast<std::size_t>(position_ >> 32) *
           static_cast<std::size_t>(format_.blockAlign());
}

void Voice::setPosition(std::size_t bytes) {
    std::lock_guard lock(mixer_->mutex_);
    const std::size_t frame =
        std::min(bytes / static_cast<std::size_t>(format_.blockAlign()), frameCount_);
    position_ = static_cast<std::uint64_t>(frame) << 32;
}

// The copy starts at position 0. It is declared before the lock so that, if adding it throws, the
// mutex is released before ~Voice locks it again.
std::shared_ptr<Voice> Voice::duplicate() const {
    std::shared_ptr<Voice> copy(new Voice(mixer_, format_, data_));
    std::lock_guard lock(mixer_->mutex_);
    copy->volume_ = volume_;
    copy->pan_ = pan_;
    copy->frequency_ = frequency_;
    mixer_->voices_.push_back(copy.get());
    return copy;
}

// Scales to -1..1: the 8-bit value 128 is silence and 0 is -1; the 16-bit bytes 00 80 form 0x8000,
// which is -32768 and so -1.
float Voice::sample(std::size_t frame, int channel) const {
    const std::uint8_t* bytes =
        data_->data() + frame * static_cast<std::size_t>(format_.blockAlign());
    if (format_.bitsPerSample == 8) {
        return (static_cast<int>(bytes[channel]) - 128) / 128.0f;
    }
    const auto low = bytes[channel * 2];
    const auto high = bytes[channel * 2 + 1];
    return static_cast<std::int16_t>(low | high << 8) / 32768.0f;
}

// Runs with the mixer's mutex held by Mixer::render, so it must not call the locking public
// methods.
void Voice::mixInto(float* stereo, std::size_t frames, int outputRate) {
    float leftPan;
    float rightPan;
    panToGains(pan_, leftPan, rightPan);
    const float gain = levelToGain(volume_);
    const float leftGain = gain * leftPan;
    const float rightGain = gain * rightPan;
    // Source frames to advance per output frame, in 32.32 fixed point: 22050 Hz into 44100 Hz
    // steps by 0.5, so each source frame spans two output frames.
    const std::uint64_t step =
        (static_cast<std::uint64_t>(frequency_) << 32) / static_cast<std::uint64_t>(outputRate);
    const std::uint64_t end = static_cast<std::uint64_t>(frameCount_) << 32;
    const int rightChannel = format_.channels == 2 ? 1 : 0;

    for (std::size_t i = 0; i < frames; ++i) {
        if (position_ >= end) {
            if (!looping_) {
                playing_ = false;
                return;
            }
            // Keeps the overshoot so that the loop stays in time: with 4 frames, position 4.25
            // wraps to 0.25.
            position_ %= end;
        }
        const std::size_t frame = static_cast<std::size_t>(position_ >> 32);
        std::size_t next = frame + 1;
        // A looping voice blends its last frame into the first; a single play holds the last
        // frame.
        if (next >= frameCount_) {
            next = looping_ ? 0 : frame;
        }
        const float fraction = static_cast<float>(position_ & (fixedOne - 1)) / fixedOne;
        const float left0 = sample(frame, 0);
        const float right0 = sample(frame, rightChannel);
        float left = left0;
        float right = right0;
        if (fraction != 0.0f) {
            // Linear interpolation: halfway between 0.2 and 0.4 gives 0.3.
            left += (sample(next, 0) - left0) * fraction;
            right += (sample(next, rightChannel) - right0) * fraction;
        }
        stereo[2 * i] += left * leftGain;
        stereo[2 * i + 1] += right * rightGain;
        position_ += step;
    }
}

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

std::shared_ptr<Mixer> Mixer::create(int sampleRate) {
    if (sampleRate < 1000 || sampleRate > 200000) {
        throw AudioError("unsupported mixer sample rate " + std::to_string(sampleRate));
    }
    // The private constructor rules out make_shared; the shared_ptr is what lets createVoice use
    // shared_from_this.
    return std::shared_ptr<Mixer>(new Mixer(sampleRate));
}

std::shared_ptr<Voice> Mixer::createVoice(const PcmFormat& format,
                                          std::vector<std::uint8_t> bytes) {
    if ((format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.sampleRate < 1 ||
        format.sampleRate > 200000) {
        throw AudioError("unsupported PCM format: " + std::to_string(format.channels) +
                         " channels, " + std::to_string(format.bitsPerSample) + " bits, " +
                         std::to_string(format.sampleRate) + " Hz");
    }
    // Cuts to whole frames: 7 bytes of 16-bit stereo, at 4 bytes a frame, become 4.
    bytes.resize(bytes.size() - bytes.size() % static_cast<std::size_t>(format.blockAlign()));
    auto data = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    std::shared_ptr<Voice> voice(new Voice(shared_from_this(), format, std::move(data)));
    std::lock_guard lock(mutex_);
    voices_.push_back(voice.get());
    return voice;
}

void Mixer::addStream(std::shared_ptr<StreamSource> stream) {
    std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
}

void Mixer::removeStream(const StreamSource* stream) {
    std::shared_ptr<StreamSource> removed;
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(streams_.begin(), streams_.end(),
                                     [&](const auto& entry) { return entry.get() == stream; });
        if (it == streams_.end()) {
            return;
        }
        removed = std::move(*it);
        streams_.erase(it);
    }
    // `removed` may hold the last reference; it goes outside the lock.
}

void Mixer::render(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (Voice* voice : voices_) {
            if (voice->playing_) {
                voice->mixInto(stereo, frames, sampleRate_);
            }
        }
        for (const auto& stream : streams_) {
            // The mutex is held here and is not recursive, so a stream must not add or remove
            // streams or use voices from within mixInto.
            stream->mixInto(stereo, frames, sampleRate_);
        }
    }
    // Read once, so a whole block has the same gain even if another thread changes it meanwhile.
    const float gain = masterGain();
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        stereo[i] = std::clamp(stereo[i] * gain, -1.0f, 1.0f);
    }
}

void Mixer::setMasterGain(float gain) {
    masterGain_.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::render(std::int16_t* stereo, std::size_t frames) {
    scratch_.resize(2 * frames);
    render(scratch_.data(), frames);
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        // The clamped range maps to -32767..32767, so the conversion cannot overflow.
        stereo[i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.0f));
    }
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

} // namespace platform::audio
