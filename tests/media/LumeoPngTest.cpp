// The PNG reader and writer on bytes made here: round trips, the chunk layout the writer makes,
// image data split anywhere, and every kind of malformed input.

#include "media/LumeoPng.h"

#include "ImageTestFiles.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/MemoryStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace image_testing;

// Copies the written bytes out, because the stream and its memory end with this function. The
// braced pair of pointers picks the range constructor of the vector, not a list of two elements.
std::vector<uint8_t> pngBytes(TBitmap& bitmap) {
    TMemoryStream stream;
    WritePngStream(&bitmap, &stream);
    const auto* data = static_cast<const uint8_t*>(stream.Memory());
    return {data, data + stream.Size()};
}

void readPng(TBitmap& bitmap, const std::vector<uint8_t>& bytes) {
    TBytesStream stream(bytes.data(), Int64(bytes.size()));
    ReadPngStream(&bitmap, &stream);
}

/** A PNG of raw filtered rows (each row: filter byte, data) for the given header. */
std::vector<uint8_t> handMadePng(const std::vector<uint8_t>& header,
                                 const std::vector<uint8_t>& filteredRows,
                                 const std::vector<PngChunk>& before = {}) {
    // The extra chunks go between the header and the image data, where PNG requires a palette to
    // stand. All rows form one zlib stream in one IDAT chunk.
    std::vector<PngChunk> chunks = {{"IHDR", header}};
    chunks.insert(chunks.end(), before.begin(), before.end());
    chunks.push_back({"IDAT", deflated(filteredRows)});
    chunks.push_back({"IEND", {}});
    return pngFile(chunks);
}

// The first text is expected for files that break the format, the second for a proper header whose
// depth, colour type or interlacing the reader does not take.
const String invalidPng = "无效的 PNG 图片"_ansi;
const String unsupportedPng = "不支援的 PNG 图片！确保您使用的是 8 位元(256 色)。"_ansi;

// Sources of up to 8 bits per pixel come back as pf8bit, deeper ones as pf24bit. A width of 37
// leaves a 1-bit row ending inside a byte and a 4-bit row ending in half a byte, so the widening
// to whole bytes is tested at the row end too.
TEST(LumeoPng, RoundTripsIndexedAndTruecolourPictures) {
    struct Case {
        const char* name;
        TPixelFormat format;
        TPixelFormat readBack;
    };
    const Case cases[] = {
        {"pf1bit", pf1bit, pf8bit},    {"pf4bit", pf4bit, pf8bit},    {"pf8bit", pf8bit, pf8bit},
        {"pf16bit", pf16bit, pf24bit}, {"pf24bit", pf24bit, pf24bit}, {"pf32bit", pf32bit, pf24bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap source;
        fillBitmap(source, palettePicture(37, 11, 2), c.format == pf8bit);
        // For the other formats noise replaces the first fill and is then converted. The
        // comparison below uses the source after this conversion, so colours lost by going to 1, 4
        // or 16 bits do not count as errors of the PNG code.
        if (c.format != pf8bit) {
            fillBitmap(source, noisyPicture(37, 11, 5), false);
            source.SetPixelFormat(c.format);
        }
        TBitmap read;
        readPng(read, pngBytes(source));
        EXPECT_EQ(read.PixelFormat(), c.readBack);
        EXPECT_EQ(rgbOf(read), rgbOf(source));
        if (c.readBack == pf8bit) {
            const auto palette = read.Palette();
            ASSERT_EQ(palette.size(), 256u);
            const auto sourcePalette = source.Palette();
            for (size_t i = 0; i < 256; ++i) {
                // The palette read back has 256 entries however few the source had. Entries beyond
                // the source's own palette must be black, and the fourth byte must be 0, as PNG
                // palettes store only three bytes per colour.
                const TPaletteEntry expected =
                    i < sourcePalette.size() ? sourcePalette[i] : TPaletteEntry{};
                EXPECT_EQ(palette[i],
                          (TPaletteEntry{expected.peRed, expected.peGreen, expected.peBlue, 0}))
                    << "entry " << i;
            }
        }
    }
}

// Equal colours alone would not show a renumbered palette, so the stored indexes are compared one
// by one.
TEST(LumeoPng, IndexedPixelsKeepTheirIndexes) {
    TBitmap source;
    fillBitmap(source, palettePicture(20, 9, 200), true);
    TBitmap read;
    readPng(read, pngBytes(source));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(read.surface().pixel(x, y), source.surface().pixel(x, y));
        }
    }
}

