/*
 * Checks writeBmp and readBmp, which turn a PixelSurface into the bytes of a BMP file and back;
 * the reader answers a surface or an error code. The files come from the writer itself, from
 * headers set byte by byte, and from ImageMagick's convert. Broken files must be refused with the
 * right error, and randomly damaged ones must at least return. The fixture at the end works in a
 * temporary folder and compares colours with ImageMagick through PPM files, a format simple enough
 * to write and parse here.
 */
#include "vcl/graphics/BmpCodec.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vcl::PixelSurface;
using vcl::bmp::BmpError;
using Bytes = std::vector<uint8_t>;

// Puts a 32-bit number together from four bytes, lowest first, as BMP files store it, whatever the
// byte order of the machine. The caller makes sure that at + 3 is inside the vector.
uint32_t le32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
// The reverse of le32: 40 is stored as the bytes 40, 0, 0, 0. It overwrites four bytes that must
// already exist and does not grow the vector.
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
}

// Fills a surface with a pattern that uses every bit of the pixel values, and a palette of
// distinct colours.
PixelSurface patterned(int width, int height, TPixelFormat format) {
    PixelSurface surface(width, height, format);
    if (vcl::isPaletted(format)) {
        std::vector<TPaletteEntry> palette;
        for (size_t i = 0; i < surface.palette().size(); ++i) {
            // Entry 1 is (37, 254, 16). The second component, 255 - i, differs for each of up to
            // 256 entries, so no two colours are equal even where the others wrap.
            palette.push_back({uint8_t(i * 37), uint8_t(255 - i), uint8_t(i * 11 + 5), 0});
        }
        surface.setPalette(palette);
    }
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A linear congruential generator on wrapping 32-bit numbers, so each run makes the
            // same picture. The lowest bits of such a generator repeat quickly, bit 0 just
            // alternates, hence the shift by 7 before the mask.
            seed = seed * 1103515245 + 12345;
            surface.setPixel(x, y, (seed >> 7) & surface.valueMask());
        }
    }
    return surface;
}

TEST(GraphicsBmp, RoundTripsEveryFormatAndRowPadding) {
    for (const auto format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        // At 24 bits, widths 1 to 4 need 3, 6, 9 and 12 bytes and so 1, 2, 3 and 0 bytes of
        // padding. At 1 bit, width 9 is the first to need a second byte.
        for (int width = 1; width <= 9; ++width) {
            for (int height = 1; height <= 3; ++height) {
                const PixelSurface original = patterned(width, height, format);
                const auto read = vcl::bmp::readBmp(vcl::bmp::writeBmp(original));
                ASSERT_TRUE(read.surface) << vcl::bmp::describe(read.error);
                EXPECT_TRUE(read.surface->samePixels(original))
                    << format << " " << width << " x " << height;
            }
        }
    }
}

TEST(GraphicsBmp, ShortPalettesKeepTheirLength) {
    PixelSurface surface(2, 2, pf8bit);
    surface.setPalette({{42, 101, 181, 0}, {128, 128, 128, 0}, {255, 255, 255, 0}});
    surface.setPixel(1, 1, 2);
    const Bytes file = vcl::bmp::writeBmp(surface);
    // A 0 in this field would stand for a full palette of 256, so a short palette keeps its length
    // only if the count is written.
    EXPECT_EQ(le32(file, 46), 3u); // colours used
    const auto read = vcl::bmp::readBmp(file);
    ASSERT_TRUE(read.surface);
    EXPECT_EQ(read.surface->palette(), surface.palette());
    EXPECT_EQ(read.surface->pixel(1, 1), 2u);
}

