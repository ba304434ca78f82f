/*
 * Produces repeatable pseudo-random values for textures and drawings. The noise is stateless: it
 * hashes the corners of a grid, blends between them and can add up finer layers. Random instead
 * carries a state that each draw advances, so its results depend on the order of calls.
 */
#include "basekit/art/Noise.h"

#include <cmath>

namespace basekit {

uint32_t hash32(int x, int y, uint32_t seed) {
    uint32_t h = seed ^ 0x27D4EB2Du;
    h ^= uint32_t(x) * 0x85EBCA6Bu;
    // The rotation between mixing in x and y keeps swapped coordinates from simply giving the same
    // hash. All the arithmetic is unsigned, so overflow wraps in a defined way.
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE35u;
    h *= 0x165667B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    return h;
}

double hash01(int x, int y, uint32_t seed) {
    return hash32(x, y, seed) / 4294967296.0;
}

namespace {

int wrap(int value, int period) {
    if (period <= 0) {
        return value;
    }
    // The remainder of a negative number is negative or zero in C++, so -1 with period 4 has to be
    // lifted to 3.
    value %= period;
    return value < 0 ? value + period : value;
}

double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double valueNoise(double x, double y, double cell, uint32_t seed, int periodX, int periodY) {
    const double fx = x / cell;
    const double fy = y / cell;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    const double tx = smooth(fx - ix);
    const double ty = smooth(fy - iy);
    const auto corner = [&](int cx, int cy) {
        return hash01(wrap(cx, periodX), wrap(cy, periodY), seed);
    };
    const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
    const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, double cell, int octaves, uint32_t seed, int periodX,
                    int periodY) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave gets its own seed, so the layers do not repeat one pattern at different
        // sizes.
        sum += valueNoise(x, y, cell, seed + uint32_t(octave) * 7919u, periodX, periodY) * weight;
        total += weight;
        weight /= 2;
        cell /= 2;
        // Periods double as the cell halves, so every octave tiles at the same distance: 4 cells
        // of 16 pixels, then 8 of 8, are both 64. A period of 0 stays 0.
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; octaves must be at least 1.
    return sum / total;
}

double bayer4(int x, int y) {
    static constexpr int matrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (matrix[y & 3][x & 3] + 0.5) / 16.0;
}

// The fraction decides how many pixels of each 4 x 4 block round up: level 4.3 gives 5 on five of
// the sixteen pixels and 4 on the rest.
int dithered(double level, int x, int y) {
    const double base = std::floor(level);
    return int(base) + (level - base > bayer4(x, y) ? 1 : 0);
}

uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

int Random::range(int lo, int hi) {
    // Returns without drawing a number, so an empty or single-value range does not advance the
    // sequence.
    if (hi <= lo) {
        return lo;
    }
    return lo + int(next() % uint32_t(hi - lo + 1));
}

double Random::unit() {
    return next() / 4294967296.0;
}

} // namespace basekit
