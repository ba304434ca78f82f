#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

namespace basekit {

/**
 * Shaded shapes for sprites and objects, lit from the upper left: the plain shade Level of a
 * ramp in the middle, lighter towards the light and darker away from it.
 */
void shadedEllipse(IndexedImage& image, double cx, double cy, double rx, double ry, Ramp ramp,
                   int level, double contrast = 2.0);
/** A box seen from the front and a little from above: a lit top face Top pixels high. */
void shadedBox(IndexedImage& image, int x, int y, int w, int h, int top, Ramp ramp, int level);
/** A vertical cylinder (barrel, pillar, trunk): lit on the left, shaded on the right. */
void shadedColumn(IndexedImage& image, int x, int y, int w, int h, Ramp ramp, int level);
/** A soft shadow ellipse on the ground, dithered so the ground shows through. */
void groundShadow(IndexedImage& image, double cx, double cy, double rx, double ry, uint8_t colour);

} // namespace basekit
