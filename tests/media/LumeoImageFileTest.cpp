// Picture files by content and by extension, BMP round trips, and the picture formats
// registered with TPicture.

#include "ImageTestFiles.h"
#include "ScratchFolder.h"
#include "media/LumeoPng.h"
#include "media/LumeoSheet.h"
#include "media/LumeoXyz.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

using namespace image_testing;
using testing_support::readFileBytes;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

// Returns at most the first four bytes of the file, the length of the longest start compared here.
// The minimum keeps the range inside the buffer when the file is shorter, and both sides are cast
// to long because std::min needs one type.
std::string startOf(const std::string& path) {
    const auto bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.begin() + std::min<long>(4, long(bytes.size())));
}

// The last extension decides, whatever its case, and BMP is the fallback: a name with no
// extension, with an unknown one such as .txt, or with .png earlier in the name all give a file
// starting with BM.
TEST(LumeoImageFile, SaveChoosesTheFormatByExtensionInAnyCase) {
    ScratchFolder folder;
    TBitmap bitmap;
    fillBitmap(bitmap, palettePicture(5, 3, 7), true);
    const struct {
        const char* name;
        std::string start;
    } cases[] = {
        {"a.png", "\x89PNG"}, {"b.PNG", "\x89PNG"},  {"c.XYZ", "XYZ1"},   {"d.xyz", "XYZ1"},
        {"e.bmp", "BM"},      {"noextension", "BM"}, {"f.png.bmp", "BM"}, {"g.txt", "BM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        SaveImageFile(&bitmap, path);
        // The starts differ in length, so the four bytes read are cut to the length of the
        // expected one: "BM" is compared with two bytes, "XYZ1" with four.
        EXPECT_EQ(startOf(path).substr(0, c.start.size()), c.start);
    }
}

// Each file is first saved under its true extension, then renamed so that the extension names one
// of the other two formats. A loader that trusted the name would hand every one of the three files
// to the wrong reader.
TEST(LumeoImageFile, LoadChoosesTheReaderByContentWhateverTheExtension) {
    ScratchFolder folder;
    TBitmap source;
    fillBitmap(source, palettePicture(8, 6, 30), true);
    TBitmap png;
    TBitmap xyz;
    TBitmap bmp;
    SaveImageFile(&source, folder.file("real.png"));
    SaveImageFile(&source, folder.file("real.xyz"));
    SaveImageFile(&source, folder.file("real.bmp"));
    std::rename(folder.file("real.png").c_str(), folder.file("png.bmp").c_str());
    std::rename(folder.file("real.xyz").c_str(), folder.file("xyz.png").c_str());
    std::rename(folder.file("real.bmp").c_str(), folder.file("bmp.xyz").c_str());
    for (const char* name : {"png.bmp", "xyz.png", "bmp.xyz"}) {
        SCOPED_TRACE(name);
        TBitmap read;
        LoadImageFile(&read, folder.file(name));
        EXPECT_EQ(read.PixelFormat(), pf8bit);
        EXPECT_EQ(rgbOf(read), rgbOf(source));
    }
}

// At a width of 13 no row fills a multiple of four bytes: 39 bytes at 24 bits, 13 at 8 bits and 7
// at 4 bits. BMP rows are padded to four bytes, so each format also tests that the padding is
// written and skipped alike.
TEST(LumeoImageFile, BmpRoundTripsKeepFormatPaletteAndPixels) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        TPixelFormat format;
    };
    for (const Case& c :
         {Case{"pf8bit", pf8bit}, Case{"pf24bit", pf24bit}, Case{"pf4bit", pf4bit}}) {
        SCOPED_TRACE(c.name);
        TBitmap source;
        fillBitmap(source, c.format == pf24bit ? noisyPicture(13, 7, 8) : palettePicture(13, 7, 16),
                   c.format != pf24bit);
        // The fill gives pf8bit or pf24bit, so this call matters for pf4bit, where the 8-bit
        // picture is converted before it is saved.
        source.SetPixelFormat(c.format);
        const std::string path = folder.file(std::string(c.name) + ".bmp");
        SaveImageFile(&source, path);
        TBitmap read;
        LoadImageFile(&read, path);
        EXPECT_EQ(read.PixelFormat(), c.format);
        EXPECT_TRUE(read.surface().samePixels(source.surface()));
    }
}

TEST(LumeoImageFile, LoadFailures) {
    ScratchFolder folder;
    writeFileBytes(folder.file("zero.png"), {});
    writeFileBytes(folder.file("three.png"), {0x89, 'P', 'N'});
    writeFileBytes(folder.file("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    // An XYZ file with a good signature, zero width and height, and compressed data holding just
    // the 768 palette bytes (256 colours of 3 bytes) and no pixels. The size is therefore what the
    // reader has to refuse, not the data.
    writeFileBytes(folder.file("empty.xyz"), [] {
        std::vector<uint8_t> file = {'X', 'Y', 'Z', '1', 0, 0, 0, 0};
        const auto data = deflated(std::vector<uint8_t>(768));
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }());
    struct Case {
        const char* name;
        String message;
    };
    // Files of no bytes or three bytes end before the format can be told, so they give the
    // stream's read error even though the name says PNG. Five bytes of unknown content go to the
    // bitmap reader, whose own message comes out.
    const Case cases[] = {
        {"zero.png", SReadError},
        {"three.png", SReadError},
        {"missing.png", "Cannot open file " + folder.file("missing.png")},
        {"text.bmp", "Bitmap image is not valid"},
        {"empty.xyz", "位图为空。"_ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        try {
            LoadImageFile(&bitmap, folder.file(c.name));
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// Saving through SaveImageFile works before the formats are registered; TPicture needs the
// registration to find a class for an extension. The order is therefore save, initialise, load,
// finalise, load again.
TEST(LumeoImageFile, PictureFormatsAreRegisteredByTheirInitialisation) {
    ScratchFolder folder;
    TBitmap source;
    fillBitmap(source, palettePicture(4, 4, 9), true);
    SaveImageFile(&source, folder.file("p.png"));
    SaveImageFile(&source, folder.file("p.xyz"));

    initializeLumeoPng();
    initializeLumeoXyz();
    TPicture picture;
    picture.LoadFromFile(folder.file("p.png"));
    EXPECT_NE(dynamic_cast<TLumeoPng*>(picture.Graphic()), nullptr);
    EXPECT_EQ(rgbOf(*picture.Bitmap()), rgbOf(source));
    picture.LoadFromFile(folder.file("p.xyz"));
    EXPECT_NE(dynamic_cast<TLumeoXyz*>(picture.Graphic()), nullptr);
    EXPECT_EQ(TPicture::graphicClassFor("png"), TLumeoPng::classRecord());
    EXPECT_EQ(TPicture::graphicClassFor("xyz"), TLumeoXyz::classRecord());

    // The registry belongs to TPicture as a class, not to the one picture, so finalising also
    // keeps the two formats from staying registered for tests that run later.
    finalizeLumeoPng();
    finalizeLumeoXyz();
    EXPECT_EQ(TPicture::graphicClassFor("png"), nullptr);
    EXPECT_EQ(TPicture::graphicClassFor("xyz"), nullptr);
    // The same file was loaded a moment ago and is still there, so the exception can come from the
    // missing registration alone.
    EXPECT_THROW(picture.LoadFromFile(folder.file("p.png")), EInvalidGraphic);
}

} // namespace
