#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/**
 * Battle character sets: 144 pixels wide, one row of three 48 x 48 frames per pose, in the
 * order of a new battler animation set's poses: 0 idle, 1 right-hand attack, 2 left-hand
 * attack, 3 skill, 4 dead, 5 damaged, 6 bad status, 7 defend, 8 walk left, 9 walk right,
 * 10 victory, 11 item. The hero faces left, towards the enemies. Hero 0..3 of the heroes.
 */
IndexedImage paintBattleCharSet(int hero);

/**
 * The battle weapons: 192 pixels wide, one row of three 64 x 64 frames per weapon (sword,
 * axe, spear, staff, dagger, bow), swung as the attack poses swing: frame f fits attack pose
 * frame f drawn at (8, 8) of it.
 */
IndexedImage paintBattleWeapons();

} // namespace basekit
