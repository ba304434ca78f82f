#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lha {

/** The longest code the -lh4- to -lh7- formats allow. */
constexpr int kMaxCodeBits = 16;

/**
 * Code lengths of at most kMaxCodeBits bits for symbols of the given frequencies, the
 * least frequent symbols getting the longest codes. Symbols that never occur get 0. When
 * fewer than two symbols occur every length is 0: the format then sends the one symbol
 * alone and spends no bits on each occurrence.
 */
void buildCodeLengths(std::span<const uint32_t> frequencies, std::span<uint8_t> lengths);

/**
 * Canonical codes for the lengths: shorter codes first, and within one length in the
 * order of the symbols, as the format defines them. Written most significant bit first.
 */
void buildCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes);

/** Decodes one prefix code of the format from the next 16 bits of input. */
class HuffmanTable {
public:
    /**
     * Takes the code lengths of a table read from the input. False when the lengths cannot
     * form a prefix code (too many short codes, or a length over kMaxCodeBits). A code with
     * gaps is accepted; bits that fall into a gap fail to decode.
     */
    bool assign(std::span<const uint8_t> lengths);
    /** A table of one symbol that takes no bits. */
    void assignSingle(uint16_t symbol);

    /**
     * The symbol that `nextBits` (the next 16 bits, the first in the highest bit) start
     * with, and in `length` how many bits it takes; -1 when they match no code.
     */
    int decode(uint32_t nextBits, int& length) const {
        const uint32_t entry = lookup_[nextBits >> (16 - kLookupBits)];
        if (entry != kLongCode) {
            length = static_cast<int>(entry & 0xFF);
            return static_cast<int>(entry >> 8);
        }
        return decodeLong(nextBits, length);
    }

private:
    static constexpr int kLookupBits = 11;
    static constexpr uint32_t kLongCode = 0xFFFFFFFF;

    int decodeLong(uint32_t nextBits, int& length) const;

    std::array<uint32_t, 1 << kLookupBits> lookup_{};
    std::array<uint16_t, kMaxCodeBits + 1> countOfLength_{};
    std::vector<uint16_t> symbolsByCode_;
};

} // namespace lha
