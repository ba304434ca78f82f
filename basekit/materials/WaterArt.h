#pragma once

#include "basekit/art/IndexedImage.h"

#include <cstdint>
#include <functional>

namespace basekit {

/** A ground texture: the palette index of a pixel of a 16 x 16 cell (see TileTextures.h). */
using GroundTexture = std::function<uint8_t(int, int)>;

/** How a tile set's water looks. */
struct WaterStyle {
    /** The ground around water A and deep water, and around water B. */
    GroundTexture shoreA;
    GroundTexture shoreB;
    /** Water B's bank is a rocky ledge instead of a soft shore. */
    bool rockyB = false;
    /** Ramp shades of shallow and deep water (shade 4 of the ramp is the plain colour). */
    uint8_t shallow = 0;
    uint8_t deep = 0;
    uint32_t seed = 1;
};

/**
 * Paints the water area of a tile set picture (x 0..95, y 0..127 except the animated tiles):
 * water A and deep water with their three frames, water B's banks, and the deep-water corner
 * pieces.
 */
void drawWater(IndexedImage& image, const WaterStyle& style);

/** Paints one of the three animated tiles (0..2) as four frames of 16 x 16. */
void drawAnimatedTile(IndexedImage& image, int number,
                      const std::function<uint8_t(int x, int y, int frame)>& frames);

/** Animated tile pictures: frame 0..3 of a 16 x 16 cell repeating every 16 pixels. */
namespace animated {
uint8_t waterfall(int x, int y, int frame, uint8_t water);
uint8_t whirlpool(int x, int y, int frame, uint8_t water);
uint8_t shoal(int x, int y, int frame, uint8_t water);
uint8_t lavaFlow(int x, int y, int frame);
uint8_t bubblingSwamp(int x, int y, int frame);
} // namespace animated

} // namespace basekit
