#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform::audio {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** Linear PCM: 8-bit samples unsigned, 16-bit samples signed little-endian, interleaved. */
struct PcmFormat {
    int channels = 2;
    int sampleRate = 44100;
    int bitsPerSample = 16;

    int blockAlign() const { return channels * bitsPerSample / 8; }
    bool operator==(const PcmFormat&) const = default;
};

// Levels in hundredths of a decibel.
constexpr int silentLevel = -10000;
constexpr int fullLevel = 0;
constexpr int panLeft = -10000;
constexpr int panRight = 10000;
constexpr int minimumFrequency = 100;
constexpr int maximumFrequency = 100000;

/** Linear gain of a level in hundredths of a decibel; `silentLevel` and below are 0. */
float levelToGain(int hundredthsOfDecibel);
/**
 * Gains of the left and right channel for a pan: the side away from the pan is lowered
 * by |pan| hundredths of a decibel, the other keeps full level.
 */
void panToGains(int pan, float& left, float& right);

/** A source the mixer pulls from while it renders, such as a synthesizer or a decoder. */
class StreamSource {
public:
    virtual ~StreamSource() = default;
    /** Adds `frames` frames of stereo samples at `sampleRate` into `stereo`. */
    virtual void mixInto(float* stereo, std::size_t frames, int sampleRate) = 0;
};

class Mixer;

/**
 * One sound in the mixer: a static buffer of PCM that plays from a position, once or
 * looping, at a volume, pan and frequency of its own. Duplicates share the sample data.
 * Dropping the last reference takes the voice out of the mixer.
 */
class Voice {
public:
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /** Plays from the current position. */
    void play(bool loop);
    void stop();
    bool playing() const;
    bool looping() const;

    /** Volume in hundredths of a decibel, clamped to -10000..0. */
    void setVolume(int level);
    int volume() const;
    /** Pan in hundredths of a decibel, clamped to -10000 (left) .. 10000 (right). */
    void setPan(int pan);
    int pan() const;
    /** Playback rate in Hz, clamped to 100..100000; 0 restores the format's rate. */
    void setFrequency(int hertz);
    int frequency() const;

    /** Play position in bytes from the start of the buffer. */
    std::size_t position() const;
    /** Moves the play position, rounded down to a whole frame and kept inside the buffer. */
    void setPosition(std::size_t bytes);

    const PcmFormat& format() const { return format_; }
    std::size_t size() const { return data_->size(); }

    /** A new, stopped voice over the same samples, with this voice's settings. */
    std::shared_ptr<Voice> duplicate() const;

private:
    friend class Mixer;
    Voice(std::shared_ptr<Mixer> mixer, PcmFormat format,
          std::shared_ptr<const std::vector<std::uint8_t>> data);

    float sample(std::size_t frame, int channel) const;
    void mixInto(float* stereo, std::size_t frames, int outputRate);

    const std::shared_ptr<Mixer> mixer_;
    const PcmFormat format_;
    const std::shared_ptr<const std::vector<std::uint8_t>> data_;
    const std::size_t frameCount_;
    // Guarded by the mixer's mutex.
    bool playing_ = false;
    bool looping_ = false;
    int volume_ = fullLevel;
    int pan_ = 0;
    int frequency_;
    std::uint64_t position_ = 0; // in frames, 32.32 fixed point
};

/**
 * Mixes voices and stream sources into interleaved stereo floats at one sample rate.
 * A device pulls from `render`; tests call it themselves. Always owned by a shared_ptr,
 * which voices keep alive.
 */
class Mixer : public std::enable_shared_from_this<Mixer> {
public:
    static std::shared_ptr<Mixer> create(int sampleRate = 44100);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    /**
     * A stopped voice over a copy of `bytes` (whole frames; a partial last frame is
     * dropped). Raises AudioError for a format other than 1 or 2 channels of 8 or 16 bits
     * at 1..200000 Hz.
     */
    std::shared_ptr<Voice> createVoice(const PcmFormat& format, std::vector<std::uint8_t> bytes);
    void addStream(std::shared_ptr<StreamSource> stream);
    void removeStream(const StreamSource* stream);

    /** Renders the next `frames` frames of the mix, each sample clamped to -1..1. */
    void render(float* stereo, std::size_t frames);
    /** The same as 16-bit samples. */
    void render(std::int16_t* stereo, std::size_t frames);

    std::size_t voiceCount() const;

    /** The gain the whole mix is multiplied by before it is clamped: 0 (silent) to 1 (the
     *  start). A program's own volume, set from any thread; values outside are clamped. */
    void setMasterGain(float gain);
    float masterGain() const { return masterGain_.load(std::memory_order_relaxed); }

private:
    friend class Voice;
    explicit Mixer(int sampleRate);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice*> voices_;
    std::vector<std::shared_ptr<StreamSource>> streams_;
    std::vector<float> scratch_;
    std::atomic<float> masterGain_{1.0f};
};

} // namespace platform::audio
