#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

#include <cstdint>

namespace basekit {

/**
 * Things standing on the map (the upper layer of a tile set): each draws with a transparent
 * background at (X, Y), one 16 x 16 cell unless its name says taller (16 x 32) or wide.
 */
namespace object {

void tree(IndexedImage& image, int x, int y, Ramp leaves, uint32_t seed); // 16 x 32
void pineTree(IndexedImage& image, int x, int y, uint32_t seed);          // 16 x 32
void palmTree(IndexedImage& image, int x, int y);                         // 16 x 32
void deadTree(IndexedImage& image, int x, int y);                         // 16 x 32
void bush(IndexedImage& image, int x, int y, Ramp leaves, uint32_t seed);
void berryBush(IndexedImage& image, int x, int y, uint32_t seed);
void rock(IndexedImage& image, int x, int y, Ramp ramp, uint32_t seed);
void pebbles(IndexedImage& image, int x, int y, uint32_t seed);
void flowerPatch(IndexedImage& image, int x, int y, Ramp petals, uint32_t seed);
void grassTuft(IndexedImage& image, int x, int y, uint32_t seed);
void stump(IndexedImage& image, int x, int y);
void log(IndexedImage& image, int x, int y);
void mushrooms(IndexedImage& image, int x, int y, Ramp caps);
void signpost(IndexedImage& image, int x, int y);
/** A wooden fence; Left/Right/Up/Down say where it continues. */
void fence(IndexedImage& image, int x, int y, bool left, bool right, bool up, bool down);
void stoneWallLow(IndexedImage& image, int x, int y, bool left, bool right);
void barrel(IndexedImage& image, int x, int y);
void crate(IndexedImage& image, int x, int y);
void sack(IndexedImage& image, int x, int y);
void pot(IndexedImage& image, int x, int y, Ramp ramp);
void bucket(IndexedImage& image, int x, int y);
void well(IndexedImage& image, int x, int y);     // 32 x 32
void lampPost(IndexedImage& image, int x, int y); // 16 x 32
void table(IndexedImage& image, int x, int y, bool left, bool right);
void chair(IndexedImage& image, int x, int y, int facing); // 0 up, 1 right, 2 down, 3 left
void stool(IndexedImage& image, int x, int y);
void bed(IndexedImage& image, int x, int y, Ramp blanket);        // 16 x 32
void bookshelf(IndexedImage& image, int x, int y, uint32_t seed); // 16 x 32
void cupboard(IndexedImage& image, int x, int y);                 // 16 x 32
void pottedPlant(IndexedImage& image, int x, int y);
void window(IndexedImage& image, int x, int y, bool lit);
void door(IndexedImage& image, int x, int y, Ramp ramp); // 16 x 32
void chest(IndexedImage& image, int x, int y, Ramp trim, bool open);
void gravestone(IndexedImage& image, int x, int y, bool cross);
void statue(IndexedImage& image, int x, int y);   // 16 x 32
void fountain(IndexedImage& image, int x, int y); // 32 x 32
void clock(IndexedImage& image, int x, int y);    // 16 x 32
void counter(IndexedImage& image, int x, int y, bool left, bool right);
void fireplace(IndexedImage& image, int x, int y); // 32 x 32
void torch(IndexedImage& image, int x, int y);
void pillar(IndexedImage& image, int x, int y, Ramp ramp); // 16 x 32
void stalagmite(IndexedImage& image, int x, int y, uint32_t seed);
void crystal(IndexedImage& image, int x, int y, Ramp ramp);
void skull(IndexedImage& image, int x, int y);
void bonePile(IndexedImage& image, int x, int y);
void cobweb(IndexedImage& image, int x, int y, bool right);
void chains(IndexedImage& image, int x, int y);
void brazier(IndexedImage& image, int x, int y);
void ironBars(IndexedImage& image, int x, int y);
void coffin(IndexedImage& image, int x, int y); // 16 x 32
void altar(IndexedImage& image, int x, int y);  // 32 x 16
void lever(IndexedImage& image, int x, int y);
void shadowOverlay(IndexedImage& image, int x, int y, int side); // 0 top, 1 left

} // namespace object

} // namespace basekit
