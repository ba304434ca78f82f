// The PNG reader against files made by real tools (netpbm's pnmtopng on libpng, ImageMagick),
// and the writer's files checked by pngcheck and decoded by ImageMagick.

#include "ImageTestFiles.h"
#include "ScratchFolder.h"
#include "media/LumeoPng.h"
#include "vcl/core/AnsiText.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace image_testing;
using testing_support::readFileBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

// Both sides of the comparisons below are plain RGB values, so one check serves indexed and
// truecolour files alike.
RgbPicture readWithUs(const std::string& path) {
    TBitmap bitmap;
    readPngFile(&bitmap, path);
    return rgbOf(bitmap);
}

/** The filter types pngcheck reports for the rows, as one string of digits. */
std::string rowFilters(const std::string& path) {
    // With -vv, pngcheck lists one filter digit per row under a "row filters" heading. A report
    // without that heading gives an empty string, which then fails the callers' comparisons.
    const std::string report = runTool({"pngcheck", "-vv", path});
    const size_t start = report.find("row filters");
    if (start == std::string::npos) {
        return {};
    }
    std::string digits;
    const size_t lineEnd = report.find('\n', start);
    // Scanning starts on the line after the heading, so digits in the heading itself are not taken
    // for filters. The stop at "(" matters too: a closing "(31 out of 31)" would otherwise add
    // "3131" to the result.
    for (size_t at = lineEnd + 1; at < report.size(); ++at) {
        const char c = report[at];
        if (c == '(' || c == 'c') { // "(n out of m)" or the next "chunk"
            break;
        }
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

// Adds each comparison as 0 or 1. The type is the four-letter chunk name and is case-sensitive, as
// PNG gives the case of its letters a meaning.
size_t countChunks(const std::vector<uint8_t>& file, const std::string& type) {
    size_t count = 0;
    for (const PngChunk& chunk : pngChunks(file)) {
        count += chunk.type == type;
    }
    return count;
}

TEST(LumeoPngTools, ReadsEveryFilterTypeFromLibpngFiles) {
    ScratchFolder folder;
    // Pairs each pnmtopng option with the type number the PNG format stores in front of a row: 0
    // none, 1 sub, 2 up, 3 average, 4 Paeth.
    const struct {
        const char* option;
        char filter;
    } filters[] = {{"-nofilter", '0'}, {"-sub", '1'}, {"-up", '2'}, {"-avg", '3'}, {"-paeth", '4'}};
    // The kind is the wording expected in pngcheck's report. pnmtopng picks the palette depth from
    // the number of colours, so the indexed picture must have more than 16 of them to come out
    // with 8 bits.
    const struct {
        const char* name;
        RgbPicture picture;
        const char* kind;
    } pictures[] = {
        {"truecolour", noisyPicture(45, 31, 11), "24-bit RGB"},
        {"indexed", palettePicture(45, 31, 90), "8-bit palette"},
    };
    for (const auto& picture : pictures) {
        const std::string ppm = folder.file(std::string(picture.name) + ".ppm");
        writePpm(ppm, picture.picture);
        for (const auto& filter : filters) {
            SCOPED_TRACE(std::string(picture.name) + " " + filter.option);
            const std::string png = folder.file(std::string(picture.name) + filter.option + ".png");
            runToStdout({"pnmtopng", filter.option, ppm}, png);
            // Guards the premise: if the tool chose another colour type, the reader would pass
            // without the intended path being exercised.
            EXPECT_NE(runTool({"pngcheck", png}).find(picture.kind), std::string::npos);
            // The picture has 31 rows, so "-avg" must report the digit 3 exactly 31 times. One row
            // with another filter makes the strings differ.
            EXPECT_EQ(rowFilters(png), std::string(31, filter.filter));
            EXPECT_EQ(readWithUs(png), picture.picture);
        }
    }
}

TEST(LumeoPngTools, ReadsAdaptiveFiltersAndAncillaryChunksFromImageMagick) {
    ScratchFolder folder;
    const RgbPicture picture = noisyPicture(64, 40, 21);
    writePpm(folder.file("p.ppm"), picture);
    const std::string png = folder.file("adaptive.png");
    // For PNG, ImageMagick reads the quality as two digits: 9 is the zlib level and 5 asks for
    // adaptive filtering. The PNG24 prefix keeps the output truecolour, and the comment setting is
    // there to produce a text chunk.
    runTool({"convert", folder.file("p.ppm"), "-quality", "95", "-set", "comment", "a test",
             "PNG24:" + png});
    const std::string filters = rowFilters(png);
    // Looks for a digit unlike the first one: "1141" gives position 2, "1111" gives npos and
    // fails. An empty string gives npos as well, so a report that could not be parsed does not
    // pass.
    EXPECT_NE(filters.find_first_not_of(filters.substr(0, 1)), std::string::npos)
        << "rows should use several filter types: " << filters;
    const auto file = readFileBytes(png);
    EXPECT_GE(countChunks(file, "tEXt"), 1u);
    EXPECT_EQ(readWithUs(png), picture);
}

TEST(LumeoPngTools, ReadsImageDataSplitByLibpng) {
    ScratchFolder folder;
    const RgbPicture picture = noisyPicture(100, 70, 3);
    writePpm(folder.file("p.ppm"), picture);
    const std::string png = folder.file("split.png");
    // The raw data is 70 rows of 1 + 300 bytes, 21070 in total, and noise hardly shrinks. With a
    // 1000-byte buffer libpng therefore has to write many IDAT chunks. Their borders may fall
    // inside a row, so the reader has to treat the chunks as one continuous zlib stream.
    runToStdout({"pnmtopng", "-comp_buffer_size", "1000", "-paeth", folder.file("p.ppm")}, png);
    EXPECT_GE(countChunks(readFileBytes(png), "IDAT"), 10u);
    EXPECT_EQ(readWithUs(png), picture);
}

TEST(LumeoPngTools, IgnoresTransparencyAndTextChunks) {
    ScratchFolder folder;
    const RgbPicture picture = palettePicture(40, 30, 60);
    writePpm(folder.file("p.ppm"), picture);
    // The first colour of the pattern becomes transparent.
    const std::string transparent = "rgb(" + std::to_string(picture.rgb[0]) + "," +
                                    std::to_string(picture.rgb[1]) + "," +
                                    std::to_string(picture.rgb[2]) + ")";
    const std::string png = folder.file("trns.png");
    // PNG8 forces a palette, so the transparency is stored as a tRNS chunk beside the palette and
    // not as an alpha channel, which the reader refuses.
    runTool({"convert", folder.file("p.ppm"), "-transparent", transparent, "-set", "comment",
             "made for a test", "PNG8:" + png});
    const auto file = readFileBytes(png);
    ASSERT_EQ(countChunks(file, "tRNS"), 1u);
    ASSERT_GE(countChunks(file, "tEXt"), 1u);
    // The transparent colour keeps its place in the palette; every other pixel its colour.
    const RgbPicture read = readWithUs(png);
    // Must hold before the loop, which uses offsets from the original picture to index the pixels
    // read.
    ASSERT_EQ(read.rgb.size(), picture.rgb.size());
    // The encoder may store another RGB value for the transparent entry, so the original colour
    // cannot be expected there. Pixel 0 has that colour by construction; what was read for it
    // becomes the reference for the other transparent pixels.
    const std::vector<uint8_t> firstRead(read.rgb.begin(), read.rgb.begin() + 3);
    // The index counts bytes, three to a pixel, so i / 3 in the messages is the pixel number: byte
    // 123 is pixel 41, at column 1 of row 1 in a picture 40 wide.
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
        const bool wasTransparent = std::equal(
            picture.rgb.begin() + long(i), picture.rgb.begin() + long(i) + 3, picture.rgb.begin());
        const std::vector<uint8_t> got(read.rgb.begin() + long(i), read.rgb.begin() + long(i) + 3);
        if (wasTransparent) {
            EXPECT_EQ(got, firstRead) << i / 3;
        } else {
            EXPECT_EQ(got, std::vector<uint8_t>(picture.rgb.begin() + long(i),
                                                picture.rgb.begin() + long(i) + 3))
                << i / 3;
        }
    }
}

TEST(LumeoPngTools, ReadsFilesWhoseCrcsAreAllWrong) {
    ScratchFolder folder;
    const RgbPicture picture = palettePicture(30, 20, 100);
    writePpm(folder.file("p.ppm"), picture);
    const std::string good = folder.file("good.png");
    runTool({"convert", folder.file("p.ppm"), "PNG8:" + good});
    const std::string bad = folder.file("bad.png");
    // Takes the good file apart and joins the same chunks again, so the picture data stays intact
    // and the checksums are what differs.
    writeFileBytes(bad, pngFile(pngChunks(readFileBytes(good)), false));
    EXPECT_THROW(runTool({"pngcheck", bad}), std::runtime_error) << "the CRCs really are wrong";
    EXPECT_EQ(readWithUs(bad), picture);
}

TEST(LumeoPngTools, RefusesWhatOnlyEightBitIndexedOrTruecolourWithoutInterlaceMayBe) {
    ScratchFolder folder;
    writePpm(folder.file("noise.ppm"), noisyPicture(20, 10, 1));
    // Twelve colours need more than 2 bits and fit into 4, which makes pnmtopng write a 4-bit
    // palette for the last case.
    writePpm(folder.file("few.ppm"), palettePicture(20, 10, 12));
    // "OUT" stands for the file made; pnmtopng writes to standard output.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"grey", {"convert", folder.file("noise.ppm"), "-type", "Grayscale", "PNG:OUT"}},
        {"16-bit", {"convert", folder.file("noise.ppm"), "-depth", "16", "PNG48:OUT"}},
        {"interlaced", {"convert", folder.file("noise.ppm"), "-interlace", "PNG", "PNG24:OUT"}},
        {"alpha", {"convert", folder.file("noise.ppm"), "-alpha", "set", "PNG32:OUT"}},
        {"4-bit palette", {"pnmtopng", folder.file("few.ppm")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = folder.file(std::string(c.name) + ".png");
        std::vector<std::string> arguments = c.arguments;
        if (arguments[0] == "convert") {
            std::string& out = arguments.back();
            // Replaces just the three letters, so the format prefix survives: "PNG48:OUT" becomes
            // "PNG48:" followed by the path. The edit works on a copy because the table is const.
            out.replace(out.find("OUT"), 3, png);
            runTool(arguments);
        } else {
            runToStdout(arguments, png);
        }
        // runTool throws when the tool reports failure, so each file is known to be valid PNG
        // before it is offered. The refusal then concerns its format, not damage.
        runTool({"pngcheck", png});
        TBitmap bitmap;
        try {
            readPngFile(&bitmap, png);
            // Non-fatal, so the remaining formats are still tried when one is wrongly accepted.
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "不支援的 PNG 图片！确保您使用的是 8 位元(256 色)。"_ansi);
        }
    }
}

TEST(LumeoPngTools, WrittenFilesPassPngcheckAndDecodeTheSameElsewhere) {
    ScratchFolder folder;
    // The last picture is 33 pixels wide on purpose: at two pixels a byte a row takes 16.5 bytes,
    // so the writer has to deal with a half-used last byte.
    const struct {
        const char* name;
        RgbPicture picture;
        bool indexed;
        TPixelFormat format;
    } cases[] = {
        {"indexed", palettePicture(480, 256, 200), true, pf8bit},
        {"truecolour in many chunks", noisyPicture(320, 240, 17), false, pf24bit},
        {"four-bit", palettePicture(33, 9, 16), true, pf4bit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        fillBitmap(bitmap, c.picture, c.indexed);
        // The format is set after the pixels are filled in, so the 4-bit case goes through a
        // conversion from the filled bitmap.
        bitmap.SetPixelFormat(c.format);
        const std::string png = folder.file(std::string(c.name) + ".png");
        writePngFile(&bitmap, png);
        const std::string report = runTool({"pngcheck", "-v", png});
        EXPECT_NE(report.find("No errors detected"), std::string::npos) << report;
        // The expected pixels come from the bitmap, not from c.picture. What the conversion above
        // may do to colours is thus not blamed on the writer.
        EXPECT_EQ(decodeWithImageMagick(png, c.picture.width, c.picture.height), rgbOf(bitmap));
    }
}

} // namespace