TEST(GraphicsBmp, WritesAnInfoHeaderAndRowsBottomUp) {
    struct Case {
        TPixelFormat format;
        uint16_t bits;
        uint32_t compression;
        uint32_t colors;
        uint32_t pixelsAt;
    };
    // The pixels start after 14 + 40 header bytes and 4 bytes per palette entry: 54 + 4 * 256 =
    // 1078 at 8 bits. The 5-6-5 format has three 4-byte masks instead, which gives 54 + 12 = 66.
    const std::vector<Case> cases = {
        {pf1bit, 1, 0, 2, 62},   {pf4bit, 4, 0, 16, 118}, {pf8bit, 8, 0, 256, 1078},
        {pf15bit, 16, 0, 0, 54}, {pf16bit, 16, 3, 0, 66}, {pf24bit, 24, 0, 0, 54},
        {pf32bit, 32, 0, 0, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        PixelSurface surface(3, 2, c.format);
        surface.setPixel(0, 1, 1); // bottom-left pixel: first in the file
        const Bytes file = vcl::bmp::writeBmp(surface);
        const size_t stride = size_t(vcl::rowStrideFor(3, c.format));
        // The stride includes the padding: at 24 bits a row of 3 pixels takes 12 bytes, not 9.
        ASSERT_EQ(file.size(), c.pixelsAt + 2 * stride);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(le32(file, 2), file.size());
        EXPECT_EQ(le32(file, 10), c.pixelsAt);
        EXPECT_EQ(le32(file, 14), 40u);
        EXPECT_EQ(le32(file, 18), 3u);
        EXPECT_EQ(le32(file, 22), 2u);
        // Looks at the low byte of a 16-bit field, which is enough for bit counts up to 32.
        EXPECT_EQ(file[28], c.bits);
        EXPECT_EQ(le32(file, 30), c.compression);
        EXPECT_EQ(le32(file, 34), 2 * stride);
        EXPECT_EQ(le32(file, 46), c.colors);
        // Plain 16-bit files mean 5-5-5, so 5-6-5 has to spell out its masks. That is why this
        // format alone has compression 3 in the table.
        if (c.format == pf16bit) {
            EXPECT_EQ(le32(file, 54), 0xF800u);
            EXPECT_EQ(le32(file, 58), 0x07E0u);
            EXPECT_EQ(le32(file, 62), 0x001Fu);
        }
        const uint8_t first = file[c.pixelsAt];
        // The leftmost pixel sits in the highest bits of a packed byte, so the value 1 is stored
        // as 0x80 at 1 bit and as 0x10 at 4 bits. Wider formats store their low byte first.
        EXPECT_EQ(c.bits == 1 ? first >> 7 : c.bits == 4 ? first >> 4 : first, 1);
    }
    // An empty surface gives no bytes at all, not a file of headers only.
    EXPECT_TRUE(vcl::bmp::writeBmp(PixelSurface()).empty());
}

TEST(GraphicsBmp, WidensChannelsOfAnyMaskWidth) {
    // A 1 x 1 32-bit file with colour masks; the pixel has every bit of every mask set.
    struct Case {
        const char* name;
        uint32_t red, green, blue;
        TColorRef expected;
    };
    // A channel with all its bits set must become 255 whatever its width: the 4-bit blue of the
    // last case does so just like the 28-bit green beside it. A mask of 0 leaves its channel at 0.
    // The very wide masks catch scaling that overflows 32 bits.
    const std::vector<Case> cases = {
        {"10-10-10", 0x3FF00000, 0x000FFC00, 0x000003FF, RGB(255, 255, 255)},
        {"one 32-bit channel", 0xFFFFFFFF, 0, 0, RGB(255, 0, 0)},
        {"a 28-bit channel", 0, 0xFFFFFFF0, 0x0000000F, RGB(0, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Headers, three masks and one 4-byte pixel: 70 bytes, with the pixel at offset 66.
        Bytes file(54 + 12 + 4, 0);
        file[0] = 'B';
        file[1] = 'M';
        put32(file, 2, uint32_t(file.size()));
        put32(file, 10, 66);
        put32(file, 14, 40);
        put32(file, 18, 1);
        put32(file, 22, 1);
        // The plane count and the bit count are 16-bit fields. Their high bytes are already 0, so
        // setting one byte each is enough.
        file[26] = 1;
        file[28] = 32;
        put32(file, 30, 3);
        put32(file, 54, c.red);
        put32(file, 58, c.green);
        put32(file, 62, c.blue);
        put32(file, 66, c.red | c.green | c.blue);
        const auto read = vcl::bmp::readBmp(file);
        ASSERT_TRUE(read.surface) << vcl::bmp::describe(read.error);
        EXPECT_EQ(read.surface->colorAt(0, 0), c.expected);
    }
}

TEST(GraphicsBmp, ReadsTopDownFiles) {
    const PixelSurface original = patterned(5, 4, pf24bit);
    Bytes file = vcl::bmp::writeBmp(original);
    // 5 pixels of 3 bytes make 15, padded to 16.
    const size_t stride = 16;
    Bytes topDown(file.begin(), file.begin() + 54);
    // A negative height says that the top row comes first.
    put32(topDown, 22, uint32_t(-4));
    // The written file starts with the bottom row, so taking its rows from 3 down to 0 puts the
    // top row first. The picture stays the same and only its order in the file changes.
    for (int row = 3; row >= 0; --row) {
        topDown.insert(topDown.end(), file.begin() + 54 + long(row * stride),
                       file.begin() + 54 + long((row + 1) * stride));
    }
    const auto read = vcl::bmp::readBmp(topDown);
    ASSERT_TRUE(read.surface);
    EXPECT_TRUE(read.surface->samePixels(original));
}

// An 8-bit run-length file of 6 x 4 pixels with a 4-entry palette and the given data.
Bytes rle8File(const Bytes& data, int height = 4, int width = 6) {
    // The 16 bytes after the headers are the palette, 4 entries of 4 bytes, so the data starts at
    // offset 70.
    Bytes file(54 + 16, 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 10, 70);
    put32(file, 14, 40);
    put32(file, 18, uint32_t(width));
    put32(file, 22, uint32_t(height));
    file[26] = 1;
    file[28] = 8;
    // Compression 1 is the 8-bit run-length coding.
    put32(file, 30, 1);
    // Without this count the reader would have to take the palette as 256 entries, far more than
    // the file holds.
    put32(file, 46, 4);
    for (int i = 0; i < 4; ++i) {
        file[size_t(54 + 4 * i)] = uint8_t(i * 10);
    }
    file.insert(file.end(), data.begin(), data.end());
    // Written last, because the file size is known only once the data is appended.
    put32(file, 2, uint32_t(file.size()));
    return file;
}

// Writes each index as one character, so a failed comparison shows the picture. This is readable
// for indexes 0 to 9; the tables below use 0 to 3.
std::vector<std::string> indexRows(const PixelSurface& surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            row += char('0' + surface.pixel(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GraphicsBmp, DecodesRunLengthEscapes) {
    struct Case {
        const char* name;
        Bytes data;
        std::vector<std::string> rows; // top row first
    };
    // The data fills the picture from the bottom row up. In the first case 3, 1 and 3, 2 give
    // 111222 at the bottom, 0, 0 ends the line, and 0, 1 ends the picture with the top row
    // untouched. In the second, 0, 3 announces three literal bytes, and a padding byte follows
    // them. In the third, 0, 2, 2, 1 moves 2 right and 1 up from column 1, so the 3 lands in
    // column 3 of the next row.
    const std::vector<Case> cases = {
        {"runs and end of line",
         {3, 1, 3, 2, 0, 0, 6, 3, 0, 0, 2, 1, 0, 1},
         {"000000", "110000", "333333", "111222"}},
        {"a literal run of odd length is padded to a word",
         {0, 3, 1, 2, 3, 0, 2, 3, 0, 1},
         {"000000", "000000", "000000", "123330"}},
        {"a delta skips pixels, which stay 0",
         {1, 2, 0, 2, 2, 1, 1, 3, 0, 1},
         {"000000", "000000", "000300", "200000"}},
        {"a run past the right edge is cut, and data may end without an end mark",
         {9, 2, 0, 0, 1, 1},
         {"000000", "000000", "100000", "222222"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = vcl::bmp::readBmp(rle8File(c.data));
        ASSERT_TRUE(read.surface) << vcl::bmp::describe(read.error);
        EXPECT_EQ(read.surface->format(), pf8bit);
        EXPECT_EQ(indexRows(*read.surface), c.rows);
    }
}

TEST(GraphicsBmp, RefusesBrokenFilesWithAReason) {
    const Bytes good = vcl::bmp::writeBmp(patterned(4, 3, pf8bit));
    struct Case {
        const char* name;
        Bytes file;
        BmpError error;
    };
    // Both helpers damage one field of a fresh copy, so the cases don't affect each other.
    const auto changed = [&](size_t at, uint32_t value) {
        Bytes file = good;
        put32(file, at, value);
        return file;
    };
    const auto changed16 = [&](size_t at, uint16_t value) {
        Bytes file = good;
        file[at] = uint8_t(value);
        file[at + 1] = uint8_t(value >> 8);
        return file;
    };
    // The file holds far fewer pixels than 30000 x 30000, yet TooLarge is expected and not
    // Truncated: the size limit has to be checked before the amount of data.
    Bytes huge = changed(18, 30000);
    put32(huge, 22, 30000);
    Bytes masked = vcl::bmp::writeBmp(patterned(2, 2, pf16bit));
    // 0x0560 has bits 5, 6, 8 and 10 set, with gaps at 7 and 9. A channel needs its bits in one
    // block, and offset 58 is the green mask.
    put32(masked, 58, 0x0560); // a mask with a hole
    // In the "too wide" case 70000 x 3 pixels are few in total, so the width has a limit of its
    // own. The run-length case has two bytes of data for 20000 x 30000 pixels: compressed data
    // says nothing about the decoded size, so the dimensions alone must be enough to refuse it.
    const std::vector<Case> cases = {
        {"empty", {}, BmpError::NotABitmap},
        {"not a bitmap",
         {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         BmpError::NotABitmap},
        {"file header only", Bytes(good.begin(), good.begin() + 14), BmpError::Truncated},
        {"info header cut", Bytes(good.begin(), good.begin() + 40), BmpError::Truncated},
        {"unknown header size", changed(14, 20), BmpError::BadHeader},
        {"no width", changed(18, 0), BmpError::BadHeader},
        {"negative width", changed(18, uint32_t(-4)), BmpError::BadHeader},
        {"no height", changed(22, 0), BmpError::BadHeader},
        {"two bits per pixel", changed16(28, 2), BmpError::UnsupportedFormat},
        {"run-length 4 bits", changed(30, 2), BmpError::UnsupportedFormat},
        {"embedded jpeg", changed(30, 4), BmpError::UnsupportedFormat},
        {"pixels cut", Bytes(good.begin(), good.end() - 5), BmpError::Truncated},
        {"pixels beyond the file", changed(10, 100000), BmpError::Truncated},
        {"huge", huge, BmpError::TooLarge},
        {"too wide", changed(18, 70000), BmpError::TooLarge},
        {"huge run-length", rle8File({0, 1}, 30000, 20000), BmpError::TooLarge},
        {"mask with a hole", masked, BmpError::BadHeader},
    };
    for (const Case& c : cases) {
        const auto read = vcl::bmp::readBmp(c.file);
        EXPECT_FALSE(read.surface) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

TEST(GraphicsBmp, SurvivesDamagedFiles) {
    // Fixed seeds here and below, so a failure can be repeated.
    std::mt19937 random(7);
    for (const auto format : {pf1bit, pf4bit, pf8bit, pf16bit, pf32bit}) {
        const Bytes good = vcl::bmp::writeBmp(patterned(7, 5, format));
        // Cuts the file at each possible length, from nothing to one byte short.
        for (size_t length = 0; length < good.size(); ++length) {
            vcl::bmp::readBmp(Bytes(good.begin(), good.begin() + long(length)));
        }
        for (int round = 0; round < 300; ++round) {
            Bytes file = good;
            for (int flips = 0; flips < 4; ++flips) {
                // Damage stays within the first 80 bytes, where the headers are and where one
                // wrong byte changes how the rest is read. The results are ignored, since a
                // changed file may still be valid; what counts is that the reader returns.
                file[random() % std::min<size_t>(file.size(), 80)] = uint8_t(random());
            }
            vcl::bmp::readBmp(file);
        }
    }
    std::mt19937 rleRandom(11);
    for (int round = 0; round < 500; ++round) {
        Bytes data(size_t(rleRandom() % 64));
        for (uint8_t& b : data) {
            // At least a quarter of the bytes are 0, which begins an escape. The others stay below
            // 8, so runs are short and more of the data is reached before the picture is full.
            b = uint8_t(rleRandom() % 4 == 0 ? 0 : rleRandom() % 8);
        }
        const auto read = vcl::bmp::readBmp(rle8File(data));
        // The headers are good here, so a surface is required for whatever data follows: none at
        // all, a cut escape, or indexes up to 7 with a palette of 4.
        EXPECT_TRUE(read.surface);
    }
}

// Files made and read by ImageMagick, in a fresh folder.
class GraphicsBmpImageMagick : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable, and
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "bmptest.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists. TearDown runs even after a failed SetUp, and with an
        // empty path it removes nothing.
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path path(const std::string& name) const { return folder_ / name; }

    static void writeFile(const fs::path& file, const Bytes& bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Runs `convert` with the arguments (paths within our folder and fixed options only).
    void convert(const std::string& arguments) const {
        const std::string command = "convert " + arguments + " 2>&1";
        // ASSERT leaves only this helper, so after a failed command the calling test goes on and
        // fails at its own checks.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A binary PPM of the colours of a surface.
    static Bytes ppmOf(const PixelSurface& surface) {
        // The header is text, and the single newline after 255 separates it from the raw bytes,
        // three per pixel.
        std::string header = "P6\n" + std::to_string(surface.width()) + " " +
                             std::to_string(surface.height()) + "\n255\n";
        Bytes bytes(header.begin(), header.end());
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                const TColorRef c = surface.colorAt(x, y);
                bytes.push_back(GetRValue(c));
                bytes.push_back(GetGValue(c));
                bytes.push_back(GetBValue(c));
            }
        }
        return bytes;
    }

    // The colours ImageMagick decodes from a picture file, row by row.
    std::vector<TColorRef> decodedByImageMagick(const fs::path& picture, int& width,
                                                int& height) const {
        const fs::path ppm = path("decoded.ppm");
        // Depth 8 asks for one byte per channel, which the parsing below relies on and the check
        // for 255 confirms.
        convert(picture.string() + " -depth 8 ppm:" + ppm.string());
        const Bytes bytes = readFile(ppm);
        std::string text(bytes.begin(), bytes.end());
        std::istringstream header(text);
        std::string magic;
        int maxValue = 0;
        header >> magic >> width >> height >> maxValue;
        EXPECT_EQ(magic, "P6");
        EXPECT_EQ(maxValue, 255);
        // After the last number the stream stands on the one separator byte. Exactly one is
        // skipped, because the pixel bytes after it may themselves look like blanks.
        const size_t start = size_t(header.tellg()) + 1;
        std::vector<TColorRef> colors;
        // An incomplete last pixel is left out. A short file thus gives too few colours, which
        // expectSameColors notices by the count.
        for (size_t at = start; at + 2 < bytes.size(); at += 3) {
            colors.push_back(RGB(bytes[at], bytes[at + 1], bytes[at + 2]));
        }
        return colors;
    }

    // Equal colours; for 15 and 16 bits equal stored values (the tools widen 5 bits their way).
    static void expectSameColors(const PixelSurface& ours, const std::vector<TColorRef>& theirs,
                                 int width, int height) {
        ASSERT_EQ(ours.width(), width);
        ASSERT_EQ(ours.height(), height);
        // The loop below indexes theirs by y * width + x, so a wrong count has to stop here.
        ASSERT_EQ(theirs.size(), size_t(width * height));
        const bool byValue = ours.format() == pf15bit || ours.format() == pf16bit;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const TColorRef expected = theirs[size_t(y * width + x)];
                // A 5-bit 3 widens to 24 or 25 depending on the rounding. Turning their colour
                // back into a stored value makes such differences disappear.
                if (byValue) {
                    EXPECT_EQ(ours.pixel(x, y), ours.valueOf(expected)) << x << "," << y;
                } else {
                    EXPECT_EQ(ours.colorAt(x, y), expected) << x << "," << y;
                }
            }
        }
    }

    fs::path folder_;
};

TEST_F(GraphicsBmpImageMagick, ReadsWhatImageMagickWrites) {
    // Ten colours (4-bit palettes) and 40 colours (8-bit palettes) in odd-sized pictures.
    PixelSurface few(5, 3, pf24bit);
    PixelSurface many(20, 3, pf24bit);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int i = (x + 2 * y) % 10;
            // x + 2 * y runs from 0 to 8 here, so the products stay within a byte, and the colours
            // fit a palette of 16.
            few.setPixel(x, y, few.valueOf(RGB(uint8_t(i * 25), uint8_t(255 - i * 20), 77)));
        }
        for (int x = 0; x < 20; ++x) {
            // No two of the 60 pixels have the same colour, too many for 16 entries, so a palette
            // picture of it needs 8 bits.
            many.setPixel(x, y,
                          many.valueOf(RGB(uint8_t(x * 12), uint8_t(y * 90), uint8_t(x * 5))));
        }
    }
    writeFile(path("few.ppm"), ppmOf(few));
    writeFile(path("many.ppm"), ppmOf(many));
    struct Case {
        const char* name;
        const char* source;
        const char* options;
        TPixelFormat format;
        uint32_t headerSize;
        uint32_t compression;
    };
    // The options end with the format prefix, because the file name is attached straight to them.
    // The prefix decides the header: 12 bytes for BMP2, 40 for BMP3 and 124 for plain BMP.
    const std::vector<Case> cases = {
        {"24-bit info header", "many", "BMP3:", pf24bit, 40, 0},
        {"24-bit core header", "many", "BMP2:", pf24bit, 12, 0},
        {"4-bit core header", "few", "-type palette BMP2:", pf4bit, 12, 0},
        {"4-bit", "few", "-type palette -compress None BMP3:", pf4bit, 40, 0},
        {"8-bit", "many", "-type palette -compress None BMP3:", pf8bit, 40, 0},
        {"8-bit run-length", "many", "-type palette -compress RLE BMP3:", pf8bit, 40, 1},
        {"1-bit", "many", "-monochrome BMP3:", pf1bit, 40, 0},
        {"16-bit 5-6-5", "many", "-define bmp:subtype=RGB565 BMP:", pf16bit, 124, 3},
        {"16-bit 5-5-5", "many", "-define bmp:subtype=RGB555 BMP:", pf15bit, 124, 3},
        {"32-bit with alpha", "few", "-alpha set BMP:", pf32bit, 124, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bmp = path("made.bmp");
        convert(path(std::string(c.source) + ".ppm").string() + " " + c.options + bmp.string());
        const Bytes file = readFile(bmp);
        ASSERT_GT(file.size(), 30u);
        // Makes sure that convert wrote the variant the case is about; otherwise the reader could
        // pass on an easier file.
        EXPECT_EQ(le32(file, 14), c.headerSize);
        // A core header ends at offset 26 and has no compression field.
        if (c.headerSize > 12) {
            EXPECT_EQ(le32(file, 30), c.compression);
        }
        const auto read = vcl::bmp::readBmp(file);
        ASSERT_TRUE(read.surface) << vcl::bmp::describe(read.error);
        EXPECT_EQ(read.surface->format(), c.format);
        int width = 0;
        int height = 0;
        // The reference is ImageMagick's reading of the same BMP, not the source picture, since
        // going to 16 bits or to black and white changes the colours.
        const auto theirs = decodedByImageMagick(bmp, width, height);
        expectSameColors(*read.surface, theirs, width, height);
    }
}

TEST_F(GraphicsBmpImageMagick, ImageMagickReadsWhatWeWrite) {
    for (const auto format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(format);
        const PixelSurface ours = patterned(7, 3, format);
        const fs::path bmp = path("ours.bmp");
        writeFile(bmp, vcl::bmp::writeBmp(ours));
        int width = 0;
        int height = 0;
        const auto theirs = decodedByImageMagick(bmp, width, height);
        // Palette formats are compared by colour, so this checks the palette we wrote together
        // with the indexes.
        expectSameColors(ours, theirs, width, height);
    }
}

} // namespace