TEST(LumeoPng, WriterMakesHeaderPaletteFullImageChunksAndEnd) {
    TBitmap bitmap;
    fillBitmap(bitmap, noisyPicture(300, 300, 9), false);
    const RgbPicture before = rgbOf(bitmap);
    const auto chunks = pngChunks(pngBytes(bitmap));

    // Needed before the accesses below: the chunk before the last is addressed as size() - 2,
    // which would wrap round on a shorter list.
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.front().data, headerData(300, 300, 8, 2));
    EXPECT_EQ(chunks.back().type, "IEND");
    EXPECT_TRUE(chunks.back().data.empty());
    // 270,300 bytes of noise deflate to more than four full buffers.
    for (size_t i = 1; i + 2 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].type, "IDAT");
        EXPECT_EQ(chunks[i].data.size(), 65536u);
    }
    EXPECT_EQ(chunks[chunks.size() - 2].type, "IDAT");
    // The writer sends out a chunk whenever its 65536-byte buffer is full, and the remainder goes
    // into a last, shorter one.
    EXPECT_LT(chunks[chunks.size() - 2].data.size(), 65536u);
    // Four full IDAT chunks hold 262,144 bytes, less than the noise needs, so there is at least a
    // fifth; with IHDR and IEND that makes seven.
    EXPECT_GE(chunks.size(), 7u);
    // Rows unfiltered, red first.
    const auto rows = inflated(imageData(pngFile(chunks)));
    // Each row is one filter byte and 300 * 3 = 900 colour bytes.
    ASSERT_EQ(rows.size(), 300u * 901u);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(std::vector<uint8_t>(rows.begin() + 1, rows.begin() + 901),
              std::vector<uint8_t>(before.rgb.begin(), before.rgb.begin() + 900));
    // The caller's bitmap is left as it was.
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(rgbOf(bitmap), before);
}

// The picture is written as 8-bit indexed (depth 8, colour type 3), with the palette filled up to
// 256 * 3 = 768 bytes. The widening must happen on a copy, since the caller's bitmap has to stay
// pf4bit.
TEST(LumeoPng, WriterGivesFourBitPicturesAFullPalette) {
    TBitmap bitmap;
    fillBitmap(bitmap, palettePicture(10, 4, 16), true);
    bitmap.SetPixelFormat(pf4bit);
    const auto chunks = pngChunks(pngBytes(bitmap));
    ASSERT_EQ(chunks[1].type, "PLTE");
    EXPECT_EQ(chunks[1].data.size(), 768u);
    EXPECT_EQ(chunks[0].data, headerData(10, 4, 8, 3));
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
}

// Only EInvalidGraphic is caught, so an exception of another class fails the test as well as none
// at all.
TEST(LumeoPng, WriterRefusesAnEmptyBitmap) {
    TBitmap empty;
    TMemoryStream stream;
    try {
        WritePngStream(&empty, &stream);
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "位图为空。"_ansi);
    }
}

// A CRC that does not match is no error for this reader: the picture must come out unchanged.
// Adding a check to the reader would break this case.
TEST(LumeoPng, ChunkCrcsAreNotChecked) {
    TBitmap source;
    fillBitmap(source, noisyPicture(23, 17, 3), false);
    TBitmap read;
    readPng(read, pngFile(pngChunks(pngBytes(source)), false));
    EXPECT_EQ(rgbOf(read), rgbOf(source));
}

// PNG lets the zlib stream be cut into IDAT chunks at any byte. Pieces of one byte split even the
// two-byte zlib header, and 70 is the length of one raw row (1 + 23 * 3), so the reader must carry
// its inflate state and a partly filled row from one chunk to the next.
TEST(LumeoPng, ImageDataSplitAnywhereReadsTheSame) {
    TBitmap source;
    fillBitmap(source, noisyPicture(23, 17, 4), false);
    const auto whole = pngBytes(source);
    for (size_t piece : {1u, 2u, 7u, 70u, 1000u}) {
        SCOPED_TRACE(piece);
        TBitmap read;
        readPng(read, resplitImageData(whole, piece));
        EXPECT_EQ(rgbOf(read), rgbOf(source));
    }
}

