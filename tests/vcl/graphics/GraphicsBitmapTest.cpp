/*
 * Checks TBitmap the way programs use it: size, pixel format, palette, rows, canvas, change
 * events, streams, files and compiled-in pictures. Several tests fill a bitmap through patterned,
 * send it through one operation and compare the result by surface or by single bytes of a row. The
 * tests on compiled-in pictures call useTestPictures before they load by name. At the end a
 * subclass overrides the two stream methods, and saving and loading files is shown to go through
 * them.
 */
#include "GraphicsTestPictures.h"
#include "tests/vcl/core/TempFolder.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives each pixel the value x * 7 + y * 13 + 1, cut to the bits of the format. With a 4-bit mask
// of 15, pixel (2, 1) gets 28 & 15 = 12. The bitmap still belongs to the caller; the same pointer
// comes back.
TBitmap* patterned(TBitmap* bitmap, TPixelFormat format, int width, int height) {
    bitmap->SetPixelFormat(format);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    const vcl::PixelSurface& surface = bitmap->surface();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Through ScanLine, as codecs write.
            vcl::PixelSurface row =
                vcl::PixelSurface::wrap(bitmap->ScanLine(y), width, 1, surface.format(), 0);
            // The wrapped row is one pixel high, so its y is 0. Going through setPixel leaves it
            // to the surface to pack several pixels into a byte.
            row.setPixel(x, 0, uint32_t(x * 7 + y * 13 + 1) & surface.valueMask());
        }
    }
    return bitmap;
}

TEST(GraphicsBitmap, NewBitmapIsEmptyAndDeviceFormat) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
    bitmap.SetWidth(3);
    // A width without a height still counts as empty.
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetHeight(2);
    EXPECT_FALSE(bitmap.Empty());
    // Three pixels of 4 bytes make 12. The positive distance also shows that row 1 lies after row
    // 0 in memory.
    EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), 12); // stored as 32 bits
}

TEST(GraphicsBitmap, ScanLineOutOfRangeRaises) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf15bit);
    bitmap.SetWidth(3);
    bitmap.SetHeight(2);
    // Three pixels of 2 bytes make 6, which is padded to a multiple of four.
    EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), 8);
    // The nearest invalid rows on either side of the valid 0 and 1.
    for (int row : {-1, 2}) {
        try {
            bitmap.ScanLine(row);
            FAIL() << row;
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_EQ(error.Message(), "扫描线索引已超出有效范围。"_ansi);
        }
    }
}

TEST(GraphicsBitmap, ResizingKeepsTheRemainingPixels) {
    TBitmap bitmap;
    patterned(&bitmap, pf4bit, 5, 3);
    // A copy, not a reference, because the bitmap's own surface changes below.
    const vcl::PixelSurface before = bitmap.surface();
    bitmap.SetWidth(3);
    // Narrowing to 3 gave up columns 3 and 4, so widening again must show zeros there and not the
    // old pixels.
    bitmap.SetWidth(6);
    bitmap.SetHeight(4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const uint32_t expected = (x < 3 && y < 3) ? before.pixel(x, y) : 0;
            EXPECT_EQ(bitmap.surface().pixel(x, y), expected) << x << "," << y;
        }
    }
    // A bitmap with rows but no columns keeps its height through resizing.
    bitmap.SetWidth(0);
    bitmap.SetWidth(2);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.surface().pixel(1, 3), 0u);
}

TEST(GraphicsBitmap, PaletteEntriesAreReadAndWritten) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetWidth(2);
    bitmap.SetHeight(2);
    std::vector<TPaletteEntry> entries(256);
    EXPECT_EQ(bitmap.GetPaletteEntries(0, 256, entries.data()), 256);
    // Only entries 250 to 255 exist from this start, so the 10 asked for are cut to 6.
    EXPECT_EQ(bitmap.GetPaletteEntries(250, 10, entries.data()), 6);

    const TPaletteEntry swapped[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // Only 254 and 255 are left, so the count is cut to 2. The cut must come before the copy, as
    // swapped has no third entry.
    EXPECT_EQ(bitmap.SetPaletteEntries(254, 3, swapped), 2);
    EXPECT_EQ(bitmap.Palette()[254], swapped[0]);
    EXPECT_EQ(bitmap.Palette()[255], swapped[1]);

    bitmap.SetPalette({{42, 101, 181, 0}, {255, 255, 255, 0}});
    EXPECT_EQ(bitmap.Palette().size(), 2u);
    bitmap.Canvas()->SetPixels(0, 0, clWhite);
    // White is the second entry of the palette just set, so the pixel is stored as index 1.
    EXPECT_EQ(bitmap.ScanLine(0)[0], 1);
    EXPECT_THROW(bitmap.SetPixelFormat(pfCustom), EInvalidGraphic);
}

TEST(GraphicsBitmap, StreamsRoundTripEveryFormat) {
    for (const auto format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        TBitmap original;
        patterned(&original, format, 7, 3);
        TMemoryStream stream;
        stream.writeBytes("lead");
        original.SaveToStream(&stream);
        // Skips the four bytes of "lead": loading has to begin at the current position, not at the
        // start of the stream.
        stream.SetPosition(4);
        TBitmap read;
        read.LoadFromStream(&stream);
        EXPECT_EQ(read.PixelFormat(), format);
        EXPECT_TRUE(read.surface().samePixels(original.surface())) << format;
    }
}

