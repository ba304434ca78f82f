#pragma once

#include "data/Catalog.h"

// Arrays of one byte per entry kept as a count field and a heap block under two chunks
// (the state and attribute ranks of heroes, classes and enemies, the terrain flags of
// troops). The two come from separate chunks, so a damaged file can set them apart: an
// entry is in the array only when its index is below both the count and the block's length.

/** The number of entries really held: min(Count, block length), never below 0. */
Integer byteArrayLength(Integer Count, const THeapBlock& Block);

/** The entry at the 0-based Index, or Outside when the array does not hold it. */
Byte byteArrayEntry(Integer Count, const THeapBlock& Block, Integer Index, Byte Outside);

/** Stores the entry at the 0-based Index; ignored when the array does not hold it. */
void setByteArrayEntry(Integer Count, THeapBlock& Block, Integer Index, Byte Value);

/**
 * Count := N (0 when negative) and the block cut or grown to N bytes; entries beyond the
 * ones held before take Fill.
 */
void resizeByteArray(Integer& Count, THeapBlock& Block, Integer N, Byte Fill);

/**
 * The length the array is cut to before saving: 1 + the index of the last entry held that
 * differs from Default, but at most Limit (the number of states or attributes that exist).
 * A negative Limit sets no bound.
 */
Integer trimmedByteArrayLength(Integer Count, const THeapBlock& Block, Byte Default, Integer Limit);

/** Cuts the array to trimmedByteArrayLength; count and block agree afterwards. */
void trimByteArray(Integer& Count, THeapBlock& Block, Byte Default, Integer Limit);

/**
 * The Limit for the arrays keyed by Table's items (states, attributes): its count, or no
 * bound (-1) while the table does not exist.
 */
Integer byteArrayLimit(const TCatalog* Table);
