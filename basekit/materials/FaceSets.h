#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/**
 * Face sets: 192 x 192 pictures of sixteen 48 x 48 faces, four across. The first eight are
 * the eight people of the matching character set, calm; the last eight the same people
 * smiling (heroes) or in other moods (people).
 */
IndexedImage paintHeroesFaceSet();
IndexedImage paintPeopleFaceSet();

} // namespace basekit
