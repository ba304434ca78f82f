// The archive format code called directly: CRC-16, Huffman code lengths, the -lh5-
// encoder and the -lh4- to -lh7- decoder, and level-2 headers.

#include "LhaTestSupport.h"
#include "outside/unlha32/Crc16.h"
#include "outside/unlha32/HuffmanCode.h"
#include "outside/unlha32/Lh5Encoder.h"
#include "outside/unlha32/LhDecoder.h"
#include "outside/unlha32/LhaError.h"
#include "outside/unlha32/LhaHeader.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

using lhatest::Bytes;

TEST(Crc16, MatchesTheArchiveChecksum) {
    // These nine digits are the customary check input for CRC algorithms; a wrong polynomial, bit
    // order or start value would show in the result.
    const std::string check = "123456789";
    EXPECT_EQ(lha::crc16(check.data(), check.size()), 0xBB3D);
    EXPECT_EQ(lha::crc16(nullptr, 0), 0);
    // Continuing over pieces gives the same as one pass, whatever the piece lengths.
    const Bytes data = lhatest::randomBytes(1000, 7);
    const uint16_t whole = lha::crc16(data.data(), data.size());
    uint16_t pieces = 0;
    // The pieces are 1, 3, 7 and so on up to 255 bytes, 502 together, and the last is cut from 511
    // to the remaining 498. Each call starts from the checksum of the one before.
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 2 + 1) {
        pieces = lha::crc16(data.data() + at, std::min(step, data.size() - at), pieces);
    }
    EXPECT_EQ(pieces, whole);
}

// Adds up the share of the code space that the codes use. With 16 bits, lengths 1, 2 and 2 give
// 32768 + 16384 + 16384 = 65536, a complete code; a smaller sum leaves bit patterns unused and a
// larger one cannot be decoded. Length 0 means no code and adds nothing.
uint64_t kraftSum(const std::vector<uint8_t>& lengths) {
    uint64_t sum = 0;
    for (const uint8_t length : lengths) {
        if (length != 0) {
            sum += uint64_t(1) << (lha::kMaxCodeBits - length);
        }
    }
    return sum;
}

TEST(HuffmanCode, LengthsFillTheCodeSpaceAndStayWithinSixteenBits) {
    struct Case {
        const char* name;
        std::vector<uint32_t> frequencies;
    };
    // Fibonacci frequencies make the most lopsided Huffman tree: 30 symbols would reach a depth of
    // 29, so the limit on the code length has to take effect.
    std::vector<uint32_t> fibonacci{1, 1};
    while (fibonacci.size() < 30) {
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    }
    std::vector<uint32_t> flat(510, 5);
    std::vector<uint32_t> sparse(510, 0);
    sparse[3] = 1;
    sparse[300] = 1000;
    sparse[509] = 2;
    const Case cases[] = {
        {"fibonacci frequencies want codes deeper than 16 bits", fibonacci},
        {"equal frequencies", flat},
        {"a few symbols among many", sparse},
        {"two symbols", {0, 9, 0, 1}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> lengths(row.frequencies.size());
        lha::buildCodeLengths(row.frequencies, lengths);
        // Exact equality, not just an upper bound: shortening the codes that are too deep must not
        // leave a gap in the code space.
        EXPECT_EQ(kraftSum(lengths), uint64_t(1) << lha::kMaxCodeBits);
        for (size_t i = 0; i < lengths.size(); ++i) {
            EXPECT_LE(lengths[i], lha::kMaxCodeBits);
            EXPECT_EQ(lengths[i] == 0, row.frequencies[i] == 0) << "symbol " << i;
        }
        // A rarer symbol never gets a shorter code.
        for (size_t a = 0; a < lengths.size(); ++a) {
            for (size_t b = 0; b < lengths.size(); ++b) {
                // Unused symbols are left out, because their length 0 means no code and not a very
                // short one.
                if (row.frequencies[a] != 0 && row.frequencies[a] < row.frequencies[b]) {
                    EXPECT_GE(lengths[a], lengths[b]);
                }
            }
        }
    }
}

TEST(HuffmanCode, OneOrNoSymbolGetsNoLengths) {
    // Starts from 9 everywhere, so the zero sum below shows that the old entries are overwritten.
    std::vector<uint8_t> lengths(14, 9);
    lha::buildCodeLengths(std::vector<uint32_t>(14, 0), lengths);
    EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0), 0);
    std::vector<uint32_t> one(14, 0);
    one[5] = 40;
    lha::buildCodeLengths(one, lengths);
    EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0), 0);
}

