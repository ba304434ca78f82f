#pragma once

#include "platform/audio/Mixer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::audio {

class Mp3Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * MPEG audio decoded from a file into a mixer stream that starts again from the beginning
 * whenever it reaches the end, with a playback rate, a volume and a balance of its own.
 */
class Mp3Stream : public StreamSource {
public:
    /**
     * Opens `path` (UTF-8) and decodes its first frames to check it. Raises Mp3Error when the
     * file cannot be opened or holds no playable MPEG audio. The stream starts stopped.
     */
    explicit Mp3Stream(const std::string& path);
    ~Mp3Stream() override;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    void play();
    void stop();
    /** False once stopped, or when the data turned out undecodable while playing. */
    bool playing() const;
    /** Back to the first sample. */
    void rewind();
    /** How often the stream reached its end and started again. */
    unsigned loops() const;

    /** Playback rate, 1.0 the file's own speed; kept inside 0.01..100. */
    void setRate(double rate);
    double rate() const;
    /** Volume in hundredths of a decibel, clamped to -10000..0. */
    void setVolume(int level);
    int volume() const;
    /** Balance in hundredths of a decibel, clamped to -10000 (left) .. 10000 (right). */
    void setBalance(int balance);
    int balance() const;

    /** The file's sample rate. */
    int sampleRate() const;

    void mixInto(float* stereo, std::size_t frames, int sampleRate) override;

    struct Decoder;

private:
    bool fill(std::size_t frames);
    bool decodeMore();

    mutable std::mutex mutex_;
    std::unique_ptr<Decoder> decoder_;
    std::vector<float> buffer_; // decoded stereo frames not yet passed
    double position_ = 0;       // in frames of `buffer_`
    bool playing_ = false;
    unsigned loops_ = 0;
    std::size_t framesSinceStart_ = 0;
    double rate_ = 1.0;
    int volume_ = fullLevel;
    int balance_ = 0;
};

} // namespace platform::audio
