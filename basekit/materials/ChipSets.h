#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/**
 * The Basekit's tile sets, each a 480 x 256 picture in the layout of ChipSetLayout.h. Upper
 * tile 0 is empty in both, as new maps fill their upper layer with it.
 */
/** Fields, forests, coasts and villages with their houses and furniture. */
IndexedImage paintFieldChipSet();
/** Caves and dungeons. */
IndexedImage paintDungeonChipSet();

} // namespace basekit
