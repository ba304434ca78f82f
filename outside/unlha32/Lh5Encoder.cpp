/*
 * Packs a byte stream as -lh5- data: matches against the last 8 KB, then Huffman coding block by
 * block. Input is copied into a sliding buffer, where process finds matches through hash chains
 * and delays each choice by one byte to see whether a longer match follows. The chosen literals
 * and matches collect in symbols and offsets with their frequencies, and sendBlock turns a full
 * block into bits for the sink. finish must come after the last write, since it codes the bytes
 * held back and pads the last byte.
 */
#include "outside/unlha32/Lh5Encoder.h"

#include "outside/unlha32/HuffmanCode.h"
#include "outside/unlha32/Lh5Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace lha {
namespace {

using namespace format;

constexpr int kDictionaryBits = 13;
constexpr uint32_t kWindow = 1u << kDictionaryBits;
constexpr int kPositionSymbols = positionSymbols(kDictionaryBits);
constexpr int kPositionCountBits = positionCountBits(kDictionaryBits);

constexpr int kHashBits = 15;
// A power of two, since positions are masked with kChainSize - 1 to find their slot.
constexpr uint32_t kChainSize = 2 * kWindow; // links survive a whole window
constexpr size_t kBufferSize = size_t(1) << 17;
/** Bytes kept uncoded at the end while more input may come, so a match is never cut. */
constexpr uint32_t kLookahead = kMaxMatch + 1;
/** Symbols per block: large enough to repay the tables, small enough to adapt. */
constexpr size_t kBlockSymbols = size_t(1) << 14;
/** Positions 0 and below never hold data, so 0 marks an empty hash slot. */
constexpr uint32_t kFirstPosition = 1;
// Keeps end from running past 32 bits, so positions do not wrap and can be compared directly.
constexpr uint32_t kLastPosition = 0xFFFFFFFFu - kBufferSize;

// Search effort, in the spirit of a middle compression level.
constexpr int kMaxChain = 128;
constexpr uint32_t kGoodLength = 8;   // a match this good already: search a quarter as long
constexpr uint32_t kNiceLength = 128; // stop searching at a match this long
constexpr uint32_t kMaxLazy = 32;     // no lazy search after a match this long
constexpr uint32_t kTooFar = 4096;    // a three-byte match this far costs more than literals

class BitWriter {
public:
    // Appends the low count bits of value, highest first; count must be below 32. Putting 3 bits
    // of 101 and then 5 bits of 00011 yields the byte 0xA3. Higher bits of value are masked off,
    // which sendBlock relies on for offsets.
    void put(int count, uint32_t value) {
        // Usual for a table with a single symbol, whose code length is 0.
        if (count == 0) {
            return;
        }
        bits_ = (bits_ << count) | (value & ((uint32_t(1) << count) - 1));
        pending_ += count;
        while (pending_ >= 8) {
            pending_ -= 8;
            // Bits already written stay above pending_ in bits_; the cast drops them here and
            // later shifts push them out.
            bytes_.push_back(static_cast<uint8_t>(bits_ >> pending_));
        }
    }
    void padToByte() {
        if (pending_ > 0) {
            put(8 - pending_, 0);
        }
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    uint64_t bits_ = 0;
    int pending_ = 0;
    std::vector<uint8_t> bytes_;
};

// Also the position symbol of an offset: 0 gives 0, 1 gives 1, 2 and 3 give 2, and 4096 to 8191
// give 13.
int bitLength(uint32_t value) {
    return value == 0 ? 0 : 32 - std::countl_zero(value);
}

// Both pointers must have limit readable bytes; the ranges may overlap, as they are only read.
uint32_t commonLength(const uint8_t* a, const uint8_t* b, uint32_t limit) {
    uint32_t length = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (length + 8 <= limit) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, a + length, 8);
            std::memcpy(&y, b + length, 8);
            if (x != y) {
                // In little-endian order the first differing byte holds the lowest set bit of the
                // XOR: a lowest bit of 17 means that 17 / 8 = 2 more bytes agree.
                return length + static_cast<uint32_t>(std::countr_zero(x ^ y) / 8);
            }
            length += 8;
        }
    }
    while (length < limit && a[length] == b[length]) {
        ++length;
    }
    return length;
}

