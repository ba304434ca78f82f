/*
 * Packs two map layers into one byte string and reads such a string back. Encoder and readers
 * share cellOffset, so the order of the cells is fixed in one place.
 */
#include "mapeditor/MapChipClipboard.h"

#include "data/LD_Map.h"
#include "vcl/core/Endian.h"

namespace {

constexpr size_t headerSize = mapChipBlockSize(0, 0);

size_t cellOffset(Integer Height, Integer X, Integer Y) {
    // Four bytes a cell: with Height 10, cell (2, 3) starts at 4 * (2 * 10 + 3) = 92.
    return 4 * (size_t(X) * size_t(Height) + size_t(Y));
}

} // namespace

std::string encodeMapChipBlock(const TVekMapLayer& Lower, const TVekMapLayer& Upper) {
    const Integer width = Lower.Width;
    const Integer height = Lower.Height;
    std::string block(mapChipBlockSize(size_t(width), size_t(height)), '\0');
    putU16le(block.data(), uint16_t(width));
    putU16le(block.data() + 2, uint16_t(height));
    char* cells = block.data() + headerSize;
    for (Integer x = 0; x < width; ++x) {
        for (Integer y = 0; y < height; ++y) {
            char* cell = cells + cellOffset(height, x, y);
            putU16le(cell, uint16_t(Lower.GetChip(x, y)));
            putU16le(cell + 2, uint16_t(Upper.GetChip(x, y)));
        }
    }
    return block;
}

Word MapChipBlock::lower(Integer X, Integer Y) const {
    return getU16le(Cells.data() + cellOffset(Height, X, Y));
}

Word MapChipBlock::upper(Integer X, Integer Y) const {
    return getU16le(Cells.data() + cellOffset(Height, X, Y) + 2);
}

std::optional<MapChipBlock> decodeMapChipBlock(std::string_view Block) {
    if (Block.size() < headerSize) {
        return std::nullopt;
    }
    MapChipBlock block;
    block.Width = getU16le(Block.data());
    block.Height = getU16le(Block.data() + 2);
    if (block.Width > MapChipBlockMaxSide || block.Height > MapChipBlockMaxSide) {
        return std::nullopt;
    }
    const size_t cells = mapChipBlockSize(size_t(block.Width), size_t(block.Height)) - headerSize;
    // The subtraction cannot wrap, as the size was checked against headerSize above.
    if (cells > Block.size() - headerSize) {
        return std::nullopt;
    }
    // Cells is a view into the caller's bytes, not a copy, so those bytes must outlive the
    // MapChipBlock.
    block.Cells = Block.substr(headerSize, cells);
    return block;
}
