/*
 * Unpacks Huffman-coded LZSS data. BitReader pulls chunks from the source callback and hands out
 * bits; Decoder turns them into symbols and rebuilds the bytes through a ring window, passing them
 * on in batches of about 64 KB. The stream is a row of blocks, a 16-bit symbol count followed by
 * three code tables and then the symbols, so tables must be read before symbols and in stream
 * order. The wanted output size, not a mark in the data, ends decoding. Damage found on the way is
 * thrown as ArchiveError through corrupt().
 */
#include "outside/unlha32/LhDecoder.h"

#include "outside/unlha32/HuffmanCode.h"
#include "outside/unlha32/Lh5Format.h"
#include "outside/unlha32/LhaError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace lha {
namespace {

using namespace format;

[[noreturn]] void corrupt(const char* what) {
    throw ArchiveError(ErrorKind::CorruptData, std::string("corrupt packed data (") + what + ")");
}

/** Reads the packed bytes most significant bit first; zero bits may be looked at past
 *  the end, but taking one is an error. */
class BitReader {
public:
    // Keeps a reference, not a copy, so the source must outlive the reader; LhDecoder holds it as
    // a member while decode() runs.
    explicit BitReader(const LhDecoder::Source& source) : source_(source) {}

    /** The next 16 bits, the first in the highest bit. */
    uint32_t peek16() {
        if (count_ < 16) {
            refill();
        }
        // Bits already taken still sit above count_ in bits_, so the mask has to cut them off.
        return static_cast<uint32_t>(bits_ >> (count_ - 16)) & 0xFFFF;
    }

    void skip(int count) {
        if (count_ < count) {
            refill();
        }
        // The lowest padding_ bits are made up. With count_ at 57 and padding_ at 48, nine real
        // bits remain, so skipping 9 works and skipping 10 throws.
        if (count > count_ - padding_) {
            corrupt("it ends too early");
        }
        count_ -= count;
    }

    uint32_t take(int count) {
        // With 64 bits buffered, a count of zero would shift bits_ by its full width, which C++
        // leaves undefined.
        if (count == 0) {
            return 0;
        }
        if (count_ < count) {
            refill();
        }
        const uint32_t value =
            static_cast<uint32_t>(bits_ >> (count_ - count)) & ((uint32_t(1) << count) - 1);
        // The bits are copied out before skip() checks them, but value is returned only if they
        // were real, since skip() throws otherwise.
        skip(count);
        return value;
    }

private:
    // Tops the buffer up to at least 57 bits, which covers the 16 bits that the largest request in
    // this decoder needs. It reads ahead of the bits in use, by whole chunks of up to 32 KB.
    void refill() {
        while (count_ <= 56) {
            if (next_ == filled_) {
                // An answer of 0 is final: ended_ stays set and the source is not called again.
                filled_ = ended_ ? 0 : source_(chunk_.data(), chunk_.size());
                next_ = 0;
                ended_ = filled_ == 0;
            }
            uint8_t byte = 0;
            if (ended_) {
                padding_ = std::min(padding_ + 8, 64);
            } else {
                byte = chunk_[next_++];
            }
            bits_ = (bits_ << 8) | byte;
            count_ += 8;
        }
    }

    const LhDecoder::Source& source_;
    std::array<uint8_t, 1 << 15> chunk_{};
    size_t next_ = 0;
    size_t filled_ = 0;
    bool ended_ = false;
    uint64_t bits_ = 0;
    int count_ = 0;   // bits in bits_, the next one highest
    int padding_ = 0; // zero bits at the low end that lie past the packed data
};

class Decoder {
public:
    // The window starts filled with spaces, which is what a match reaching back before the first
    // output byte copies. Its size is a power of two, so mask_ can wrap indexes.
    Decoder(int dictionaryBits, const LhDecoder::Source& source)
        : reader_(source), window_(size_t(1) << dictionaryBits, ' '),
          mask_((uint32_t(1) << dictionaryBits) - 1),
          positionSymbols_(positionSymbols(dictionaryBits)),
          positionCountBits_(positionCountBits(dictionaryBits)) {}