TEST(HuffmanCode, TableDecodesTheCanonicalCodesAndRejectsBadLengths) {
    // Codes of lengths 1, 3, 3, 3, 17 would not fit; 2, 2, 3, 3, 3, 12, 16, 16 do not fill.
    const std::vector<uint8_t> lengths{2, 2, 3, 3, 0, 3, 12, 16, 16};
    std::vector<uint16_t> codes(lengths.size());
    lha::buildCodes(lengths, codes);
    lha::HuffmanTable table;
    ASSERT_TRUE(table.assign(lengths));
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] == 0) {
            continue;
        }
        // The decoder looks at 16 bits with the code at the top. The 2-bit code 01 becomes 0x4000,
        // and the bits below it must not influence the result.
        const uint32_t next = uint32_t(codes[symbol]) << (16 - lengths[symbol]);
        int length = 0;
        EXPECT_EQ(table.decode(next, length), int(symbol));
        EXPECT_EQ(length, lengths[symbol]);
    }
    int length = 0;
    // After 00 and 01 come 100, 101 and 110, and the long codes begin at 111000000000, so sixteen
    // ones lie beyond the last code.
    EXPECT_EQ(table.decode(0xFFFF, length), -1) << "bits in the unused part of the code";

    // Three codes of one bit would need one and a half times the code space.
    EXPECT_FALSE(table.assign(std::vector<uint8_t>{1, 1, 1}));
    // No code may be longer than 16 bits.
    EXPECT_FALSE(table.assign(std::vector<uint8_t>{1, 17}));
}

struct RoundTripCase {
    const char* name;
    Bytes data;
};

std::vector<RoundTripCase> roundTripCases() {
    Bytes allBytes(256 * 4);
    for (size_t i = 0; i < allBytes.size(); ++i) {
        // As 7 is odd, its multiples pass through all 256 byte values before they repeat, which
        // here happens four times over.
        allBytes[i] = static_cast<uint8_t>(i * 7);
    }
    Bytes farRepeat = lhatest::randomBytes(8192, 3);
    // A separate copy is needed, since a vector must not be given a range of itself to insert.
    const Bytes head(farRepeat.begin(), farRepeat.begin() + 600);
    farRepeat.insert(farRepeat.end(), head.begin(), head.end()); // a match exactly 8192 back
    Bytes mixed = lhatest::textBytes(100000, 4);
    const Bytes noise = lhatest::randomBytes(50000, 5);
    // The noise lands between bytes 30000 and 80000, so the encoder has to cope with data that
    // changes its nature twice within one stream.
    mixed.insert(mixed.begin() + 30000, noise.begin(), noise.end());
    return {
        {"empty", {}},
        {"one byte", {'x'}},
        {"two bytes", {'x', 'y'}},
        {"a long run of one byte", Bytes(300000, 'a')},
        {"every byte value", allBytes},
        {"random", lhatest::randomBytes(70000, 1)},
        {"a match at the far end of the window", farRepeat},
        {"text and noise", mixed},
        {"1 MB of text, many blocks", lhatest::textBytes(1 << 20, 2)},
    };
}

TEST(Lh5Codec, RoundTripsEveryKindOfData) {
    for (const RoundTripCase& row : roundTripCases()) {
        SCOPED_TRACE(row.name);
        const Bytes packed = lha::lh5Compress(row.data);
        // The decoder is told the original size and stops by it, so the caller has to keep that
        // number along with the packed bytes.
        EXPECT_EQ(lha::lhDecompress(packed, row.data.size()), row.data);
    }
}

TEST(Lh5Codec, PacksRepetitiveDataWellAndRandomDataNotMuchWorse) {
    const Bytes text = lhatest::textBytes(1 << 20, 9);
    EXPECT_LT(lha::lh5Compress(text).size(), text.size() / 3);
    EXPECT_LT(lha::lh5Compress(Bytes(100000, 0)).size(), 1000u);
    const Bytes random = lhatest::randomBytes(100000, 9);
    // Random data may grow by less than a fiftieth: 100000 bytes have to stay below 102000.
    EXPECT_LT(lha::lh5Compress(random).size(), random.size() + random.size() / 50);
}

