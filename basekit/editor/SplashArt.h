#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/** The splash picture, 512 x 256: a valley at dusk with the heroes, and the product's name. */
IndexedImage paintSplash();
/** The about box's 32 x 32 icon: the emblem of a shuttle over a shield. */
IndexedImage paintAboutIcon();
/** A neutral head-and-shoulders silhouette on a light ground, 48 x 48, paletted. */
IndexedImage paintFacePlaceholder();

} // namespace basekit
