#pragma once

#include "vcl/core/Stream.h"

// The integer and string codes of every project file: unsigned variable-length integers
// (7 bits a byte, most significant group first, bit 7 set on every byte but the last) and
// strings as a VarInt byte count followed by the bytes, never converted. Reading past the
// end of the stream raises EReadError "Stream read error".

/** Reads one VarInt; a value longer than 32 bits wraps, as the files' readers do. */
Cardinal ReadVarInt(TStream* Stream);
/** Reads a VarString into S. A count beyond the bytes left raises before anything is allocated. */
void ReadVarString(TStream* Stream, String& S);
/**
 * Writes Value in the fewest 7-bit groups (a negative Integer passed as its bit pattern
 * takes five bytes). With WithCount a byte holding the number of groups comes first, so a
 * kind-0 chunk writes its size and payload in one call.
 */
void WriteVarInt(TStream* Stream, Cardinal Value, Boolean WithCount = false);
void WriteVarString(TStream* Stream, const String& S);

/** The number of bytes WriteVarInt writes for Value (without the count byte). */
int varIntLength(Cardinal Value);
/** The bytes between the stream's position and its end; 0 when the position is past it. */
Int64 bytesLeft(TStream* Stream);
/**
 * Raises the stream read error unless at least Count bytes are left: every count or size
 * taken from a file is checked so before it sizes an allocation.
 */
void requireBytesLeft(TStream* Stream, Int64 Count);