    void decode(uint64_t originalSize, const LhDecoder::Sink& sink) {
        std::vector<uint8_t> out;
        out.reserve(kFlushSize);
        uint64_t left = originalSize;
        uint32_t blockLeft = 0;
        while (left > 0) {
            // A loop and not an if, because a block may announce zero symbols; its tables are
            // still read. It cannot spin forever, as take() throws once the data runs out.
            while (blockLeft == 0) {
                blockLeft = reader_.take(16);
                readTables();
            }
            --blockLeft;
            const int symbol = decodeSymbol(codeTable_);
            if (symbol < 256) {
                put(static_cast<uint8_t>(symbol), out);
                --left;
            } else {
                // Symbol 256 stands for length 3 and symbol 509 for 256. Capping at left keeps a
                // last match from writing more than was asked and left from wrapping below zero.
                const uint64_t length =
                    std::min<uint64_t>(uint64_t(symbol) - 256 + kMinMatch, left);
                const uint32_t distance = readOffset() + 1;
                // The unsigned subtraction may wrap, and the mask brings it back into the window:
                // position 2 and distance 5 in an 8192-byte window give index 8189.
                uint32_t from = (position_ - distance) & mask_;
                // Copying must go byte by byte, because a match may overlap its own output:
                // distance 1 and length 4 repeat the last byte four times.
                for (uint64_t i = 0; i < length; ++i) {
                    put(window_[from], out);
                    from = (from + 1) & mask_;
                }
                left -= length;
            }
            if (out.size() >= kFlushSize) {
                sink(out.data(), out.size());
                out.clear();
            }
        }
        if (!out.empty()) {
            sink(out.data(), out.size());
        }
    }

private:
    static constexpr size_t kFlushSize = size_t(1) << 16;

    void put(uint8_t byte, std::vector<uint8_t>& out) {
        window_[position_] = byte;
        position_ = (position_ + 1) & mask_;
        out.push_back(byte);
    }

    int decodeSymbol(const HuffmanTable& table) {
        int length = 0;
        // The peek may include padding near the end of the data. That is harmless, since skip()
        // then refuses a code that reaches into it.
        const int symbol = table.decode(reader_.peek16(), length);
        if (symbol < 0) {
            corrupt("a code outside the table");
        }
        reader_.skip(length);
        return symbol;
    }

    uint32_t readOffset() {
        const int position = decodeSymbol(positionTable_);
        if (position <= 1) {
            return static_cast<uint32_t>(position);
        }
        // The symbol gives the bit length of the offset, and the bits below its leading one
        // follow. Symbol 5 means 16 plus four more bits, so offsets 16 to 31, and distances 17 to
        // 32 after the caller adds one.
        return (uint32_t(1) << (position - 1)) + reader_.take(position - 1);
    }

    // The order is that of the stream, and lengthTable_ must be ready before readCodeLengths(),
    // which decodes with it.
    void readTables() {
        readTableLengths(kLengthSymbols, kLengthCountBits, kLengthSkipAfter, lengthTable_);
        readCodeLengths();
        readTableLengths(positionSymbols_, positionCountBits_, -1, positionTable_);
    }

    // Reads a table whose code lengths are stored directly. A count of zero means that one symbol
    // makes up the whole table, and its number follows in the same number of bits.
    void readTableLengths(int symbols, int countBits, int skipAfter, HuffmanTable& table) {
        const int count = static_cast<int>(reader_.take(countBits));
        if (count == 0) {
            const uint32_t single = reader_.take(countBits);
            if (single >= uint32_t(symbols)) {
                corrupt("a table symbol out of range");
            }
            table.assignSingle(static_cast<uint16_t>(single));
            return;
        }
        if (count > symbols) {
            corrupt("a table too long");
        }
        std::array<uint8_t, 32> lengths{};
        int i = 0;
        while (i < count) {
            uint32_t length = reader_.take(3);
            // Lengths from 7 up go on in unary: 7 followed by the bits 1, 1, 0 means 9. The limit
            // also bounds how long a run of ones is followed.
            if (length == 7) {
                while (reader_.take(1) == 1) {
                    if (++length > kMaxCodeBits) {
                        corrupt("a code too long");
                    }
                }
            }
            lengths[i++] = static_cast<uint8_t>(length);
            // The two bits are read even if count is 3 and no length is left to skip. For the
            // position table skipAfter is -1, which i never equals.
            if (i == skipAfter) {
                for (uint32_t zeros = reader_.take(2); zeros > 0 && i < count; --zeros) {
                    lengths[i++] = 0;
                }
            }
        }
        // The span takes in all symbols, not just count of them, so those the stream left out get
        // length zero.
        if (!table.assign(std::span<const uint8_t>(lengths.data(), size_t(symbols)))) {
            corrupt("a table that is no prefix code");
        }
    }

