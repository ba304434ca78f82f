/*
 * Backs each handle with a heap object holding a byte vector, so a block's size stays with its
 * bytes and locking only hands out an address; the flags are ignored and no lock count is kept.
 */
#include "vcl/core/GlobalMemory.h"

#include <new>
#include <vector>

struct TGlobalBlock {
    std::vector<Byte> bytes;
};

HGLOBAL GlobalAlloc(Cardinal, size_t Size) {
    auto* block = new (std::nothrow) TGlobalBlock;
    if (block == nullptr) {
        return nullptr;
    }
    try {
        block->bytes.assign(Size, 0);
    } catch (const std::bad_alloc&) {
        delete block;
        return nullptr;
    }
    return block;
}

void* GlobalLock(HGLOBAL Block) {
    if (Block == nullptr) {
        return nullptr;
    }
    // A block of no bytes still has an address, as a locked empty block has.
    return Block->bytes.empty() ? static_cast<void*>(Block) : Block->bytes.data();
}

bool GlobalUnlock(HGLOBAL Block) {
    return Block != nullptr;
}

size_t GlobalSize(HGLOBAL Block) {
    return Block != nullptr ? Block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL Block) {
    // Deleting null does nothing, so a null handle needs no check.
    delete Block;
    return nullptr;
}
