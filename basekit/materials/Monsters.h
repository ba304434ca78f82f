#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/** Enemy battle graphics on a transparent background, facing right towards the party. */
IndexedImage paintSlimeMonster();
IndexedImage paintBatMonster();
IndexedImage paintGoblinMonster();
IndexedImage paintWolfMonster();
IndexedImage paintSkeletonMonster();
IndexedImage paintDragonMonster();

} // namespace basekit
