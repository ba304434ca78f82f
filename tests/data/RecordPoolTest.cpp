/*
 * Exercises the record allocator and the byte buffer TPooledBytes that is built for repeated
 * assignment. The allocator tests write into the blocks they are given and compare address ranges,
 * so memory handed out twice shows up either as an overlap or as a changed value. Releasing a
 * block takes its size as well as its address.
 */
#include "data/RecordPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Block {
    unsigned char* at;
    size_t size;
};

// The ranges are half-open, so neighbours that only touch do not count: 16 bytes at 0 and 16 bytes
// at 16 are apart.
bool overlap(const Block& a, const Block& b) {
    return a.at < b.at + b.size && b.at < a.at + a.size;
}

TEST(RecordPoolTest, LiveBlocksOfEverySizeAreAlignedWritableAndApart) {
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (size_t size : {size_t{0}, size_t{1}, size_t{16}, size_t{17}, size_t{100}, size_t{512},
                            size_t{513}, size_t{5000}}) {
            auto* at = static_cast<unsigned char*>(allocateRecordMemory(size));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << size;
            std::memset(at, round + 1, size);
            // An empty request is noted as one byte; with size 0, two such blocks at the same
            // address would not count as overlapping.
            blocks.push_back({at, std::max<size_t>(size, 1)});
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            ASSERT_FALSE(overlap(blocks[i], blocks[j])) << i << " " << j;
        }
    }
    for (const Block& block : blocks) {
        releaseRecordMemory(block.at, block.size == 1 ? 0 : block.size);
    }
}

TEST(RecordPoolTest, ManyBlocksFreedAndTakenAgainStayApart) {
    // More blocks than one chunk holds, freed in one order and taken again.
    std::vector<void*> blocks;
    for (int i = 0; i < 40000; ++i) {
        blocks.push_back(allocateRecordMemory(48));
    }
    for (void* block : blocks) {
        releaseRecordMemory(block, 48);
    }
    std::vector<Block> again;
    for (int i = 0; i < 40000; ++i) {
        // Rounded up to steps of 16, both 40 and 48 give 48, so blocks freed above may serve again
        // here.
        auto* at = static_cast<unsigned char*>(allocateRecordMemory(40));
        *reinterpret_cast<int*>(at) = i;
        again.push_back({at, 40});
    }
    std::vector<Block> sorted = again;
    std::sort(sorted.begin(), sorted.end(),
              [](const Block& a, const Block& b) { return a.at < b.at; });
    // With equal sizes in address order, comparing neighbours is enough, which saves checking some
    // 800 million pairs.
    for (size_t i = 1; i < sorted.size(); ++i) {
        ASSERT_FALSE(overlap(sorted[i - 1], sorted[i]));
    }
    for (size_t i = 0; i < again.size(); ++i) {
        // A block handed out twice would hold the later index.
        ASSERT_EQ(*reinterpret_cast<int*>(again[i].at), static_cast<int>(i));
        releaseRecordMemory(again[i].at, 40);
    }
}

TEST(RecordPoolTest, PooledBytesCopyAndKeepTheirBlock) {
    TPooledBytes bytes;
    EXPECT_TRUE(bytes.empty());
    const char text[] = "a script";
    bytes.assign(text, sizeof text);
    // The size includes the terminating zero: 9 bytes for 8 letters.
    ASSERT_EQ(bytes.size(), sizeof text);
    EXPECT_EQ(std::memcmp(bytes.data(), text, sizeof text), 0);
    const unsigned char* block = bytes.data();
    bytes.clear();
    EXPECT_TRUE(bytes.empty());
    bytes.assign("ab", 2);
    EXPECT_EQ(bytes.data(), block) << "a smaller copy reuses the block";
    bytes.release();
    EXPECT_EQ(bytes.data(), nullptr);
    bytes.assign("", 0);
    EXPECT_TRUE(bytes.empty());
}

} // namespace
