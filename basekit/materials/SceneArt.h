#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

#include <cstdint>
#include <vector>

namespace basekit {

/** Building blocks of the large pictures (title, backdrops, panoramas). */
namespace scene {

/** One colour stop of a vertical gradient: a shade of a ramp at a height (0 top, 1 bottom). */
struct Stop {
    double at;
    Ramp ramp;
    double level;
};

/**
 * A dithered vertical gradient over the box through the stops. Stops of one ramp blend by
 * shade; where the ramp changes the two colours are dithered into each other.
 */
void gradient(IndexedImage& image, int x, int y, int w, int h, const std::vector<Stop>& stops);

/**
 * A ridge of hills or mountains: filled below a noisy skyline at about Base with peaks of
 * Height, lit on slopes facing left. With Period (pixels, 0 for none) the skyline repeats.
 */
void ridge(IndexedImage& image, int base, int height, double roughness, Ramp ramp, int level,
           uint32_t seed, int period = 0);
/** Soft clouds in a band, lit from above. */
void clouds(IndexedImage& image, int top, int bottom, int count, uint32_t seed, int period = 0);
/** Stars: single pixels and a few crosses. */
void stars(IndexedImage& image, int bottom, int count, uint32_t seed);
/** A round tree-top silhouette row along the bottom of a band (a forest edge). */
void forestEdge(IndexedImage& image, int base, int height, Ramp ramp, int level, uint32_t seed,
                int period = 0);
/** A castle with towers, its base centred at (Cx, Base). */
void castle(IndexedImage& image, int cx, int base, int scale, Ramp ramp, bool lit);

} // namespace scene

} // namespace basekit
