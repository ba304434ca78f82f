#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/**
 * Battle animation pictures: cells of 96 x 96 (large: 128 x 128) pixels, five a row, numbered
 * row by row from 0, on a transparent background; one cell per step of the effect.
 */
IndexedImage paintSlashAnimation();
IndexedImage paintStrikeAnimation();
IndexedImage paintFireAnimation();
IndexedImage paintIceAnimation();
IndexedImage paintThunderAnimation();
IndexedImage paintHealAnimation();
/** Large cells. */
IndexedImage paintExplosionAnimation();
IndexedImage paintHolyAnimation();

} // namespace basekit