TEST(Lh5Codec, OutputDoesNotDependOnHowTheInputArrives) {
    const Bytes data = lhatest::textBytes(400000, 11);
    const Bytes whole = lha::lh5Compress(data);
    Bytes pieces;
    // The encoder hands out packed bytes through this callback as it goes. The vector is declared
    // before the encoder, so it is still there for as long as the callback may run.
    lha::Lh5Encoder encoder([&](const uint8_t* bytes, size_t size) {
        pieces.insert(pieces.end(), bytes, bytes + size);
    });
    // The steps are 1, 4, 13 and so on up to 9841, then fall back to 2524 and climb again, so very
    // small writes and writes larger than the 8192-byte window both occur.
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step % 9000 * 3 + 1) {
        encoder.write(data.data() + at, std::min(step, data.size() - at));
    }
    // Writes out what the encoder still holds back; the output and its size are complete only
    // after this call.
    encoder.finish();
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(encoder.packedSize(), whole.size());
}

TEST(LhDecoder, DamagedInputFailsCleanly) {
    const Bytes data = lhatest::textBytes(50000, 12);
    const Bytes packed = lha::lh5Compress(data);

    // Cut short: the decoder must not make up the missing bits.
    EXPECT_THROW(
        lha::lhDecompress(Bytes(packed.begin(), packed.begin() + packed.size() / 2), data.size()),
        lha::ArchiveError);
    EXPECT_THROW(lha::lhDecompress({}, 10), lha::ArchiveError);

    // Random damage: an error or wrong bytes, never a crash or more bytes than asked.
    std::mt19937 random(13);
    for (int round = 0; round < 300; ++round) {
        Bytes damaged = packed;
        for (int flips = 0; flips < 1 + round % 4; ++flips) {
            // The mask lies between 1 and 255 and is never 0, so a hit really changes the byte it
            // falls on.
            damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        }
        try {
            // Damage may go unnoticed by the decoder, so the content is not compared; the size
            // must still be exactly what was asked for.
            EXPECT_EQ(lha::lhDecompress(damaged, data.size()).size(), data.size());
        } catch (const lha::ArchiveError& error) {
            EXPECT_EQ(error.kind(), lha::ErrorKind::CorruptData);
        }
    }
    for (int round = 0; round < 100; ++round) {
        const Bytes garbage = lhatest::randomBytes(64 + round * 10, 100 + round);
        // Garbage is tried with the dictionary size of each supported method. Decoding without an
        // error is accepted too, so only the kind of a thrown error is checked.
        for (const int bits : {12, 13, 15, 16}) {
            try {
                lha::lhDecompress(garbage, 5000, bits);
            } catch (const lha::ArchiveError& error) {
                EXPECT_EQ(error.kind(), lha::ErrorKind::CorruptData);
            }
        }
    }
}

TEST(LhDecoder, KnowsTheDictionaryOfEachMethod) {
    // The number is the power of two of the window: 13 bits are the 8192 bytes that the far match
    // above reaches back.
    EXPECT_EQ(lha::dictionaryBitsOfMethod("-lh4-"), 12);
    EXPECT_EQ(lha::dictionaryBitsOfMethod("-lh5-"), 13);
    EXPECT_EQ(lha::dictionaryBitsOfMethod("-lh6-"), 15);
    EXPECT_EQ(lha::dictionaryBitsOfMethod("-lh7-"), 16);
    // Methods without support give 0.
    EXPECT_EQ(lha::dictionaryBitsOfMethod("-lh1-"), 0);
    EXPECT_EQ(lha::dictionaryBitsOfMethod("-lzs-"), 0);
}

/** Reads headers from bytes in memory. */
class MemorySource : public lha::HeaderSource {
public:
    // Copies the bytes into a string, so the views handed out stay valid even when the source was
    // built from a temporary, as in the end mark check below.
    explicit MemorySource(const Bytes& bytes) : bytes_(bytes.begin(), bytes.end()) {}
    // Counts from the start of the data on every call, not from where the last one ended. A view
    // shorter than asked tells the reader that the data stops there.
    std::string_view bytes(size_t count) override {
        return std::string_view(bytes_).substr(0, std::min(count, bytes_.size()));
    }

private:
    std::string bytes_;
};

