#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/**
 * Character sets: 288 x 256 pictures of eight characters (4 across, 2 down) of 72 x 128, each
 * three frames (24 x 32) for the four facings, up at the top.
 */
IndexedImage paintHeroesCharSet();
IndexedImage paintPeopleCharSet();
/** Monsters that roam maps: skeleton, goblin, orc, zombie, two slimes, a bat and a ghost. */
IndexedImage paintMonstersCharSet();
/** The small ship, the big ship and the airship, then a horse and a cart. */
IndexedImage paintVehiclesCharSet();
/**
 * Things events show, whose rows are the steps of their animation (top to bottom): chests
 * and doors opening, a save crystal, a lever, a camp fire and a sparkle.
 */
IndexedImage paintObjectsCharSet();

} // namespace basekit