TEST(GraphicsBitmap, FilesRoundTripAndBadDataRaises) {
    TempFolder folder;
    TBitmap original;
    patterned(&original, pf16bit, 9, 4);
    const String file = ansiFromUtf8(folder.path() + "图片.bmp");
    original.SaveToFile(file);
    TBitmap read;
    read.LoadFromFile(file);
    EXPECT_TRUE(read.surface().samePixels(original.surface()));

    // The text begins with the BM signature, so a check of the signature alone would let it
    // through.
    TempFolder::write(folder.path() + "bad.bmp", "BM this is no bitmap");
    try {
        read.LoadFromFile(ansiFromUtf8(folder.path() + "bad.bmp"));
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Bitmap image is not valid");
    }
    EXPECT_THROW(read.LoadFromFile(ansiFromUtf8(folder.path() + "missing.bmp")), EFOpenError);

    TMemoryStream empty;
    // An empty stream is not bad data: loading it raises nothing and leaves an empty bitmap.
    read.LoadFromStream(&empty);
    EXPECT_TRUE(read.Empty());
}

TEST(GraphicsBitmap, LoadsPicturesCompiledIntoTheProgram) {
    TBitmap bitmap;
    useTestPictures();
    bitmap.LoadFromResourceName("Frame8");
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_EQ(bitmap.Palette().size(), 4u);
    EXPECT_EQ(bitmap.ScanLine(1)[4], 3);
    try {
        bitmap.LoadFromResourceName("MARK9");
        FAIL();
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), "Resource MARK9 not found");
    }
}

TEST(GraphicsBitmap, TransparentColourIsTheBottomLeftPixelUnlessFixed) {
    TBitmap bitmap;
    useTestPictures();
    bitmap.LoadFromResourceName("CROSS24");
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), TColor(RGB(0, 255, 0)));
    // Setting a colour also switches the mode to tmFixed. Going back to tmAuto below makes the
    // corner pixel count again, although red was set.
    bitmap.SetTransparentColor(clRed);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clRed);
    bitmap.SetTransparentMode(tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), TColor(RGB(0, 255, 0)));
}

TEST(GraphicsBitmap, AssignCopiesAndNilEmpties) {
    TBitmap original;
    patterned(&original, pf8bit, 4, 4);
    original.SetTransparent(true);
    TBitmap copy;
    copy.Assign(&original);
    EXPECT_TRUE(copy.surface().samePixels(original.surface()));
    EXPECT_TRUE(copy.Transparent());
    // The pattern puts 1 into pixel (0, 0), so a 200 in the original could only come from rows
    // shared with the copy.
    copy.ScanLine(0)[0] = 200;
    EXPECT_NE(original.ScanLine(0)[0], 200);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(GraphicsBitmap, DrawingOnTheCanvasChangesTheBitmap) {
    TBitmap bitmap;
    bitmap.SetWidth(4);
    bitmap.SetHeight(4);
    int changes = 0;
    struct Counter : TObject {
        int* count = nullptr;
        void changed(TObject*) { ++*count; }
    } counter;
    counter.count = &changes;
    // Connected after the size is set, so only the drawing below is counted.
    bitmap.OnChange = MethodOf<&Counter::changed>(&counter);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(1, 1, 3, 3));
    // Changing the brush and filling the rectangle raise one event between them.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bitmap.Modified());
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlack);
}

// A subclass with its own file format, as the programs' picture formats are made: the width,
// the height and one byte per pixel.
class TTinyGray : public TBitmap {
    VCL_CLASS(TTinyGray, TBitmap)
public:
    // The format and size are set before the rows are read, since ScanLine needs rows of the final
    // size to point to.
    void LoadFromStream(TStream* Stream) override {
        const int width = Stream->readU8();
        const int height = Stream->readU8();
        SetPixelFormat(pf8bit);
        SetWidth(width);
        SetHeight(height);
        for (int y = 0; y < height; ++y) {
            Stream->ReadBuffer(ScanLine(y), width);
        }
    }
    // Writes Width() bytes of each row and leaves the padding out, just as the reader expects.
    // Each dimension is stored in one byte, so the format holds sizes up to 255.
    void SaveToStream(TStream* Stream) override {
        Stream->writeU8(uint8_t(Width()));
        Stream->writeU8(uint8_t(Height()));
        for (int y = 0; y < Height(); ++y) {
            Stream->WriteBuffer(ScanLine(y), Width());
        }
    }
};

VCL_PUBLISH(TTinyGray, "GraphicsTests") {}

TEST(GraphicsBitmap, SubclassesReplaceTheStreamFormat) {
    TempFolder folder;
    TTinyGray gray;
    patterned(&gray, pf8bit, 3, 2);
    gray.SaveToFile(folder.path() + "x.tiny");
    // Two size bytes and 3 x 2 pixels: there is no BMP header, so SaveToFile went through the
    // override.
    EXPECT_EQ(TempFolder::read(folder.path() + "x.tiny").size(), 2u + 6u);
    TTinyGray read;
    read.LoadFromFile(folder.path() + "x.tiny");
    EXPECT_EQ(read.Width(), 3);
    EXPECT_EQ(read.ScanLine(1)[2], gray.ScanLine(1)[2]);
}

} // namespace