/** How many symbols occur; `single` is the last of them (0 when none). */
size_t countUsed(std::span<const uint32_t> frequencies, int& single) {
    size_t used = 0;
    single = 0;
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
        if (frequencies[symbol] != 0) {
            ++used;
            single = static_cast<int>(symbol);
        }
    }
    return used;
}

// The number of lengths worth sending: trailing zeros are left out, and the result is 0 when all
// are zero.
int trimmedCount(std::span<const uint8_t> lengths) {
    int count = static_cast<int>(lengths.size());
    while (count > 0 && lengths[count - 1] == 0) {
        --count;
    }
    return count;
}

/**
 * Walks the code lengths as the length table codes them: `symbol` gets each symbol of
 * that table (a length plus 2, or one of the three zero-run forms), `extra` the bits
 * that follow a run form.
 */
template <class Symbol, class Extra>
void walkCodeLengths(std::span<const uint8_t> codeLengths, Symbol symbol, Extra extra) {
    const int count = trimmedCount(codeLengths);
    int i = 0;
    while (i < count) {
        const int length = codeLengths[i++];
        if (length != 0) {
            symbol(length + 2);
            continue;
        }
        int zeros = 1;
        while (i < count && codeLengths[i] == 0) {
            ++i;
            ++zeros;
        }
        // One or two zeros are cheaper to send singly, as the run forms start at 3.
        if (zeros <= 2) {
            for (int k = 0; k < zeros; ++k) {
                symbol(0);
            }
        } else if (zeros <= 18) {
            symbol(1);
            extra(4, static_cast<uint32_t>(zeros - 3));
        } else if (zeros == 19) {
            // The short run form reaches 3 + 15 = 18 and the long one starts at 20, so 19 is sent
            // as one zero and a run of 18.
            symbol(0);
            symbol(1);
            extra(4, 15);
        } else {
            symbol(2);
            extra(kCodeCountBits, static_cast<uint32_t>(zeros - 20));
        }
    }
}

} // namespace

// Everything the encoder carries between calls. Positions count through the whole stream, starting
// at 1, and base turns them into buffer indexes; base <= pos <= end holds throughout.
struct Lh5Encoder::State {
    explicit State(Sink s) : sink(std::move(s)) {}

    Sink sink;
    uint64_t packed = 0;

    std::vector<uint8_t> buffer = std::vector<uint8_t>(kBufferSize);
    uint32_t base = kFirstPosition; // position of buffer[0]
    uint32_t end = kFirstPosition;  // position after the last byte read
    uint32_t pos = kFirstPosition;  // next position to code
    // head has the latest position for each hash, and chain leads from a position to the previous
    // one with the same hash.
    std::vector<uint32_t> head = std::vector<uint32_t>(size_t(1) << kHashBits, 0);
    std::vector<uint32_t> chain = std::vector<uint32_t>(kChainSize, 0);

    // The match found one position back, kept while the current one is tried.
    bool pendingLiteral = false;
    uint32_t previousLength = 0;
    uint32_t previousDistance = 0;

    std::vector<uint16_t> symbols;
    std::vector<uint16_t> offsets; // distance - 1 of each match, in order
    std::array<uint32_t, kCodeSymbols> codeFrequency{};
    std::array<uint32_t, kPositionSymbols> positionFrequency{};
    BitWriter bits;

    const uint8_t* at(uint32_t position) const { return buffer.data() + (position - base); }

    // Reads three bytes, so callers make sure that position + 2 is before end. The top bits of the
    // product are taken because all three bytes influence them.
    uint32_t hashAt(uint32_t position) const {
        const uint8_t* p = at(position);
        const uint32_t key = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        return (key * 2654435761u) >> (32 - kHashBits);
    }

