/*
 * Finds the loudest sample, then builds the header and the scaled 16-bit samples in one string,
 * with two helpers that write numbers low byte first on any host.
 */
#include "basekit/sound/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace basekit {

namespace {

void put16(std::string& out, uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

void put32(std::string& out, uint32_t value) {
    put16(out, uint16_t(value & 0xFFFF));
    put16(out, uint16_t(value >> 16));
}

} // namespace

std::string waveFile(const std::vector<double>& samples, double peak) {
    double loudest = 0;
    for (double sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // Silence or an empty list gives gain 0 instead of a division by zero; a loudest of 0.5 with
    // peak 0.85 gives 1.7.
    const double gain = loudest > 0 ? peak / loudest : 0;
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::string out = "RIFF";
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's head.
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, soundRate);
    put32(out, soundRate * 2); // bytes a second
    put16(out, 2);             // block
    put16(out, 16);            // bits
    out += "data";
    put32(out, dataSize);
    for (double sample : samples) {
        const double scaled = std::clamp(sample * gain, -1.0, 1.0);
        put16(out, uint16_t(int16_t(std::lround(scaled * 32767))));
    }
    return out;
}

} // namespace basekit
