#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// The data model makes and frees its small objects (records, script lines, move-route steps)
// by the hundred thousand when a database or a map is loaded or dropped. They come from
// stacks of free blocks of their size, kept per thread, so that a load right after a drop
// reuses the blocks at once. Blocks larger than the largest size come from the global heap.
// Blocks are never given back to the system: they wait for the next object of their size.
//
// Under the address sanitizer every block comes from the global heap, so that it still
// catches a use after free.

#if defined(__SANITIZE_ADDRESS__)
#define QUESTLOOM_RECORD_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUESTLOOM_RECORD_POOL 0
#endif
#endif
#ifndef QUESTLOOM_RECORD_POOL
#define QUESTLOOM_RECORD_POOL 1
#endif

namespace detail {

constexpr std::size_t recordGranule = 16;
constexpr std::size_t recordSizeClasses = 32; // blocks up to 512 bytes

/** The free blocks of one size, as a stack of their addresses. */
struct FreeBlockStack {
    void** slots;
    std::size_t count;
    std::size_t capacity;
};

/** A thread's blocks: plain values, so that it needs no constructor nor destructor. */
struct RecordPool {
    FreeBlockStack stacks[recordSizeClasses];
    std::byte* carve;
    std::size_t carveLeft;
};

extern thread_local constinit RecordPool recordPool;

/** The size class of a block size; recordSizeClasses or more for the global heap. */
constexpr std::size_t recordSizeClass(std::size_t Size) {
    return Size == 0 ? 0 : (Size - 1) / recordGranule;
}

void* allocateRecordMemorySlow(std::size_t Size);
void releaseRecordMemorySlow(void* Memory, std::size_t Size) noexcept;

} // namespace detail

inline void* allocateRecordMemory(std::size_t Size) {
#if QUESTLOOM_RECORD_POOL
    const std::size_t index = detail::recordSizeClass(Size);
    if (index < detail::recordSizeClasses) {
        detail::FreeBlockStack& stack = detail::recordPool.stacks[index];
        if (stack.count != 0) {
            return stack.slots[--stack.count];
        }
    }
#endif
    return detail::allocateRecordMemorySlow(Size);
}

inline void releaseRecordMemory(void* Memory, std::size_t Size) noexcept {
#if QUESTLOOM_RECORD_POOL
    const std::size_t index = detail::recordSizeClass(Size);
    if (Memory != nullptr && index < detail::recordSizeClasses) {
        detail::FreeBlockStack& stack = detail::recordPool.stacks[index];
        if (stack.count != stack.capacity) {
            stack.slots[stack.count++] = Memory;
            return;
        }
    }
#endif
    detail::releaseRecordMemorySlow(Memory, Size);
}

/**
 * Asks for the memory of a record about to be visited: a walk over records that lie apart
 * fetches the next few while it works on the current one, instead of waiting for each.
 */
inline void prefetchRecord(const void* Record) {
    // A null address (an empty container's) would cost a page walk for nothing.
    if (Record != nullptr) {
        __builtin_prefetch(Record);
    }
}

/** prefetchRecord for every cache line of an object of Size bytes at Object. */
inline void prefetchObject(const void* Object, std::size_t Size) {
    constexpr std::size_t lineSize = 64;
    const auto first = reinterpret_cast<std::uintptr_t>(Object) & ~(lineSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(Object) + Size;
    for (std::uintptr_t line = first; line < end; line += lineSize) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

/** Gives a class (and its descendants, when its destructor is virtual) the pooled blocks. */
class TPooledObject {
public:
    static void* operator new(std::size_t Size) { return allocateRecordMemory(Size); }
    static void operator delete(void* Memory, std::size_t Size) noexcept {
        releaseRecordMemory(Memory, Size);
    }
};

/** An allocator for the containers of pooled objects. */
template <class T>
class TRecordAllocator {
public:
    using value_type = T;

    TRecordAllocator() noexcept = default;
    template <class U>
    TRecordAllocator(const TRecordAllocator<U>&) noexcept {}

    T* allocate(std::size_t Count) {
        if (Count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(allocateRecordMemory(Count * sizeof(T)));
    }
    void deallocate(T* Memory, std::size_t Count) noexcept {
        releaseRecordMemory(Memory, Count * sizeof(T));
    }

    template <class U>
    bool operator==(const TRecordAllocator<U>&) const noexcept {
        return true;
    }
};

/** A block of bytes from the pools, for encoded data kept beside the records. */
class TPooledBytes {
public:
    TPooledBytes() = default;
    TPooledBytes(const TPooledBytes&) = delete;
    TPooledBytes& operator=(const TPooledBytes&) = delete;
    ~TPooledBytes() { release(); }

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    /** A copy of Size bytes at Data. */
    void assign(const void* Data, std::size_t Size);
    /** Empty, keeping the block for the next assign. */
    void clear() noexcept { size_ = 0; }
    /** Empty, giving the block back. */
    void release() noexcept;

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
