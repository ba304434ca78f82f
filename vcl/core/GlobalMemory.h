#pragma once

#include "vcl/core/SystemTypes.h"

#include <cstddef>

// Global memory blocks, as the clipboard carries them: a block of bytes reached through a
// handle, locked to get its address. Blocks given to the clipboard belong to it.

struct TGlobalBlock;
using HGLOBAL = TGlobalBlock*;

enum : Cardinal { GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040 };

/** A new zero-filled block of Size bytes; caller owns it (GlobalFree). Null for a size that
 *  cannot be had. */
HGLOBAL GlobalAlloc(Cardinal Flags, size_t Size);
/** The block's bytes (null for a null handle); valid until the block is freed. */
void* GlobalLock(HGLOBAL Block);
bool GlobalUnlock(HGLOBAL Block);
size_t GlobalSize(HGLOBAL Block);
/** Frees the block; answers null. */
HGLOBAL GlobalFree(HGLOBAL Block);
