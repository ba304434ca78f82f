#pragma once

#include <cstdint>

namespace basekit {

/**
 * Ground and surface textures of tiles. Each gives the palette index of a pixel and repeats
 * every 16 pixels both ways, so a tile of it joins itself without a seam; Seed picks one of
 * its variants.
 */
namespace texture {

uint8_t grass(int x, int y, uint32_t seed);
uint8_t darkGrass(int x, int y, uint32_t seed);
uint8_t dirt(int x, int y, uint32_t seed);
uint8_t sand(int x, int y, uint32_t seed);
uint8_t snow(int x, int y, uint32_t seed);
uint8_t marsh(int x, int y, uint32_t seed);
uint8_t gravel(int x, int y, uint32_t seed);
/** Tilled soil in furrows running left to right. */
uint8_t farmland(int x, int y, uint32_t seed);
/** Rounded cobbles. */
uint8_t cobbles(int x, int y, uint32_t seed);
/** Square stone slabs, 8 pixels, joints in Joint. */
uint8_t flagstones(int x, int y, uint32_t seed);
/** Planks along x (Vertical: along y). */
uint8_t planks(int x, int y, uint32_t seed, bool vertical);
/** Rough cave floor. */
uint8_t caveFloor(int x, int y, uint32_t seed);
/** Lava with a crust of cooler cracks. */
uint8_t lava(int x, int y, uint32_t seed);
/** Brick courses of 8 x 4 pixels in the ramp of Base (shade 4 = brick face). */
uint8_t bricks(int x, int y, uint32_t seed, uint8_t face, uint8_t mortar);
/** Carpet of one colour with a small woven pattern. */
uint8_t carpet(int x, int y, uint32_t seed, uint8_t base);

} // namespace texture

} // namespace basekit
