#pragma once

#include <cstdint>

namespace basekit {

/** A well-mixed 32-bit hash of two coordinates and a seed; the same input, the same value. */
uint32_t hash32(int x, int y, uint32_t seed);
/** hash32 scaled to 0 <= value < 1. */
double hash01(int x, int y, uint32_t seed);

/**
 * Smooth value noise in 0..1 with features about Cell pixels apart. With a period (in cells,
 * 0 for none) the noise repeats every Period * Cell pixels, so textures made from it tile.
 */
double valueNoise(double x, double y, double cell, uint32_t seed, int periodX = 0, int periodY = 0);
/** Several octaves of valueNoise, each half the size and weight of the one before. */
double fractalNoise(double x, double y, double cell, int octaves, uint32_t seed, int periodX = 0,
                    int periodY = 0);

/** The 4 x 4 ordered-dither threshold of a pixel, 0 <= value < 1. */
double bayer4(int x, int y);
/** Level rounded by the dither pattern: a smooth value becomes whole shades without bands. */
int dithered(double level, int x, int y);

/** A small deterministic random number source (xorshift), one per drawing. */
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) { next(); }

    uint32_t next();
    /** Lo <= value <= Hi. */
    int range(int lo, int hi);
    /** 0 <= value < 1. */
    double unit();
    bool chance(double probability) { return unit() < probability; }

private:
    uint32_t state_;
};

} // namespace basekit
