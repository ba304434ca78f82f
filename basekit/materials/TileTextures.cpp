/*
 * Computes tile surfaces one pixel at a time: a function takes a coordinate and returns a palette
 * index. Coordinates are wrapped to 0..15 before they reach noise or hash, which makes those
 * patterns repeat. For natural ground, smooth noise is dithered to a whole level, a hash test
 * often overrides single pixels, and shade turns the level into an index. Laid surfaces instead
 * divide the cell into stones, boards or bricks. Offsets added to seed keep the separate draws of
 * one texture apart.
 */
#include "basekit/materials/TileTextures.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"

#include <cmath>

namespace basekit::texture {

namespace {

// The mask also brings negative values into 0..15, turning -1 into 15, where v % 16 would keep the
// sign.
int w16(int v) {
    return v & 15;
}

/** Noise that repeats every 16 pixels, with features Cell pixels apart (Cell divides 16). */
double tiled(int x, int y, int cell, uint32_t seed) {
    return valueNoise(w16(x), w16(y), cell, seed, 16 / cell, 16 / cell);
}

double tiledFractal(int x, int y, uint32_t seed) {
    // The weights 2, 1 and 0.5 add up to 3.5, so the division yields a weighted mean: 0.8, 0.4 and
    // 0.2 give 2.1 / 3.5 = 0.6.
    return (tiled(x, y, 8, seed) * 2 + tiled(x, y, 4, seed + 11) +
            tiled(x, y, 2, seed + 23) * 0.5) /
           3.5;
}

double h(int x, int y, uint32_t seed) {
    return hash01(w16(x), w16(y), seed);
}

/** Turf of a ramp: mottled shades around Base with short blades (a dark foot with a light
 *  tip above it) on a share Blades of the pixels. */
uint8_t turf(int x, int y, uint32_t seed, Ramp ramp, double base, double spread, double blades,
             int foot, int tip) {
    const double n = tiledFractal(x, y, seed);
    int level = dithered(base + n * spread, x, y);
    // A foot is found by the pixel's own hash; a tip asks for the pixel below with the same seed,
    // so it lands right above a foot. Because h wraps, a foot in row 0 has its tip in row 15.
    // Where both tests hold, the foot wins.
    if (h(x, y, seed + 1) < blades) {
        level = foot;
    } else if (h(x, y + 1, seed + 1) < blades) {
        level = tip;
    }
    return shade(ramp, level);
}

} // namespace

uint8_t grass(int x, int y, uint32_t seed) {
    return turf(x, y, seed, Ramp::Grass, 3.2, 1.6, 0.07, 3, 6);
}

uint8_t darkGrass(int x, int y, uint32_t seed) {
    return turf(x, y, seed, Ramp::Leaf, 2.1, 1.5, 0.12, 1, 4);
}

uint8_t dirt(int x, int y, uint32_t seed) {
    const double n = tiledFractal(x, y, seed);
    int level = dithered(3.3 + n * 1.3, x, y);
    const double pebble = h(x, y, seed + 5);
    if (pebble < 0.03) {
        return shade(Ramp::Stone, 5);
    }
    if (pebble < 0.06) {
        level = 2;
    }
    return shade(Ramp::Soil, level + 1);
}

uint8_t sand(int x, int y, uint32_t seed) {
    const double n = tiledFractal(x, y, seed);
    // Gentle ripples across the sand.
    const double ripple = std::sin((w16(x) + w16(y) * 2) * 3.14159265 / 8.0) * 0.35;
    // The ripple's phase x + 2y repeats after 16 pixels across and 8 down, so the waves close at
    // the tile border.
    int level = dithered(3.6 + n * 1.2 + ripple, x, y);
    if (h(x, y, seed + 3) < 0.04) {
        level = 6;
    }
    return shade(Ramp::Sand, level);
}

uint8_t snow(int x, int y, uint32_t seed) {
    const double n = tiledFractal(x, y, seed);
    int level = dithered(4.6 + n * 1.4, x, y);
    if (h(x, y, seed + 7) < 0.05) {
        level = 7;
    }
    return level >= 7 ? white : shade(Ramp::Ice, level);
}

uint8_t marsh(int x, int y, uint32_t seed) {
    // Boggy ground with two still pools and reeds, placed the same in every cell.
    const int cx = w16(x);
    const int cy = w16(y);
    struct Pool {
        double x, y, rx, ry;
    };
    // Centres and radii are in pixels. Both ellipses lie inside the cell, which matters because
    // the distance below does not wrap: a pool crossing the border would be cut off there.
    constexpr Pool pools[2] = {{4.5, 5, 3.5, 2.2}, {11.5, 12, 3.8, 2.4}};
    for (const Pool& pool : pools) {
        const double nx = (cx + 0.5 - pool.x) / pool.rx;
        const double ny = (cy + 0.5 - pool.y) / pool.ry;
        const double d = nx * nx + ny * ny;
        if (d <= 1.0) {
            return shade(Ramp::Teal, ny < -0.4 ? 1 : (nx < -0.2 && ny < 0.2 ? 4 : 2));
        }
        if (d <= 1.6 && ny > 0) {
            return shade(Ramp::Moss, 1);
        }
    }
    const double n = tiledFractal(x, y, seed);
    int level = dithered(2.6 + n * 1.6, x, y);
    if (h(x, y, seed + 2) < 0.08) {
        level = 5;
    } else if (h(x, y + 1, seed + 2) < 0.08) {
        level = 1;
    }
    return shade(Ramp::Moss, level);
}

uint8_t gravel(int x, int y, uint32_t seed) {
    const double n = h(x, y, seed);
    const double m = tiled(x, y, 4, seed + 9);
    int level = dithered(3.0 + m * 1.5, x, y);
    if (n < 0.25) {
        level += 1;
    } else if (n > 0.85) {
        level -= 1;
    }
    return shade(Ramp::Stone, level);
}

uint8_t farmland(int x, int y, uint32_t seed) {
    const int row = w16(y) % 4;
    const double n = tiled(x, y, 4, seed);
    if (row == 0) {
        return shade(Ramp::Soil, 2);
    }
    if (row == 1) {
        return shade(Ramp::Soil, dithered(4.4 + n, x, y));
    }
    return shade(Ramp::Soil, dithered(3.2 + n, x, y));
}

uint8_t cobbles(int x, int y, uint32_t seed) {
    // Stones on a staggered 8 x 8 grid, each a rounded blob with its own shade.
    const int row = w16(y) / 8;
    const int shift = (row % 2) * 4;
    // Wrapping after the shift keeps a stone whole across the border: in the lower row, x 12 to 15
    // and x 0 to 3 both give col 0 and so the same tone.
    const int sx = w16(x + shift);
    const int col = sx / 8;
    const int lx = sx % 8;
    const int ly = w16(y) % 8;
    const double dx = lx - 3.5;
    const double dy = ly - 3.5;
    const double d = dx * dx * 0.9 + dy * dy;
    if (d > 13.5) {
        return shade(Ramp::Sand, 3);
    }
    const int tone = int(hash01(col, row, seed) * 3);
    int level = 4 + tone / 2;
    if (dx + dy < -2.5) {
        level += 2;
    } else if (dx + dy > 3) {
        level -= 1;
    }
    return shade(Ramp::Stone, level);
}

uint8_t flagstones(int x, int y, uint32_t seed) {
    const int lx = w16(x) % 8;
    const int ly = w16(y) % 8;
    if (lx == 7 || ly == 7) {
        return shade(Ramp::Stone, 2);
    }
    const int slab = int(hash01(w16(x) / 8, w16(y) / 8, seed) * 3);
    int level = 3 + slab / 2;
    if (lx == 0 || ly == 0) {
        level += 1;
    }
    if (h(x, y, seed + 4) < 0.05) {
        level -= 1;
    }
    return shade(Ramp::Stone, level);
}

uint8_t planks(int x, int y, uint32_t seed, bool vertical) {
    const int along = vertical ? w16(y) : w16(x);
    const int across = vertical ? w16(x) : w16(y);
    const int board = across / 4;
    const int inBoard = across % 4;
    if (inBoard == 3) {
        return shade(Ramp::Wood, 1);
    }
    // Boards end at staggered places.
    const int joint = (board * 7 + int(seed % 5)) % 16;
    // With seed 0 the joints of boards 0 to 3 fall at 0, 7, 14 and 5. The gap between boards has
    // already returned, so a joint does not cross it.
    if (along == joint) {
        return shade(Ramp::Wood, 2);
    }
    int level = 4;
    if (inBoard == 0) {
        level = 5;
    }
    const double grain = hash01(along / 3, board, seed);
    if (grain < 0.2) {
        level -= 1;
    }
    return shade(Ramp::Wood, level);
}

uint8_t caveFloor(int x, int y, uint32_t seed) {
    const double n = tiledFractal(x, y, seed);
    int level = dithered(2.2 + n * 1.8, x, y);
    const double crack = tiled(x, y, 4, seed + 31);
    // Values close to 0.5 form thin contour lines of the noise, which read as winding cracks.
    if (std::fabs(crack - 0.5) < 0.03) {
        level = 1;
    } else if (h(x, y, seed + 2) < 0.04) {
        level = 5;
    }
    return shade(Ramp::Soil, level);
}

uint8_t lava(int x, int y, uint32_t seed) {
    const double n = tiledFractal(x, y, seed);
    if (n < 0.36) {
        return shade(Ramp::Brick, dithered(1 + n * 4, x, y));
    }
    // Subtracting the threshold starts the glow at 3 and raises it by 8 per unit of n: 0.61 gives
    // 5.
    return shade(Ramp::Lava, dithered(3 + (n - 0.36) * 8, x, y));
}

uint8_t bricks(int x, int y, uint32_t seed, uint8_t face, uint8_t mortar) {
    const int course = w16(y) / 4;
    const int ly = w16(y) % 4;
    const int sx = w16(x + (course % 2) * 4);
    const int lx = sx % 8;
    if (ly == 3 || lx == 7) {
        return mortar;
    }
    uint8_t colour = face;
    // The key is the brick, not the pixel, so a brick has one tone; since sx is wrapped, a brick
    // split by the border has it on both halves.
    const double tone = hash01(sx / 8, course, seed);
    if (tone < 0.25) {
        colour = shifted(face, -1);
    } else if (tone > 0.8) {
        colour = shifted(face, 1);
    }
    if (ly == 0) {
        colour = shifted(colour, 1);
    }
    return colour;
}

uint8_t carpet(int x, int y, uint32_t seed, uint8_t base) {
    const int lx = w16(x) % 4;
    const int ly = w16(y) % 4;
    // Tested before the flecks, so that they do not break the 4-pixel weave.
    if ((lx == 1 && ly == 1) || (lx == 3 && ly == 3)) {
        return shifted(base, 1);
    }
    if (h(x, y, seed) < 0.05) {
        return shifted(base, -1);
    }
    return base;
}

} // namespace basekit::texture
