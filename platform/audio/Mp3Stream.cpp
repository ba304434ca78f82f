/*
 * Decodes an MPEG audio file with mpg123 into a buffer of interleaved stereo floats and adds it to
 * the mixer's output, resampled by linear interpolation. A render asks for frames through fill,
 * which calls decodeMore until enough are buffered; at the end of the file decodeMore seeks back
 * to the start, so the sound loops. The read position is a fractional frame index into the buffer,
 * and passed frames are erased after a full block. The public methods take the mutex, while fill
 * and decodeMore expect the caller to hold it.
 */
#include "platform/audio/Mp3Stream.h"

#include <algorithm>
#include <cmath>
#include <mpg123.h>

namespace platform::audio {

namespace {

// One read yields at most 16384 / 4 = 4096 floats, or 2048 stereo frames.
constexpr std::size_t decodeBytes = 16384;

void initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

} // namespace

struct Mp3Stream::Decoder {
    mpg123_handle* handle = nullptr;
    long rate = 44100;
    std::vector<unsigned char> bytes = std::vector<unsigned char>(decodeBytes);

    // Also runs when the Mp3Stream constructor throws, because the decoder_ member is complete by
    // then.
    ~Decoder() {
        if (handle != nullptr) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
};

Mp3Stream::Mp3Stream(const std::string& path) : decoder_(std::make_unique<Decoder>()) {
    initialiseLibrary();
    int error = MPG123_OK;
    decoder_->handle = mpg123_new(nullptr, &error);
    if (decoder_->handle == nullptr) {
        throw Mp3Error(std::string("cannot start the MP3 decoder: ") +
                       mpg123_plain_strerror(error));
    }
    mpg123_handle* handle = decoder_->handle;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Stereo floats at the file's own rate; the mixer resamples.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // Only stereo float output is allowed at each rate, so mono files arrive as two channels and
    // decodeMore can count samples in pairs.
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        throw Mp3Error("cannot open " + path + ": " + mpg123_strerror(handle));
    }
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &decoder_->rate, &channels, &encoding) != MPG123_OK) {
        throw Mp3Error(path + " holds no MPEG audio: " + mpg123_strerror(handle));
    }
    // The frames decoded by this check stay in the buffer and are the first ones played.
    if (!decodeMore() || buffer_.empty()) {
        throw Mp3Error(path + " holds no playable MPEG audio");
    }
}

Mp3Stream::~Mp3Stream() = default;

bool Mp3Stream::decodeMore() {
    mpg123_handle* handle = decoder_->handle;
    // Bounds the reads that bring no samples, so a damaged file cannot hold the caller here
    // forever.
    for (int attempts = 0; attempts < 64; ++attempts) {
        std::size_t done = 0;
        const int result =
            mpg123_read(handle, decoder_->bytes.data(), decoder_->bytes.size(), &done);
        const std::size_t samples = done / sizeof(float);
        // Samples are taken before the status is examined, so those delivered along with an
        // end-of-file result are kept.
        if (samples > 0) {
            const auto* decoded = reinterpret_cast<const float*>(decoder_->bytes.data());
            buffer_.insert(buffer_.end(), decoded, decoded + samples - samples % 2);
            framesSinceStart_ += samples / 2;
            return true;
        }
        if (result == MPG123_NEW_FORMAT) {
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle, &decoder_->rate, &channels, &encoding);
            continue;
        }
        // A pass that gave no frames must not seek again; it falls through to the error return
        // below. The loop is counted when decoding wraps, while earlier frames may still be
        // waiting in the buffer.
        if (result == MPG123_DONE && framesSinceStart_ > 0) {
            if (mpg123_seek(handle, 0, SEEK_SET) < 0) {
                return false;
            }
            ++loops_;
            framesSinceStart_ = 0;
            continue;
        }
        if (result != MPG123_OK && result != MPG123_NEED_MORE) {
            return false; // undecodable, or a file without a single frame
        }
    }
    return false;
}

// Counts from the front of the buffer, not from the read position.
bool Mp3Stream::fill(std::size_t frames) {
    while (buffer_.size() / 2 < frames) {
        if (!decodeMore()) {
            return false;
        }
    }
    return true;
}

void Mp3Stream::play() {
    std::lock_guard lock(mutex_);
    playing_ = true;
}

// Buffer and position are kept, so play continues where the sound stopped.
void Mp3Stream::stop() {
    std::lock_guard lock(mutex_);
    playing_ = false;
}

bool Mp3Stream::playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

void Mp3Stream::rewind() {
    std::lock_guard lock(mutex_);
    // If the seek fails nothing is reset, and the buffer still matches the decoder's place in the
    // file.
    if (mpg123_seek(decoder_->handle, 0, SEEK_SET) >= 0) {
        buffer_.clear();
        position_ = 0;
        framesSinceStart_ = 0;
    }
}

unsigned Mp3Stream::loops() const {
    std::lock_guard lock(mutex_);
    return loops_;
}

void Mp3Stream::setRate(double rate) {
    std::lock_guard lock(mutex_);
    rate_ = std::clamp(rate, 0.01, 100.0);
}

double Mp3Stream::rate() const {
    std::lock_guard lock(mutex_);
    return rate_;
}

void Mp3Stream::setVolume(int level) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(level, silentLevel, fullLevel);
}

int Mp3Stream::volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

void Mp3Stream::setBalance(int balance) {
    std::lock_guard lock(mutex_);
    balance_ = std::clamp(balance, panLeft, panRight);
}

int Mp3Stream::balance() const {
    std::lock_guard lock(mutex_);
    return balance_;
}

int Mp3Stream::sampleRate() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(decoder_->rate);
}

void Mp3Stream::mixInto(float* stereo, std::size_t frames, int sampleRate) {
    std::lock_guard lock(mutex_);
    if (!playing_) {
        return;
    }
    float leftGain;
    float rightGain;
    panToGains(balance_, leftGain, rightGain);
    const float gain = levelToGain(volume_);
    leftGain *= gain;
    rightGain *= gain;
    // File frames per output frame: a 44100 Hz file at rate 1.0 in a 48000 Hz mix advances 0.91875
    // each time.
    const double step = rate_ * static_cast<double>(decoder_->rate) / sampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto frame = static_cast<std::size_t>(position_);
        // Interpolation reads this frame and the next: position 10.25 mixes frames 10 and 11, so
        // 12 must be buffered.
        if (!fill(frame + 2)) {
            playing_ = false;
            return;
        }
        const auto fraction = static_cast<float>(position_ - static_cast<double>(frame));
        const float* at = buffer_.data() + 2 * frame;
        stereo[2 * i] += (at[0] + (at[2] - at[0]) * fraction) * leftGain;
        stereo[2 * i + 1] += (at[1] + (at[3] - at[1]) * fraction) * rightGain;
        position_ += step;
    }
    // Drop what has been passed, keeping the frame the next interpolation starts from.
    const auto passed = static_cast<std::size_t>(position_);
    if (passed > 0) {
        // A high rate can step beyond the buffered frames. At position 5000.5 with 2048 buffered,
        // 2048 are dropped and position 2952.5 remains for the next call to decode up to.
        const std::size_t drop = std::min(passed, buffer_.size() / 2);
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(2 * drop));
        position_ -= static_cast<double>(drop);
    }
}

} // namespace platform::audio
