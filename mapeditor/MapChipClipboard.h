#pragma once

#include "vcl/core/SystemTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class TVekMapLayer;

// The clipboard block of a block of map cells: W and H (unsigned 16-bit, little-endian), then
// the cells column by column (x from 0 to W - 1, within each column y from 0 to H - 1), each
// the lower chip ID then the upper chip ID, unsigned 16-bit. The format is a number no program
// registers by name, so a block under it may come from anywhere: its size is checked against
// W x H before any cell is read, and a block wider or higher than any map is refused before
// anything is made for it.

/** The private clipboard format of map cells. */
inline constexpr Word cfMapChips = 562;
/** The largest width and height of a block: no map is wider or higher. */
inline constexpr Integer MapChipBlockMaxSide = 500;

/** The bytes of a block holding Width x Height cells. */
inline constexpr size_t mapChipBlockSize(size_t Width, size_t Height) {
    return 4 + 4 * Width * Height;
}

/** The block of the two layers' cells (both of one size, at most MapChipBlockMaxSide a side). */
std::string encodeMapChipBlock(const TVekMapLayer& Lower, const TVekMapLayer& Upper);

/** A whole block: its size and the bytes of its cells. */
struct MapChipBlock {
    Integer Width = 0;
    Integer Height = 0;
    std::string_view Cells;

    Word lower(Integer X, Integer Y) const;
    Word upper(Integer X, Integer Y) const;
};

/**
 * The block's size and cells; nothing for a block shorter than its four cells a cell, or
 * wider or higher than MapChipBlockMaxSide. Bytes after the cells are ignored.
 */
std::optional<MapChipBlock> decodeMapChipBlock(std::string_view Block);
