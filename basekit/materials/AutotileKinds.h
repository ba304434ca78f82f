#pragma once

#include "basekit/materials/AutotileShape.h"
#include "basekit/materials/WaterArt.h"

namespace basekit {

/** An autotile kind ready to draw: where its edge runs and how its pieces are coloured. */
struct AutotileKind {
    EdgeStyle edge;
    PiecePainter painter;
};

/**
 * A kind lying flat on the ground (grass, sand, a path): its surface, a darker line of one
 * pixel along its edge, and the ground outside.
 */
AutotileKind flatKind(GroundTexture surface, GroundTexture ground, uint32_t seed,
                      bool edgeLine = true);
/**
 * A kind that stands up from the ground (forest, hills, hedges): an outline, a lit upper-left
 * and a shaded lower-right rim, and a shadow cast on the ground below and right of it.
 */
AutotileKind raisedKind(GroundTexture surface, GroundTexture ground, uint8_t outline,
                        uint32_t seed);
/** A hole in the ground (a chasm): the ground breaks off into a lit cliff face and darkness. */
AutotileKind pitKind(GroundTexture ground, uint8_t face, uint32_t seed);

/** Surfaces of raised kinds, repeating every 16 pixels. */
namespace surface {
uint8_t forest(int x, int y, uint32_t seed);
uint8_t pineForest(int x, int y, uint32_t seed);
uint8_t hills(int x, int y, uint32_t seed);
uint8_t hedge(int x, int y, uint32_t seed);
uint8_t rockMass(int x, int y, uint32_t seed);
uint8_t crystals(int x, int y, uint32_t seed);
uint8_t bones(int x, int y, uint32_t seed);
/** Grass with flowers of Flower's ramp scattered in it. */
uint8_t flowers(int x, int y, uint32_t seed);
} // namespace surface

} // namespace basekit
