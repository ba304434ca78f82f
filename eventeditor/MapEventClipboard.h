#pragma once

#include "vcl/core/SystemTypes.h"

#include <cstddef>
#include <optional>
#include <string_view>

// The clipboard block of one map event or start position: a 32-bit little-endian byte count
// N, then N bytes of the stream. The format is a number no program registers by name, so a
// block under it may come from anywhere: its count is checked against the block before any
// byte of the stream is read.

/** The private clipboard format of one map event or start position. */
inline constexpr Word cfMapEvent = 563;

/** The size of the block that holds a stream of Size bytes. */
inline constexpr size_t mapEventBlockSize(size_t Size) {
    return 4 + Size;
}
/** Writes the count and the stream into a block of mapEventBlockSize bytes at At. */
void writeMapEventBlock(void* At, std::string_view Stream);

/**
 * The stream a block holds; nothing for a block shorter than its count, or whose count is
 * negative or runs past the block's end. Bytes after the stream are ignored.
 */
std::optional<std::string_view> mapEventBlockStream(std::string_view Block);
