// The "XYZ1" reader and writer: the exact layout, round trips, and malformed input.

#include "media/LumeoXyz.h"

#include "ImageTestFiles.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Endian.h"
#include "vcl/core/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

using namespace image_testing;

std::vector<uint8_t> xyzBytes(TBitmap& bitmap) {
    TMemoryStream stream;
    WriteXyzStream(&bitmap, &stream);
    const auto* data = static_cast<const uint8_t*>(stream.Memory());
    // Copies the bytes out, because the memory belongs to the stream and goes away with it on
    // return.
    return {data, data + stream.Size()};
}

void readXyz(TBitmap& bitmap, const std::vector<uint8_t>& bytes) {
    TBytesStream stream(bytes.data(), Int64(bytes.size()));
    ReadXyzStream(&bitmap, &stream);
}

// Puts the 8-byte header in front of the data exactly as given. Nothing is compressed or compared
// with the size, so the tests can build files whose parts contradict each other.
std::vector<uint8_t> xyzFile(uint16_t width, uint16_t height, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> file = {'X', 'Y', 'Z', '1', 0, 0, 0, 0};
    putU16le(&file[4], width);
    putU16le(&file[6], height);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

const String invalidXyz = "无效的 XYZ 图片"_ansi;
const String zlibError = "Zlib 错误"_ansi;

TEST(LumeoXyz, WritesSignatureSizeAndOneZlibStreamOfPaletteAndRows) {
    TBitmap bitmap;
    fillBitmap(bitmap, palettePicture(3, 2, 5), true);
    const auto file = xyzBytes(bitmap);
    ASSERT_GT(file.size(), 8u);
    // Width and height are 16-bit little-endian, so 3 x 2 is stored as 3, 0, 2, 0.
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
              (std::vector<uint8_t>{'X', 'Y', 'Z', '1', 3, 0, 2, 0}));
    const auto data = inflated(std::vector<uint8_t>(file.begin() + 8, file.end()));
    // The palette is stored with all 256 entries of 3 bytes, however few colours are used, and the
    // rows follow without padding: 3 * 2 = 6 bytes, where rows aligned to 4 would take 8.
    ASSERT_EQ(data.size(), 768u + 6u);
    const auto palette = bitmap.Palette();
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(data[3 * i], palette[i].peRed);
        EXPECT_EQ(data[3 * i + 1], palette[i].peGreen);
        EXPECT_EQ(data[3 * i + 2], palette[i].peBlue);
    }
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Pixel (2, 1) sits at 768 + 1 * 3 + 2 = 773, the last byte of the data.
            EXPECT_EQ(data[768 + size_t(y * 3 + x)], bitmap.surface().pixel(x, y));
        }
    }
}

TEST(LumeoXyz, ReadsWhatItWrites) {
    TBitmap source;
    // A width of 41 is no multiple of 4, so confusing the packed rows of the file with aligned
    // bitmap rows would shift the pixels.
    fillBitmap(source, palettePicture(41, 13, 250), true);
    TBitmap read;
    readXyz(read, xyzBytes(source));
    EXPECT_EQ(read.PixelFormat(), pf8bit);
    EXPECT_TRUE(read.surface().samePixels(source.surface()));
}

TEST(LumeoXyz, WritesOtherFormatsAsEightBitAndLeavesTheBitmap) {
    TBitmap source;
    fillBitmap(source, palettePicture(9, 4, 16), true);
    source.SetPixelFormat(pf4bit);
    TBitmap read;
    readXyz(read, xyzBytes(source));
    EXPECT_EQ(read.PixelFormat(), pf8bit);
    // Compares colours, not indices, because the conversion to 8 bits is free to number the
    // palette differently.
    EXPECT_EQ(rgbOf(read), rgbOf(source));
    EXPECT_EQ(source.PixelFormat(), pf4bit);
}

TEST(LumeoXyz, ZeroSizeReadsAsAnEmptyBitmap) {
    TBitmap read;
    // One side of 0 is enough for an empty bitmap, even with 7 rows declared. The data still
    // carries a full palette.
    readXyz(read, xyzFile(0, 7, deflated(std::vector<uint8_t>(768))));
    EXPECT_TRUE(read.Empty());
}

