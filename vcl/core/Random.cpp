/*
 * Pseudo-random numbers from one global seed, which each draw advances by a linear congruential
 * step, so the same RandSeed repeats the same sequence.
 */
#include "vcl/core/Random.h"

#include <chrono>

Integer RandSeed = 0;

namespace {

uint32_t nextSeed() {
    const uint32_t seed = static_cast<uint32_t>(RandSeed) * 0x08088405u + 1u;
    RandSeed = static_cast<Integer>(seed);
    return seed;
}

} // namespace

Integer Random(Integer Range) {
    // The high half scales the seed to 0..Range-1: Range 10 with seed 0x80000000 gives 5.
    const uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(Range)) * nextSeed();
    return static_cast<Integer>(static_cast<uint32_t>(product >> 32));
}

double Random() {
    return static_cast<double>(nextSeed()) / 4294967296.0;
}

void Randomize() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    RandSeed = static_cast<Integer>(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(ticks).count()));
}
