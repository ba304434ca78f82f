#pragma once

#include "basekit/materials/Humanoid.h"

#include <array>

namespace basekit {

/**
 * The people of the Basekit. The same eight looks make a character set, the matching face set
 * and (for the first four heroes) the battlers, so a hero looks alike everywhere.
 */
const std::array<Look, 8>& heroLooks();
const std::array<Look, 8>& peopleLooks();
/** Humanoid monsters that walk on maps (skeleton, goblin, orc, zombie). */
const std::array<Look, 4>& monsterLooks();

} // namespace basekit
