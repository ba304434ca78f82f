/*
 * Decodes compressed wave data by wrapping it in a complete WAVE file in memory and letting
 * libsndfile read that. The format and data chunks are written behind a RIFF header, and a set of
 * callbacks serves the bytes to the library as if from disk. The decoded samples are collected as
 * 16-bit little-endian bytes. Failures on the way raise CompressedWaveError.
 */
#include "platform/audio/CompressedWave.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <sndfile.h>
#include <string>

namespace platform::audio {

namespace {

void putLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The size field holds the unpadded length, while RIFF chunks start on even offsets: a 3-byte body
// stores size 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
void putChunk(std::vector<std::uint8_t>& out, const char* id, std::span<const std::uint8_t> body) {
    out.insert(out.end(), id, id + 4);
    putLe32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        out.push_back(0);
    }
}

// A read-only in-memory file for libsndfile.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

// SEEK_SET leaves the base at 0. A target before the start fails and keeps the old position; one
// past the end is accepted, and memoryRead then answers 0.
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = file->position;
    } else if (whence == SEEK_END) {
        base = static_cast<sf_count_t>(file->bytes.size());
    }
    const sf_count_t target = base + offset;
    if (target < 0) {
        return -1;
    }
    file->position = target;
    return target;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    if (file->position >= size || count <= 0) {
        return 0;
    }
    const sf_count_t n = std::min(count, size - file->position);
    std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// Maps a format tag to libsndfile's subtype; 0 means not handled here, which includes plain PCM.
int expectedSubtype(std::uint16_t tag) {
    switch (tag) {
    case WaveFormatMsAdpcm:
        return SF_FORMAT_MS_ADPCM;
    case WaveFormatImaAdpcm:
        return SF_FORMAT_IMA_ADPCM;
    case WaveFormatMuLaw:
        return SF_FORMAT_ULAW;
    case WaveFormatALaw:
        return SF_FORMAT_ALAW;
    case WaveFormatGsm610:
        return SF_FORMAT_GSM610;
    default:
        return 0;
    }
}

} // namespace

DecodedPcm decodeCompressedWave(std::span<const std::uint8_t> formatChunk,
                                std::span<const std::uint8_t> data) {
    if (formatChunk.size() < 16) {
        throw CompressedWaveError("the wave format is too short");
    }
    // The tag is the first little-endian field: bytes 0x11 0x00 give 17, IMA ADPCM.
    const auto tag = static_cast<std::uint16_t>(formatChunk[0] | formatChunk[1] << 8);
    const int subtype = expectedSubtype(tag);
    if (subtype == 0) {
        throw CompressedWaveError("wave format " + std::to_string(tag) +
                                  " is not a compressed format");
    }
    // RIFF sizes are 32-bit; the margin leaves space for the headers around the data.
    if (data.size() > std::numeric_limits<std::uint32_t>::max() - 1024) {
        throw CompressedWaveError("the wave data is too large");
    }

    MemoryFile file;
    file.bytes.reserve(data.size() + formatChunk.size() + 32);
    const std::uint8_t riff[12] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    file.bytes.assign(std::begin(riff), std::end(riff));
    putChunk(file.bytes, "fmt ", formatChunk);
    putChunk(file.bytes, "data", data);
    // The RIFF length leaves out its own 8-byte header, so it can only be filled in now. A 20-byte
    // format and 256 data bytes make 12 + 28 + 264 = 304 bytes, hence length 296, stored as 28 01
    // 00 00 in hex.
    const auto riffLength = static_cast<std::uint32_t>(file.bytes.size() - 8);
    for (int i = 0; i < 4; ++i) {
        file.bytes[4 + i] = static_cast<std::uint8_t>(riffLength >> (8 * i));
    }

    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (sound == nullptr) {
        throw CompressedWaveError(std::string("cannot decode the wave data: ") +
                                  sf_strerror(nullptr));
    }
    // Closes the sound on each way out, exceptions included. Declared after `file`, it is
    // destroyed first, so the callbacks never see a dead MemoryFile.
    struct Closer {
        SNDFILE* sound;
        ~Closer() { sf_close(sound); }
    } closer{sound};

    // Checks the library's own reading of the header against the tag, and limits channels to the
    // one or two that Mixer::createVoice accepts.
    if ((info.format & SF_FORMAT_SUBMASK) != subtype || info.channels < 1 || info.channels > 2) {
        throw CompressedWaveError("the wave format does not describe its data");
    }

    DecodedPcm result;
    result.format = {info.channels, info.samplerate, 16};
    std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(sound, block.data(), 4096);
        if (frames <= 0) {
            break;
        }
        const auto samples =
            static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
        for (std::size_t i = 0; i < samples; ++i) {
            // Going through unsigned makes the byte order independent of the machine: -2 becomes
            // 0xFFFE, stored as FE FF.
            const auto value = static_cast<std::uint16_t>(block[i]);
            result.bytes.push_back(static_cast<std::uint8_t>(value));
            result.bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        }
    }
    // The loop ends alike at the end of data and on an error; only this check tells a complete
    // result from a broken one.
    if (sf_error(sound) != SF_ERR_NO_ERROR) {
        throw CompressedWaveError(std::string("cannot decode the wave data: ") +
                                  sf_strerror(sound));
    }
    return result;
}

} // namespace platform::audio