TEST(LhaHeader, Level2HeadersReadBackAsWritten) {
    // A packed file, a folder and a stored file; the third sets just its method and path, so the
    // default values have to survive the trip as well.
    std::vector<lha::LhaHeader> headers(3);
    headers[0].method = "-lh5-";
    headers[0].path = "Music/Town/theme.mid";
    headers[0].packedSize = 1234;
    headers[0].originalSize = 99999;
    headers[0].crc = 0xBEEF;
    headers[0].modified = 1700000000;
    headers[0].unixMode = 0100644;
    headers[1].method = "-lhd-";
    headers[1].path = "Music/Town";
    headers[1].unixMode = 040755;
    headers[2].method = "-lh0-";
    headers[2].path = "top.txt";
    for (const lha::LhaHeader& header : headers) {
        SCOPED_TRACE(header.path);
        const Bytes bytes = lha::encodeHeader(header);
        MemorySource source(bytes);
        size_t size = 0;
        const auto read = lha::readHeader(source, size);
        ASSERT_TRUE(read);
        // The reported size must cover the whole header, since the packed data of a file begins
        // right behind it.
        EXPECT_EQ(size, bytes.size());
        EXPECT_EQ(read->method, header.method);
        EXPECT_EQ(read->path, header.path);
        EXPECT_EQ(read->packedSize, header.packedSize);
        EXPECT_EQ(read->originalSize, header.originalSize);
        EXPECT_EQ(read->crc, header.crc);
        EXPECT_EQ(read->modified, header.modified);
        EXPECT_EQ(read->unixMode, header.unixMode);
        EXPECT_EQ(read->level, 2);
    }
}

TEST(LhaHeader, NeverStartsWithTheEndMark) {
    // A header whose size is a multiple of 256 would begin with a zero byte, which readers
    // take for the end of the archive; a padding byte prevents it.
    bool sawPadding = false;
    // Growing the name one character at a time takes the header size past 256 and 512, the sizes
    // that need the padding.
    for (size_t nameLength = 1; nameLength < 600; ++nameLength) {
        lha::LhaHeader header;
        header.method = "-lh0-";
        header.path = std::string(nameLength, 'n');
        const Bytes bytes = lha::encodeHeader(header);
        ASSERT_NE(bytes[0], 0) << nameLength;
        MemorySource source(bytes);
        size_t size = 0;
        const auto read = lha::readHeader(source, size);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->path, header.path);
        // A padded header is one byte longer than a multiple of 256, for example 257, and so
        // begins with 1 and not 0.
        sawPadding = sawPadding || bytes.size() % 256 == 1;
    }
    // Guards the test itself: without a padded header in the range, the loop would have proved
    // nothing about padding.
    EXPECT_TRUE(sawPadding);
}

TEST(LhaHeader, DamagedHeadersAreReported) {
    lha::LhaHeader header;
    header.method = "-lh5-";
    header.path = "Map0001.lmu";
    const Bytes good = lha::encodeHeader(header);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes flipped = good;
    flipped[30] ^= 0x20; // inside the name: the header CRC no longer matches
    Bytes level9 = good;
    // Byte 20 holds the header level.
    level9[20] = 9;
    Bytes badExtension = good;
    // Bytes 24 and 25 hold the size of the first extended header, low byte first.
    badExtension[24] = 1; // first extended header of size 1
    badExtension[25] = 0;
    // The two cuts fall on either side of the level at byte 20: 30 bytes still include it, 10 do
    // not.
    const Case cases[] = {
        {"header CRC mismatch", flipped},
        {"unknown header level", level9},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 30)},
        {"cut before the level", Bytes(good.begin(), good.begin() + 10)},
        {"an extended header too short", badExtension},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        MemorySource source(row.bytes);
        size_t size = 0;
        try {
            lha::readHeader(source, size);
            // Reached only when reading did not throw; it records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << "no error";
        } catch (const lha::ArchiveError& error) {
            EXPECT_EQ(error.kind(), lha::ErrorKind::CorruptData);
        }
    }

    // A single zero byte is the end of the archive and not damage: no header comes back, no error
    // is thrown, and the size 9 is replaced by the one byte read.
    MemorySource end(Bytes{0});
    size_t size = 9;
    EXPECT_FALSE(lha::readHeader(end, size));
    EXPECT_EQ(size, 1u);
}

} // namespace