    void readCodeLengths() {
        const int count = static_cast<int>(reader_.take(kCodeCountBits));
        if (count == 0) {
            const uint32_t single = reader_.take(kCodeCountBits);
            if (single >= uint32_t(kCodeSymbols)) {
                corrupt("a table symbol out of range");
            }
            codeTable_.assignSingle(static_cast<uint16_t>(single));
            return;
        }
        if (count > kCodeSymbols) {
            corrupt("a table too long");
        }
        std::array<uint8_t, kCodeSymbols> lengths{};
        int i = 0;
        while (i < count) {
            const int symbol = decodeSymbol(lengthTable_);
            if (symbol > 2) {
                lengths[i++] = static_cast<uint8_t>(symbol - 2);
                continue;
            }
            // Length symbols 0 to 2 stand for runs of zeros: a single one, 3 to 18, or 20 to 531.
            // From 3 up the symbol is a length plus 2, so 3 means one bit.
            const uint32_t zeros = symbol == 0   ? 1
                                   : symbol == 1 ? reader_.take(4) + 3
                                                 : reader_.take(kCodeCountBits) + 20;
            // Checked before i moves, so i never passes count and later writes stay inside
            // lengths.
            if (zeros > uint32_t(count - i)) {
                corrupt("a run of lengths past the table");
            }
            i += static_cast<int>(zeros); // the lengths are zero already
        }
        if (!codeTable_.assign(lengths)) {
            corrupt("a table that is no prefix code");
        }
    }

    BitReader reader_;
    std::vector<uint8_t> window_;
    uint32_t mask_;
    uint32_t position_ = 0;
    int positionSymbols_;
    int positionCountBits_;
    HuffmanTable lengthTable_;
    HuffmanTable codeTable_;
    HuffmanTable positionTable_;
};

} // namespace

LhDecoder::LhDecoder(int dictionaryBits, Source source)
    : dictionaryBits_(dictionaryBits), source_(std::move(source)) {}

void LhDecoder::decode(uint64_t originalSize, const Sink& sink) {
    // Each call starts with an empty bit buffer and a fresh window. Bytes the previous reader took
    // ahead are gone, so the source must stand at the start of packed data.
    Decoder(dictionaryBits_, source_).decode(originalSize, sink);
}

int dictionaryBitsOfMethod(std::string_view method) {
    if (method == "-lh4-") {
        return 12;
    }
    if (method == "-lh5-") {
        return 13;
    }
    if (method == "-lh6-") {
        return 15;
    }
    if (method == "-lh7-") {
        return 16;
    }
    return 0;
}

std::vector<uint8_t> lhDecompress(std::span<const uint8_t> packed, size_t originalSize,
                                  int dictionaryBits) {
    size_t offset = 0;
    // Both callbacks capture locals by reference, which holds because decoding ends before this
    // function returns. At the end of packed, count becomes 0, and the reader takes that as the
    // end of the data.
    LhDecoder decoder(dictionaryBits, [&](uint8_t* data, size_t size) {
        const size_t count = std::min(size, packed.size() - offset);
        if (count > 0) {
            std::memcpy(data, packed.data() + offset, count);
        }
        offset += count;
        return count;
    });
    std::vector<uint8_t> out;
    out.reserve(originalSize);
    decoder.decode(originalSize, [&](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
    });
    return out;
}

} // namespace lha