TEST(LumeoPng, EmptyImageChunksAndOtherChunksAreHarmless) {
    TBitmap source;
    fillBitmap(source, palettePicture(12, 5, 40), true);
    auto chunks = pngChunks(pngBytes(source));
    // The small picture starts as IHDR, PLTE, IDAT, IEND. After the four insertions the order is
    // IHDR, tEXt, PLTE, tRNS, empty IDAT, IDAT, empty IDAT, IEND, so each position depends on the
    // insertions before it.
    chunks.insert(chunks.begin() + 1, {"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'}});
    chunks.insert(chunks.begin() + 3, {"tRNS", {0, 128, 255}});
    chunks.insert(chunks.end() - 2, {"IDAT", {}});
    // This empty chunk comes after the zlib stream has ended, so the reader must accept an IDAT
    // chunk with nothing left to inflate.
    chunks.insert(chunks.end() - 1, {"IDAT", {}});
    TBitmap read;
    readPng(read, pngFile(chunks));
    EXPECT_EQ(rgbOf(read), rgbOf(source));
}

// The three bytes in front are no part of the picture. A reader that went back to the start of the
// stream would take them for the signature and fail.
TEST(LumeoPng, ReadsFromTheStreamPosition) {
    TBitmap source;
    fillBitmap(source, noisyPicture(8, 8, 1), false);
    std::vector<uint8_t> bytes = {1, 2, 3};
    const auto png = pngBytes(source);
    bytes.insert(bytes.end(), png.begin(), png.end());
    TBytesStream stream(bytes.data(), Int64(bytes.size()));
    stream.SetPosition(3);
    TBitmap read;
    ReadPngStream(&read, &stream);
    EXPECT_EQ(rgbOf(read), rgbOf(source));
}

TEST(LumeoPng, PaethTiesGoToLeftThenUp) {
    // Two columns: pixel (1, 1) is predicted from left (0, 1), up (1, 0) and corner (0, 0).
    // Pixel (0, 1) is predicted from up alone. Predictions worked by hand:
    struct Case {
        const char* name;
        std::vector<uint8_t> rows;
        uint32_t expected;
    };
    // Filter 4 adds the prediction to the stored byte modulo 256. In the first case the stored
    // byte is 246, and 246 + 20 = 266 leaves 10 for pixel (0, 1). The last byte of each case is 0,
    // so pixel (1, 1) equals its prediction.
    const Case cases[] = {
        // corner 20, up 25, left 10: estimate 15 is 5 from left and corner, 10 from up: left.
        {"left before corner", {0, 20, 25, 4, uint8_t(10 - 20), 0}, 10},
        // corner 20, up 10, left 25: estimate 15 is 5 from up and corner, 10 from left: up.
        {"up before corner", {0, 20, 10, 4, 5, 0}, 10},
        // corner 10, up 12, left 40: estimate 42 is 2 from left: left.
        {"nearest", {0, 10, 12, 4, 30, 0}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap read;
        // No PLTE chunk is given: the reader takes an indexed picture without one, and the test
        // looks at indexes, not colours.
        readPng(read, handMadePng(headerData(2, 2, 8, 3), c.rows));
        EXPECT_EQ(read.surface().pixel(1, 1), c.expected);
    }
}

// Left means the same colour byte one pixel back, three bytes here. Taking the byte just before
// instead would turn the second row into 1, 3, 6, 10, 15, 21.
TEST(LumeoPng, FiltersUseWholePixelsOnTruecolourRows) {
    const std::vector<uint8_t> rows = {
        0, 10, 20, 30, 40, 50, 60, // none
        1, 1,  2,  3,  4,  5,  6,  // sub: 1 2 3, then 4 + 1, 5 + 2, 6 + 3
        3, 8,  8,  8,  0,  0,  0,  // average of left (0 for the first pixel) and up
    };
    TBitmap read;
    readPng(read, handMadePng(headerData(2, 3, 8, 2), rows));
    // Average, byte by byte: 8 + (0 + 1) / 2 = 8, 8 + (0 + 2) / 2 = 9, 8 + (0 + 3) / 2 = 9,
    // 0 + (8 + 5) / 2 = 6, 0 + (9 + 7) / 2 = 8, 0 + (9 + 9) / 2 = 9.
    EXPECT_EQ(rgbOf(read).rgb, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, //
                                                     1, 2, 3, 5, 7, 9,       //
                                                     8, 9, 9, 6, 8, 9}));
}

// PNG defines filter types 0 to 4. A row marked 9 raises nothing, and its bytes are kept as if it
// were unfiltered.
TEST(LumeoPng, UnknownFilterTypeLeavesTheRow) {
    TBitmap read;
    readPng(read, handMadePng(headerData(2, 2, 8, 3), {0, 1, 2, 9, 7, 8}));
    EXPECT_EQ(read.surface().pixel(0, 1), 7u);
    EXPECT_EQ(read.surface().pixel(1, 1), 8u);
}

// The chunk holds two colours, yet the bitmap gets all 256 entries. Entry 2 is the first one not
// covered.
TEST(LumeoPng, PaletteEntriesTheChunkDoesNotCoverAreBlack) {
    std::vector<uint8_t> palette = {255, 0, 0, 0, 255, 0};
    TBitmap read;
    readPng(read, handMadePng(headerData(2, 1, 8, 3), {0, 0, 1}, {{"PLTE", palette}}));
    const auto entries = read.Palette();
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0], (TPaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(entries[1], (TPaletteEntry{0, 255, 0, 0}));
    EXPECT_EQ(entries[2], (TPaletteEntry{0, 0, 0, 0}));
}

struct BadPng {
    const char* name;
    std::vector<uint8_t> bytes;
    String message;
};

std::vector<uint8_t> withChunks(const std::vector<PngChunk>& chunks) {
    return pngFile(chunks);
}

// The common header is 4 by 2 pixels, 8-bit indexed, so a row is 5 bytes (filter and 4 indexes)
// and the whole image 10. Each case breaks one rule and names the exact message that has to come
// out.
std::vector<BadPng> badPngs() {
    const auto header = headerData(4, 2, 8, 3);
    const auto rows = deflated({0, 1, 2, 3, 4, 0, 5, 6, 7, 8});
    // A complete zlib stream that ends after the first of the two rows. Inflating it succeeds, so
    // the missing row has to be noticed by counting.
    const auto oneRow = deflated({0, 1, 2, 3, 4});
    // The cut falls inside the compressed stream, so with the first half alone the data is
    // unfinished, and a chunk of another type may not come between the halves.
    auto firstHalf = std::vector<uint8_t>(rows.begin(), rows.begin() + 5);
    auto secondHalf = std::vector<uint8_t>(rows.begin() + 5, rows.end());
    std::vector<uint8_t> signature = withChunks({{"IHDR", header}, {"IEND", {}}});
    // Turns the P of the signature into Q and leaves the chunks after it intact.
    signature[1] = 'Q';
    // The cases with a lone IHDR chunk have to be refused on the header itself; reading on would
    // hit the end of the data and give SReadError instead. The palette lengths lie just past the
    // rules: 771 bytes are 257 colours, and 10 is no multiple of 3. A truecolour picture of 60000
    // by 60000 would need 10,800,000,000 bytes, more than 32 bits can count. In the damaged data a
    // good zlib header is followed by 0xFF, which asks for the reserved block type 3.
    return {
        {"bad signature", signature, invalidPng},
        {"16-bit", withChunks({{"IHDR", headerData(4, 2, 16, 2)}}), unsupportedPng},
        {"4-bit indexed", withChunks({{"IHDR", headerData(4, 2, 4, 3)}}), unsupportedPng},
        {"grey", withChunks({{"IHDR", headerData(4, 2, 8, 0)}}), unsupportedPng},
        {"truecolour with alpha", withChunks({{"IHDR", headerData(4, 2, 8, 6)}}), unsupportedPng},
        {"interlaced", withChunks({{"IHDR", headerData(4, 2, 8, 3, 1)}}), unsupportedPng},
        {"long header", withChunks({{"IHDR", {0, 0, 0, 4, 0, 0, 0, 2, 8, 3, 0, 0, 0, 0}}}),
         invalidPng},
        {"short header", withChunks({{"IHDR", {0, 0, 0, 4, 0, 0, 0, 2, 8, 3, 0, 0}}}), invalidPng},
        {"zero width", withChunks({{"IHDR", headerData(0, 2, 8, 3)}}), invalidPng},
        {"zero height", withChunks({{"IHDR", headerData(4, 0, 8, 3)}}), invalidPng},
        {"size beyond the data",
         withChunks({{"IHDR", headerData(60000, 60000, 8, 2)}, {"IDAT", rows}, {"IEND", {}}}),
         invalidPng},
        {"second header",
         withChunks({{"IHDR", header}, {"IHDR", headerData(4000, 2, 8, 3)}, {"IEND", {}}}),
         invalidPng},
        {"image data before the header",
         withChunks({{"IDAT", rows}, {"IHDR", header}, {"IEND", {}}}), invalidPng},
        {"palette too long", withChunks({{"IHDR", header}, {"PLTE", std::vector<uint8_t>(771)}}),
         invalidPng},
        {"palette of odd length",
         withChunks({{"IHDR", header}, {"PLTE", std::vector<uint8_t>(10)}}), invalidPng},
        {"end with data", withChunks({{"IHDR", header}, {"IDAT", rows}, {"IEND", {0}}}),
         invalidPng},
        {"row cut by another chunk",
         withChunks({{"IHDR", header},
                     {"IDAT", firstHalf},
                     {"tEXt", {'a', 0}},
                     {"IDAT", secondHalf},
                     {"IEND", {}}}),
         invalidPng},
        {"rows missing at the end", withChunks({{"IHDR", header}, {"IDAT", oneRow}, {"IEND", {}}}),
         invalidPng},
        {"no header", withChunks({{"IEND", {}}}), invalidPng},
        {"damaged image data",
         withChunks({{"IHDR", header}, {"IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF}}, {"IEND", {}}}),
         invalidPng},
        {"image data never ends", withChunks({{"IHDR", header}, {"IDAT", firstHalf}}), SReadError},
        {"empty", {}, SReadError},
    };
}

// The bitmap holds another picture beforehand and must still show it after the failure. Some cases
// fail late, such as the end chunk with data, which follows complete rows, so pixels may not reach
// the caller's bitmap before the whole file has been accepted.
TEST(LumeoPng, MalformedInputRaisesAndLeavesTheBitmap) {
    for (const BadPng& bad : badPngs()) {
        SCOPED_TRACE(bad.name);
        TBitmap bitmap;
        fillBitmap(bitmap, palettePicture(3, 3, 4), true);
        const RgbPicture before = rgbOf(bitmap);
        try {
            readPng(bitmap, bad.bytes);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), bad.message);
        }
        EXPECT_EQ(rgbOf(bitmap), before);
    }
}

// The small pieces put many chunk borders into the file, so cuts fall in lengths, types, data and
// CRCs. The last length leaves out just the final byte of the CRC of IEND, so the reader must read
// that CRC in full although it does not check it. The message may differ from cut to cut; only an
// Exception is required.
TEST(LumeoPng, EveryCutOfAFileRaises) {
    TBitmap source;
    fillBitmap(source, palettePicture(9, 6, 30), true);
    const auto whole = resplitImageData(pngBytes(source), 9);
    for (size_t length = 0; length < whole.size(); ++length) {
        TBitmap read;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(length));
        EXPECT_THROW(readPng(read, cut), Exception) << length;
    }
}

TEST(LumeoPng, PictureClassReadsAndWritesThroughStreams) {
    TLumeoPng source;
    fillBitmap(source, noisyPicture(6, 5, 2), false);
    TMemoryStream stream;
    source.SaveToStream(&stream);
    // Saving leaves the position behind the last byte, and loading starts at the current position,
    // so the stream has to be set back first.
    stream.SetPosition(0);
    TLumeoPng read;
    read.LoadFromStream(&stream);
    EXPECT_EQ(rgbOf(read), rgbOf(source));
}

} // namespace