    // Has to be called in rising order of positions, so that each link leads backwards. The last
    // two bytes have no full key and are left out.
    void insert(uint32_t position) {
        if (position + 2 >= end) {
            return;
        }
        uint32_t& slot = head[hashAt(position)];
        chain[position & (kChainSize - 1)] = slot;
        slot = position;
    }

    /** The longest earlier match at `position` that beats `minimum`; length 0 if none. */
    uint32_t findMatch(uint32_t position, uint32_t minimum, uint32_t& distance) const {
        const uint32_t limit = std::min<uint32_t>(kMaxMatch, end - position);
        if (limit < kMinMatch) {
            return 0;
        }
        const uint8_t* scan = at(position);
        // Starting at minimum means that only a strictly longer match is reported.
        uint32_t best = std::max<uint32_t>(minimum, kMinMatch - 1);
        // No longer match fits; this also keeps scan[best] within the data in the loop below.
        if (best >= limit) {
            return 0;
        }
        uint32_t found = 0;
        int chainLeft = minimum >= kGoodLength ? kMaxChain / 4 : kMaxChain;
        uint32_t candidate = head[hashAt(position)];
        // Beyond the window the search ends, as later links lead only further back. Within it,
        // links are still intact because chain covers twice that distance.
        while (candidate != 0 && position - candidate <= kWindow && chainLeft-- > 0) {
            const uint8_t* match = at(candidate);
            // A candidate can beat best only if it also agrees at index best, so that byte is
            // compared first and rejects most candidates cheaply.
            if (match[best] == scan[best] && match[0] == scan[0] && match[1] == scan[1]) {
                const uint32_t length = commonLength(match, scan, limit);
                if (length > best) {
                    best = length;
                    found = length;
                    distance = position - candidate;
                    if (length >= kNiceLength || length >= limit) {
                        break;
                    }
                }
            }
            candidate = chain[candidate & (kChainSize - 1)];
        }
        return found;
    }

    void emitLiteral(uint8_t byte) {
        symbols.push_back(byte);
        ++codeFrequency[byte];
        if (symbols.size() >= kBlockSymbols) {
            sendBlock();
        }
    }

    void emitMatch(uint32_t length, uint32_t distance) {
        const auto symbol = static_cast<uint16_t>(256 + length - kMinMatch);
        symbols.push_back(symbol);
        ++codeFrequency[symbol];
        // Stored before the size check, because sendBlock takes one offset for each match symbol,
        // including this one.
        offsets.push_back(static_cast<uint16_t>(distance - 1));
        ++positionFrequency[bitLength(distance - 1)];
        if (symbols.size() >= kBlockSymbols) {
            sendBlock();
        }
    }

    /** Codes up to the lookahead, or everything when `flush`. */
    void process(bool flush) {
        while (pos < end && (flush || end - pos > kLookahead)) {
            uint32_t length = 0;
            uint32_t distance = 0;
            // With a long match already in hand the search is skipped; length stays 0 and the
            // earlier match is taken below.
            if (previousLength < kMaxLazy) {
                length = findMatch(pos, previousLength, distance);
                if (length == kMinMatch && distance > kTooFar) {
                    length = 0;
                }
            }
            // Only after findMatch, or the position would find itself at distance 0.
            insert(pos);
            if (previousLength >= kMinMatch && length <= previousLength) {
                // The match one position back is at least as good: take it.
                emitMatch(previousLength, previousDistance);
                // The match began at pos - 1. With length 5 found at 100 and pos now 101, it
                // covers 100 to 104; 102 to 104 are still to be inserted, and coding goes on at
                // 105.
                const uint32_t matchEnd = pos - 1 + previousLength;
                for (uint32_t p = pos + 1; p < matchEnd; ++p) {
                    insert(p);
                }
                pos = matchEnd;
                pendingLiteral = false;
                previousLength = 0;
            } else {
                // The match here is longer than the one before, or there was none, so the previous
                // byte goes out as a literal and this position waits in its place.
                if (pendingLiteral) {
                    emitLiteral(*at(pos - 1));
                }
                pendingLiteral = true;
                previousLength = length;
                previousDistance = distance;
                ++pos;
            }
        }
        // The last byte of the input has no successor to trigger its output.
        if (flush && pendingLiteral) {
            emitLiteral(*at(pos - 1));
            pendingLiteral = false;
            previousLength = 0;
        }
    }

