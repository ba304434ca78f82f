#pragma once

#include "platform/audio/Mixer.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform::audio {

class CompressedWaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** Format tags of the compressed WAVE data `decodeCompressedWave` converts. */
enum WaveFormatTag : std::uint16_t {
    WaveFormatPcm = 1,
    WaveFormatMsAdpcm = 2,
    WaveFormatALaw = 6,
    WaveFormatMuLaw = 7,
    WaveFormatImaAdpcm = 17,
    WaveFormatGsm610 = 49,
};

struct DecodedPcm {
    PcmFormat format;
    std::vector<std::uint8_t> bytes; // 16-bit little-endian samples
};

/**
 * Converts compressed WAVE sample data to 16-bit PCM with the same channels and rate.
 * `formatChunk` is the body of the file's "fmt " chunk and `data` the body of its "data"
 * chunk. Raises CompressedWaveError for PCM or an unknown format tag, a format chunk that
 * does not describe the data, or data that cannot be decoded.
 */
DecodedPcm decodeCompressedWave(std::span<const std::uint8_t> formatChunk,
                                std::span<const std::uint8_t> data);

} // namespace platform::audio
