#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

namespace basekit {

/**
 * Frames of character-set characters that are not people: each draws one 24 x 32 frame at
 * (X, Y) for a facing (0 up, 1 right, 2 down, 3 left; for objects the row is the animation
 * step) and a frame 0..2.
 */
namespace creature {

void slimeSprite(IndexedImage& image, int x, int y, int facing, int frame, Ramp body);
void batSprite(IndexedImage& image, int x, int y, int facing, int frame);
void ghostSprite(IndexedImage& image, int x, int y, int facing, int frame);
void boatSprite(IndexedImage& image, int x, int y, int facing, int frame);
void shipSprite(IndexedImage& image, int x, int y, int facing, int frame);
void airshipSprite(IndexedImage& image, int x, int y, int facing, int frame);
void horseSprite(IndexedImage& image, int x, int y, int facing, int frame);
void cartSprite(IndexedImage& image, int x, int y, int facing, int frame);
void chestSprite(IndexedImage& image, int x, int y, int step, int frame, bool golden);
void doorSprite(IndexedImage& image, int x, int y, int step, int frame, bool iron);
void crystalSprite(IndexedImage& image, int x, int y, int step, int frame);
void leverSprite(IndexedImage& image, int x, int y, int step, int frame);
void campfireSprite(IndexedImage& image, int x, int y, int step, int frame);
void sparkleSprite(IndexedImage& image, int x, int y, int step, int frame);

} // namespace creature

} // namespace basekit
