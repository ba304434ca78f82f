#pragma once

#include "vcl/core/SystemTypes.h"

// Chip IDs and chip indexes. A chip ID names a tile of the map's tile set and, for water and
// autotiles, the shape it is drawn in; the chip index numbers the tile set's lower chips
// (0..2 water, 3..5 animated tiles, 6..17 autotiles, 18..161 ordinary lower tiles), as the
// tile set record's and the tile set picture's per-chip tables are indexed.

/**
 * The chip index of a chip ID: -1 for a negative ID; ID div 1000 below 3000;
 * (ID - 3000) div 50 + 3 below 4000; (ID - 4000) div 50 + 6 below 5000; ID - 4982 from 5000 on.
 */
Integer ChipIdToIndex(Integer ID);
/**
 * The base chip ID of a chip index: index * 1000 for 0..2, index * 50 + 2850 for 3..5,
 * index * 50 + 3700 for 6..17 and index + 4982 from 18 on (a negative index as 0..2).
 */
Integer IndexToChipId(Integer Index);
