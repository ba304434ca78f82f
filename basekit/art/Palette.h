#pragma once

#include <array>
#include <cstdint>

namespace basekit {

/** One colour of the palette. */
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

/**
 * The colour families of the one palette every Basekit picture shares. Each ramp holds eight
 * shades from dark (0) to light (7); shade 4 is the family's plain colour. Darker shades lean
 * towards blue and lighter ones towards yellow, so shading reads as light and not as grey.
 */
enum class Ramp : uint8_t {
    Skin,
    Hair,
    Wood,
    Sand,
    Red,
    Orange,
    Gold,
    Grass,
    Leaf,
    Teal,
    Water,
    Sky,
    Blue,
    Purple,
    Pink,
    Stone,
    Brick,
    Soil,
    Ice,
    Moss,
    Plum,
    Lava,
    Mint,
    Navy,
};
constexpr int rampCount = 24;
constexpr int shadesPerRamp = 8;
/** Greys from black (0) to white (15). */
constexpr int grayCount = 16;

/** Palette index 0: the transparent colour of every sheet (never drawn as a colour). */
constexpr uint8_t keyIndex = 0;
constexpr uint8_t firstGrayIndex = 1;
constexpr uint8_t firstRampIndex = firstGrayIndex + grayCount;
/** Indexes from here to 255 are unused (black). */
constexpr int usedPaletteEntries = firstRampIndex + rampCount * shadesPerRamp;

/** The index of a shade; shades outside 0..7 are clamped. */
constexpr uint8_t shade(Ramp ramp, int level) {
    level = level < 0 ? 0 : (level >= shadesPerRamp ? shadesPerRamp - 1 : level);
    return uint8_t(firstRampIndex + int(ramp) * shadesPerRamp + level);
}
/** The index of a grey; levels outside 0..15 are clamped. */
constexpr uint8_t gray(int level) {
    level = level < 0 ? 0 : (level >= grayCount ? grayCount - 1 : level);
    return uint8_t(firstGrayIndex + level);
}
constexpr uint8_t black = gray(0);
constexpr uint8_t white = gray(15);

/** Whether an index is a shade of a ramp, and which ramp and level it is. */
bool rampOf(uint8_t index, Ramp& ramp, int& level);
/** The index one shade lighter (positive steps) or darker; greys move along the greys. */
uint8_t shifted(uint8_t index, int steps);

/** The 256 colours; entry 0 is the muted slate the pickers show behind transparent pixels. */
const std::array<Rgb, 256>& basekitPalette();

} // namespace basekit