TEST(LumeoXyz, ReadsFromTheStreamPosition) {
    TBitmap source;
    fillBitmap(source, palettePicture(5, 5, 9), true);
    std::vector<uint8_t> bytes = {7, 7};
    const auto xyz = xyzBytes(source);
    bytes.insert(bytes.end(), xyz.begin(), xyz.end());
    TBytesStream stream(bytes.data(), Int64(bytes.size()));
    // Skips the two leading bytes. A reader that went back to the start would meet them in place
    // of the signature and fail.
    stream.SetPosition(2);
    TBitmap read;
    ReadXyzStream(&read, &stream);
    EXPECT_TRUE(read.surface().samePixels(source.surface()));
}

TEST(LumeoXyz, MalformedInputRaisesAndLeavesTheBitmap) {
    const std::vector<uint8_t> fourPixels(768 + 4, 1);
    auto damaged = deflated(fourPixels);
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0xAA;
    // Removes the 4-byte checksum that ends a zlib stream and two bytes before it, so the stream
    // stops before its proper end.
    auto cut = deflated(fourPixels);
    cut.erase(cut.end() - 6, cut.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        String message;
    };
    // A 2 x 2 file must unpack to 768 + 4 = 772 bytes. With 770 the last pixels are missing and
    // the file is called invalid; with 800 the surplus counts as a zlib error. The last case
    // declares 4294836225 pixels, beyond a signed 32-bit count, with data for four.
    const Case cases[] = {
        {"signature", {'X', 'Y', 'Z', '2', 2, 0, 2, 0}, invalidXyz},
        {"header cut", {'X', 'Y', 'Z', '1', 2, 0}, SReadError},
        {"empty", {}, SReadError},
        {"no data", xyzFile(2, 2, {}), zlibError},
        {"data ends before the last pixel", xyzFile(2, 2, deflated(std::vector<uint8_t>(770))),
         invalidXyz},
        {"more data than the size", xyzFile(2, 2, deflated(std::vector<uint8_t>(800))), zlibError},
        {"cut data", xyzFile(2, 2, cut), zlibError},
        {"not zlib", xyzFile(2, 2, {1, 2, 3, 4, 5, 6}), zlibError},
        {"size the data cannot hold", xyzFile(65535, 65535, deflated(fourPixels)), invalidXyz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        fillBitmap(bitmap, palettePicture(3, 3, 4), true);
        try {
            readXyz(bitmap, c.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // The bitmap starts 3 wide and no file here declares that width, so 3 shows that a failed
        // read did not resize it.
        EXPECT_EQ(bitmap.Width(), 3);
    }
    TBitmap bitmap;
    // Kept out of the table because the flipped bytes may surface as different errors; just the
    // raising is required.
    EXPECT_THROW(readXyz(bitmap, xyzFile(2, 2, damaged)), Exception);
}

TEST(LumeoXyz, WriterRefusesSidesBeyondSixteenBits) {
    TBitmap wide;
    wide.SetPixelFormat(pf8bit);
    // The first width that does not fit into the header's 16-bit field, where it would be cut to
    // 0.
    wide.SetWidth(65536);
    wide.SetHeight(1);
    TMemoryStream stream;
    try {
        WriteXyzStream(&wide, &stream);
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), invalidXyz);
    }
    // The size is checked before the first byte goes out, so a refusal leaves no partial header
    // behind.
    EXPECT_EQ(stream.Size(), 0);
}

TEST(LumeoXyz, PictureClassReadsAndWritesThroughStreams) {
    TLumeoXyz source;
    fillBitmap(source, palettePicture(6, 5, 20), true);
    TMemoryStream stream;
    source.SaveToStream(&stream);
    // Saving leaves the position at the end, and loading starts from the current position, so the
    // stream has to be rewound.
    stream.SetPosition(0);
    TLumeoXyz read;
    read.LoadFromStream(&stream);
    EXPECT_TRUE(read.surface().samePixels(source.surface()));
}

} // namespace
