/*
 * The slow path of the per-thread block pool: the inline functions of the header come here when
 * the stack for a size is empty or full, or when the size is beyond the pool. New blocks are cut
 * from the front of a 256 KiB chunk, and freed blocks wait on the stack of their size. The stacks
 * and the chunk being cut belong to one thread; only the list of chunks is shared, and so it is
 * atomic. A block freed on another thread joins that thread's stacks.
 */
#include "data/RecordPool.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace detail {

// All zero is the valid empty state: the first request finds an empty stack and nothing to carve,
// and fetches a chunk.
thread_local constinit RecordPool recordPool{};

} // namespace detail

namespace {

using detail::FreeBlockStack;
using detail::recordGranule;
using detail::recordPool;
using detail::recordSizeClasses;

constexpr std::size_t chunkBytes = std::size_t{256} << 10;

/** Every chunk stays reachable from here for the life of the process. */
struct Chunk {
    Chunk* next;
};
std::atomic<Chunk*> chunks{nullptr};

std::byte* newChunk() {
    auto* chunk = static_cast<Chunk*>(::operator new(chunkBytes));
    chunk->next = chunks.load(std::memory_order_relaxed);
    // A failed exchange stores the current head in chunk->next, so the loop needs no body.
    while (!chunks.compare_exchange_weak(chunk->next, chunk, std::memory_order_release,
                                         std::memory_order_relaxed)) {
    }
    // The link takes a whole granule, so that blocks stay at multiples of 16 from the chunk's
    // start.
    return reinterpret_cast<std::byte*>(chunk) + recordGranule;
}

/** Pushes a free block; false when the stack cannot grow (the block then stays unused). */
bool pushFree(FreeBlockStack& stack, void* block) noexcept {
    if (stack.count == stack.capacity) {
        const std::size_t capacity = stack.capacity == 0 ? 256 : stack.capacity * 2;
        // Must not throw, as releasing is noexcept; on failure the old stack is still intact.
        auto* slots = static_cast<void**>(::operator new(capacity * sizeof(void*), std::nothrow));
        if (slots == nullptr) {
            return false;
        }
        std::copy(stack.slots, stack.slots + stack.count, slots);
        ::operator delete(stack.slots);
        stack.slots = slots;
        stack.capacity = capacity;
    }
    stack.slots[stack.count++] = block;
    return true;
}

} // namespace

void* detail::allocateRecordMemorySlow(std::size_t Size) {
    const std::size_t index = recordSizeClass(Size);
    if (QUESTLOOM_RECORD_POOL == 0 || index >= recordSizeClasses) {
        return ::operator new(Size == 0 ? 1 : Size);
    }
    // The stack of this size is empty: a new block from the chunk being carved.
    const std::size_t blockBytes = (index + 1) * recordGranule;
    if (recordPool.carveLeft < blockBytes) {
        // The rest of the old chunk goes to the stacks of the sizes it still holds.
        while (recordPool.carveLeft >= recordGranule) {
            // With 48 bytes left this gives 3 - 1 = 2, the stack of 48-byte blocks. carveLeft is a
            // multiple of 16, so the loop ends at exactly 0.
            const std::size_t rest =
                std::min(recordPool.carveLeft / recordGranule, recordSizeClasses) - 1;
            pushFree(recordPool.stacks[rest], recordPool.carve);
            recordPool.carve += (rest + 1) * recordGranule;
            recordPool.carveLeft -= (rest + 1) * recordGranule;
        }
        recordPool.carve = newChunk();
        recordPool.carveLeft = chunkBytes - recordGranule;
    }
    void* memory = recordPool.carve;
    recordPool.carve += blockBytes;
    recordPool.carveLeft -= blockBytes;
    return memory;
}

void detail::releaseRecordMemorySlow(void* Memory, std::size_t Size) noexcept {
    if (Memory == nullptr) {
        return;
    }
    // Blocks carry no size of their own, so Size must fall in the class it was allocated with.
    const std::size_t index = recordSizeClass(Size);
    if (QUESTLOOM_RECORD_POOL == 0 || index >= recordSizeClasses) {
        ::operator delete(Memory);
        return;
    }
    pushFree(recordPool.stacks[index], Memory);
}

// Data must not point into this object's own block, which may be released before the copy.
void TPooledBytes::assign(const void* Data, std::size_t Size) {
    if (Size > capacity_) {
        release();
        data_ = static_cast<unsigned char*>(allocateRecordMemory(Size));
        capacity_ = Size;
    }
    if (Size != 0) {
        std::memcpy(data_, Data, Size);
    }
    size_ = Size;
}

void TPooledBytes::release() noexcept {
    if (data_ != nullptr) {
        // The capacity, not the size, names the block's class: 10 bytes kept in a block of 100
        // belong to class 6, not 0.
        releaseRecordMemory(data_, capacity_);
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}
