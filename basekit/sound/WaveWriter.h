#pragma once

#include <string>
#include <vector>

namespace basekit {

/** Samples per second of every Basekit sound effect. */
constexpr int soundRate = 22050;

/**
 * A RIFF WAVE file of 16-bit mono PCM at soundRate from samples in -1..1 (clipped). The
 * samples are scaled so that the loudest reaches Peak (0 < Peak <= 1).
 */
std::string waveFile(const std::vector<double>& samples, double peak = 0.85);

} // namespace basekit
