#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

#include <cstdint>

namespace basekit {

/** Built surfaces of the lower layer, each one opaque 16 x 16 cell at (X, Y). */
namespace structure {

enum class WallMaterial { Plaster, Timber, StoneBricks, RedBricks, DungeonBricks, Logs };

/** A wall seen from the front; Row 0 is its top course, 1 the middle, 2 the foot. */
void wall(IndexedImage& image, int x, int y, WallMaterial material, int row, uint32_t seed);
/** The dark top of a wall seen from above, with a lit rim on the sides Edges names
 *  (bit 1 top, 2 right, 4 bottom, 8 left). */
void wallTop(IndexedImage& image, int x, int y, int edges);
/** Roof shingles of Ramp; Row 0 ridge, 1 middle, 2 eaves; Col 0 left end, 1 middle, 2 right. */
void roof(IndexedImage& image, int x, int y, Ramp ramp, int row, int col);
/**
 * A rock cliff face; Row 0 the lip with the ground Above hanging over it, 1 the face, 2 the
 * foot; Col 0 the left end, 1 the middle, 2 the right end.
 */
void cliff(IndexedImage& image, int x, int y, Ramp ramp, int row, int col, uint32_t seed,
           uint8_t (*above)(int, int, uint32_t));
void stairs(IndexedImage& image, int x, int y, Ramp ramp);
/** A wooden bridge deck; Vertical runs up and down. */
void bridge(IndexedImage& image, int x, int y, bool vertical);
/** Any texture of TileTextures.h as a tile. */
void fillTexture(IndexedImage& image, int x, int y, uint8_t (*texture)(int, int, uint32_t),
                 uint32_t seed);
/** A rug: a carpet field of Base with a border of Trim on the sides Edges names. */
void rug(IndexedImage& image, int x, int y, uint8_t base, uint8_t trim, int edges);
/** Checkered floor tiles of two colours, 8 pixels each. */
void checkerFloor(IndexedImage& image, int x, int y, uint8_t a, uint8_t b);
/** Farmland with a row of young plants (Ripe: golden grain). */
void crops(IndexedImage& image, int x, int y, bool ripe);
/** A hole going down (Down) or a stair going up through the floor. */
void stairwell(IndexedImage& image, int x, int y, bool down);

} // namespace structure

} // namespace basekit