    // Takes input in pieces of any size, and the sink may be called from here whenever a block
    // fills. A full buffer can always be slid, since process leaves at most kLookahead bytes
    // uncoded.
    void write(const uint8_t* data, size_t size) {
        while (size > 0) {
            if (end - base == kBufferSize) {
                slide();
            }
            const size_t room = kBufferSize - (end - base);
            const size_t count = std::min(size, room);
            if (end > kLastPosition - count) {
                throw std::length_error("more than 4 GB of data for one -lh5- stream");
            }
            std::memcpy(buffer.data() + (end - base), data, count);
            end += static_cast<uint32_t>(count);
            data += count;
            size -= count;
            process(false);
        }
    }

    /** Drops the bytes that no match can reach any more. */
    void slide() {
        // Keeps a full window before pos and one byte more. The tables hold positions rather than
        // buffer indexes, so moving the data leaves them valid.
        const uint32_t keepFrom = pos > base + kWindow + 1 ? pos - kWindow - 1 : base;
        std::memmove(buffer.data(), at(keepFrom), end - keepFrom);
        base = keepFrom;
    }

    // Sends the lengths of one of the two small tables. A skipAfter of -1 turns the zero-skip
    // field off, because i never takes that value.
    void writeTableLengths(std::span<const uint8_t> lengths, int countBits, int skipAfter) {
        const int count = trimmedCount(lengths);
        bits.put(countBits, static_cast<uint32_t>(count));
        int i = 0;
        while (i < count) {
            const int length = lengths[i++];
            if (length <= 6) {
                bits.put(3, static_cast<uint32_t>(length));
            } else {
                // 7 and up: three one bits, one more per step above 7, then a zero bit.
                bits.put(length - 3, (uint32_t(1) << (length - 3)) - 2);
            }
            if (i == skipAfter) {
                // At that point a two-bit field tells how many zero lengths follow unsent,
                // possibly none.
                while (i < 6 && i < count && lengths[i] == 0) {
                    ++i;
                }
                bits.put(2, static_cast<uint32_t>(i - skipAfter));
            }
        }
    }

