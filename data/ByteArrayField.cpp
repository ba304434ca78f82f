/*
 * Keeps a count and a heap block usable together even when they disagree. Reads, writes and
 * trimming go by the length both can back, and resizing makes the two agree again.
 */
#include "data/ByteArrayField.h"

#include <algorithm>

Integer byteArrayLength(Integer Count, const THeapBlock& Block) {
    // A count of 5 over a block of 3 bytes gives 3, and a count of -2 gives 0.
    return static_cast<Integer>(std::clamp<Int64>(Count, 0, static_cast<Int64>(Block.size())));
}

Byte byteArrayEntry(Integer Count, const THeapBlock& Block, Integer Index, Byte Outside) {
    if (Index < 0 || Index >= byteArrayLength(Count, Block)) {
        return Outside;
    }
    return Block[static_cast<size_t>(Index)];
}

void setByteArrayEntry(Integer Count, THeapBlock& Block, Integer Index, Byte Value) {
    if (Index >= 0 && Index < byteArrayLength(Count, Block)) {
        Block[static_cast<size_t>(Index)] = Value;
    }
}

void resizeByteArray(Integer& Count, THeapBlock& Block, Integer N, Byte Fill) {
    const Integer n = std::max<Integer>(N, 0);
    // Bytes the block held beyond the count are not entries: they take Fill as well.
    Block.resize(static_cast<size_t>(byteArrayLength(Count, Block)));
    Block.resize(static_cast<size_t>(n), Fill);
    Count = n;
}

Integer trimmedByteArrayLength(Integer Count, const THeapBlock& Block, Byte Default,
                               Integer Limit) {
    Integer length = byteArrayLength(Count, Block);
    while (length > 0 && Block[static_cast<size_t>(length - 1)] == Default) {
        --length;
    }
    // The limit can also cut entries that differ from the default.
    return Limit < 0 ? length : std::min(length, Limit);
}

void trimByteArray(Integer& Count, THeapBlock& Block, Byte Default, Integer Limit) {
    // The trimmed length never exceeds the entries held, so this only shortens and the fill value
    // is not written.
    resizeByteArray(Count, Block, trimmedByteArrayLength(Count, Block, Default, Limit), Default);
}

Integer byteArrayLimit(const TCatalog* Table) {
    return Table != nullptr ? Table->Count() : -1;
}
