#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace lha {

/**
 * Unpacks the static-Huffman LZSS formats -lh4- (dictionary of 2^12 bytes), -lh5- (2^13),
 * -lh6- (2^15) and -lh7- (2^16). Damaged input raises ArchiveError(CorruptData); the
 * decoder never reads past the packed bytes it is given nor writes more than asked.
 */
class LhDecoder {
public:
    /** Hands out up to `size` packed bytes; 0 at the end of the packed data. */
    using Source = std::function<size_t(uint8_t* data, size_t size)>;
    using Sink = std::function<void(const uint8_t* data, size_t size)>;

    LhDecoder(int dictionaryBits, Source source);

    /** Unpacks exactly `originalSize` bytes into `sink`. */
    void decode(uint64_t originalSize, const Sink& sink);

private:
    int dictionaryBits_;
    Source source_;
};

/** Dictionary bits of a method name ("-lh5-" gives 13); 0 for other methods. */
int dictionaryBitsOfMethod(std::string_view method);

/** The whole of `packed` unpacked to `originalSize` bytes. */
std::vector<uint8_t> lhDecompress(std::span<const uint8_t> packed, size_t originalSize,
                                  int dictionaryBits = 13);

} // namespace lha