    // Writes one block: the symbol count, the table of code lengths packed with its own small
    // table, the position table, and then the symbols. A table with fewer than two used symbols is
    // sent as a count of 0 followed by the symbol.
    void sendBlock() {
        std::array<uint8_t, kCodeSymbols> codeLengths;
        std::array<uint16_t, kCodeSymbols> codeCodes;
        buildCodeLengths(codeFrequency, codeLengths);
        buildCodes(codeLengths, codeCodes);

        bits.put(16, static_cast<uint32_t>(symbols.size()));
        int singleCode = 0;
        if (countUsed(codeFrequency, singleCode) >= 2) {
            std::array<uint32_t, kLengthSymbols> lengthFrequency{};
            // A first walk only counts; the second one below has to visit the same symbols, as it
            // writes them with the codes built from these counts.
            walkCodeLengths(
                codeLengths, [&](int symbol) { ++lengthFrequency[symbol]; }, [](int, uint32_t) {});
            std::array<uint8_t, kLengthSymbols> lengthLengths;
            std::array<uint16_t, kLengthSymbols> lengthCodes;
            buildCodeLengths(lengthFrequency, lengthLengths);
            buildCodes(lengthLengths, lengthCodes);
            int singleLength = 0;
            // A single symbol here is possible even with several codes: two adjacent literals 0
            // and 1 of length 1 use only symbol 3.
            if (countUsed(lengthFrequency, singleLength) >= 2) {
                writeTableLengths(lengthLengths, kLengthCountBits, kLengthSkipAfter);
            } else {
                bits.put(kLengthCountBits, 0);
                bits.put(kLengthCountBits, static_cast<uint32_t>(singleLength));
            }
            bits.put(kCodeCountBits, static_cast<uint32_t>(trimmedCount(codeLengths)));
            walkCodeLengths(
                codeLengths,
                [&](int symbol) { bits.put(lengthLengths[symbol], lengthCodes[symbol]); },
                [&](int count, uint32_t value) { bits.put(count, value); });
        } else {
            // All symbols of the block are the same, so the length table is sent as empty too and
            // each occurrence takes no bits.
            bits.put(kLengthCountBits, 0);
            bits.put(kLengthCountBits, 0);
            bits.put(kCodeCountBits, 0);
            bits.put(kCodeCountBits, static_cast<uint32_t>(singleCode));
        }

        std::array<uint8_t, kPositionSymbols> positionLengths;
        std::array<uint16_t, kPositionSymbols> positionCodes;
        buildCodeLengths(positionFrequency, positionLengths);
        buildCodes(positionLengths, positionCodes);
        int singlePosition = 0;
        if (countUsed(positionFrequency, singlePosition) >= 2) {
            writeTableLengths(positionLengths, kPositionCountBits, -1);
        } else {
            bits.put(kPositionCountBits, 0);
            // A block without matches lands here as well, with singlePosition 0.
            bits.put(kPositionCountBits, static_cast<uint32_t>(singlePosition));
        }

        size_t nextOffset = 0;
        for (const uint16_t symbol : symbols) {
            bits.put(codeLengths[symbol], codeCodes[symbol]);
            if (symbol >= 256) {
                const uint32_t offset = offsets[nextOffset++];
                const int position = bitLength(offset);
                bits.put(positionLengths[position], positionCodes[position]);
                // The position symbol implies the highest bit, so only the bits below it follow:
                // offset 5 (101) has symbol 3 and the extra bits 01. Offsets 0 and 1 need none.
                if (position > 1) {
                    bits.put(position - 1, offset);
                }
            }
        }

        symbols.clear();
        offsets.clear();
        codeFrequency.fill(0);
        positionFrequency.fill(0);
        deliver();
    }

    // Hands over whole bytes only; up to seven bits stay in the writer, and the next block
    // continues right behind them. The bytes are cleared afterwards, so the sink must use or copy
    // them during the call.
    void deliver() {
        std::vector<uint8_t>& bytes = bits.bytes();
        if (!bytes.empty()) {
            sink(bytes.data(), bytes.size());
            packed += bytes.size();
            bytes.clear();
        }
    }

    void finish() {
        process(true);
        // Empty input has no symbols and produces no output at all.
        if (!symbols.empty()) {
            sendBlock();
        }
        // Once padded the stream cannot be continued. It has no end mark, so the unpacking side
        // must know the unpacked size.
        bits.padToByte();
        deliver();
    }
};

Lh5Encoder::Lh5Encoder(Sink sink) : state_(std::make_unique<State>(std::move(sink))) {}

// Defined here because destroying state_ needs the complete State type.
Lh5Encoder::~Lh5Encoder() = default;

void Lh5Encoder::write(const uint8_t* data, size_t size) {
    state_->write(data, size);
}

void Lh5Encoder::finish() {
    state_->finish();
}

// Counts bytes handed to the sink so far, so it is the full size only after finish.
uint64_t Lh5Encoder::packedSize() const {
    return state_->packed;
}

// Packs a whole buffer in memory by collecting what the sink receives; empty data gives an empty
// result.
std::vector<uint8_t> lh5Compress(std::span<const uint8_t> data) {
    std::vector<uint8_t> packed;
    Lh5Encoder encoder([&](const uint8_t* bytes, size_t size) {
        packed.insert(packed.end(), bytes, bytes + size);
    });
    encoder.write(data.data(), data.size());
    encoder.finish();
    return packed;
}

} // namespace lha
