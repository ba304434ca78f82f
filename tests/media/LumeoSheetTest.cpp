// Paletted sheets: sizing, copying in bitmaps and files, and the pixel operations on them.

#include "media/LumeoSheet.h"

#include "ImageTestFiles.h"
#include "ScratchFolder.h"
#include "vcl/core/AnsiText.h"

#include <gtest/gtest.h>

namespace {

using namespace image_testing;
using testing_support::ScratchFolder;

/** Fills a sheet with pixel (x, y) = base + x + width * y (mod 256). */
void numberPixels(TLumeoSheet& sheet, int base = 1) {
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            // The cast keeps the low 8 bits, so numbers past 255 start again at 0. The small
            // sheets used here stay far below that.
            sheet.ScanLine(y)[x] = Byte(base + x + sheet.Width() * y);
        }
    }
}

std::vector<Byte> row(TLumeoSheet& sheet, int y) {
    // Two pointers in braces select the vector's range constructor, because a pointer does not
    // convert to Byte. Exactly Width() bytes are copied.
    return {sheet.ScanLine(y), sheet.ScanLine(y) + sheet.Width()};
}

TEST(LumeoSheet, StartsEmptyOpaqueAndNeutral) {
    TLumeoSheet sheet;
    EXPECT_EQ(sheet.Width(), 0);
    EXPECT_EQ(sheet.Height(), 0);
    EXPECT_FALSE(sheet.Transparent);
    EXPECT_EQ(sheet.Opacity, 255);
    EXPECT_FALSE(sheet.AutoSize);
    EXPECT_EQ(sheet.Brightness, 100);
    // The colour control points back to the sheet that owns it, so it must refer to this very
    // object.
    EXPECT_EQ(sheet.ColorControl1()->Sheet, &sheet);
    EXPECT_EQ(sheet.ColorControl2()->ToneGreen, 100);
    EXPECT_EQ(sheet.ColorControl2()->BlendStrength, 0);
    EXPECT_EQ(sheet.Colors[255], 0);
}

TEST(LumeoSheet, SetSizeKeepsPixelsOnlyForTheSameSize) {
    TLumeoSheet sheet;
    sheet.SetSize(4, 3);
    numberPixels(sheet);
    sheet.SetSize(4, 3);
    // Row 2 starts at 1 + 0 + 4 * 2 = 9, which shows that the second SetSize with equal sides left
    // the pixels alone.
    EXPECT_EQ(row(sheet, 2), (std::vector<Byte>{9, 10, 11, 12}));
    // 3 x 4 has the same 12 pixels as 4 x 3. Zeroed rows show that the sides are compared, not the
    // total size.
    sheet.SetSize(3, 4);
    EXPECT_EQ(row(sheet, 2), (std::vector<Byte>{0, 0, 0}));
    EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 3, 4));
    sheet.FreePixels();
    EXPECT_EQ(sheet.GetBounds(), Rect(0, 0, 0, 0));
}

TEST(LumeoSheet, ClearZeroesPixelsPaletteAndColoursButKeepsTheSize) {
    TLumeoSheet sheet;
    sheet.SetSize(2, 2);
    numberPixels(sheet);
    sheet.Palette[3] = {1, 2, 3, 4};
    sheet.UpdatePalette();
    sheet.Clear();
    EXPECT_EQ(sheet.Width(), 2);
    // This row held 3 and 4 before the call, so zeros here can only come from clearing.
    EXPECT_EQ(row(sheet, 1), (std::vector<Byte>{0, 0}));
    EXPECT_EQ(sheet.Palette[3], TPaletteEntry{});
    EXPECT_EQ(sheet.Colors[3], 0);
}

TEST(LumeoSheet, CopyFromBitmapTakesPixelsFromTheOriginAndThePalette) {
    TBitmap bitmap;
    fillBitmap(bitmap, palettePicture(6, 5, 30), true);
    const auto palette = bitmap.Palette();
    // The origin is the bitmap position that lands on the sheet's top left pixel. Width and height
    // are the sheet's size before the copy; the expected size differs from them only when AutoSize
    // is on.
    struct Case {
        const char* name;
        bool autoSize;
        int width, height;
        TPoint origin;
        int expectWidth, expectHeight;
    };
    const Case cases[] = {
        {"auto size", true, 2, 2, {0, 0}, 6, 5},
        {"smaller sheet cuts", false, 3, 2, {0, 0}, 3, 2},
        {"larger sheet fills its corner", false, 8, 8, {0, 0}, 8, 8},
        {"from an origin", false, 4, 4, {2, 3}, 4, 4},
        {"from before the bitmap", false, 4, 4, {-1, -2}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLumeoSheet sheet;
        // Has to be set before the copy, which is where the sheet takes over the bitmap's size.
        sheet.AutoSize = c.autoSize;
        sheet.SetSize(c.width, c.height);
        sheet.CopyFromBitmap(&bitmap, c.origin);
        ASSERT_EQ(sheet.Width(), c.expectWidth);
        ASSERT_EQ(sheet.Height(), c.expectHeight);
        for (int y = 0; y < sheet.Height(); ++y) {
            for (int x = 0; x < sheet.Width(); ++x) {
                // Maps a sheet pixel back to the bitmap. With origin (2, 3) on the 6 x 5 bitmap,
                // sheet columns 0 to 3 show bitmap columns 2 to 5, and sheet rows 2 and 3 lie
                // below the bitmap and must be 0. With origin (-1, -2), bitmap pixel (0, 0)
                // appears at sheet (1, 2).
                const int bx = x + c.origin.X;
                const int by = y + c.origin.Y;
                const uint32_t expected =
                    bitmap.surface().contains(bx, by) ? bitmap.surface().pixel(bx, by) : 0;
                ASSERT_EQ(sheet.ScanLine(y)[x], expected) << x << "," << y;
            }
        }
        EXPECT_EQ(sheet.Palette[4], palette[4]);
        // Colors holds the entry as 16 bits: five of red, six of green, five of blue. Red 255,
        // green 128, blue 8 would give 31 * 2048 + 32 * 32 + 1 = 64513.
        EXPECT_EQ(sheet.Colors[4],
                  uint16_t((palette[4].peRed >> 3) * 2048 + (palette[4].peGreen >> 2) * 32 +
                           (palette[4].peBlue >> 3)));
    }
}

TEST(LumeoSheet, CopyFromBitmapRefusesOtherFormats) {
    TBitmap bitmap;
    fillBitmap(bitmap, noisyPicture(3, 3, 1), false);
    TLumeoSheet sheet;
    // With AutoSize on, a sheet resized before the format check would end up 3 wide. The width of
    // 0 at the end shows that the refusal comes first.
    sheet.AutoSize = true;
    try {
        sheet.CopyFromBitmap(&bitmap, {0, 0});
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "无效的图片格式"_ansi);
    }
    EXPECT_EQ(sheet.Width(), 0);
}

TEST(LumeoSheet, LoadFromFileRaisesOrLeavesTheSheetCleared) {
    ScratchFolder folder;
    TBitmap truecolour;
    fillBitmap(truecolour, noisyPicture(4, 4, 2), false);
    SaveImageFile(&truecolour, folder.file("true.png"));
    TBitmap indexed;
    fillBitmap(indexed, palettePicture(4, 6, 9), true);
    SaveImageFile(&indexed, folder.file("rows.xyz"));

    // Two ways to fail: the file does not exist, or it is a readable picture that is not 8-bit
    // indexed.
    for (const char* name : {"missing.png", "true.png"}) {
        SCOPED_TRACE(name);
        TLumeoSheet sheet;
        sheet.SetSize(4, 4);
        numberPixels(sheet);
        sheet.Palette[1] = {9, 9, 9, 0};
        EXPECT_THROW(sheet.LoadFromFile(folder.file(name), true), Exception);
        // The second argument decides whether a failure is raised. With false the same file fails
        // quietly, and the caller finds zeroed pixels and palette at the old size, not the
        // previous picture.
        sheet.LoadFromFile(folder.file(name), false);
        EXPECT_EQ(row(sheet, 3), (std::vector<Byte>{0, 0, 0, 0}));
        EXPECT_EQ(sheet.Palette[1], TPaletteEntry{});
    }
    TLumeoSheet sheet;
    sheet.SetSize(4, 2);
    numberPixels(sheet);
    sheet.LoadFromFile("", true);
    EXPECT_EQ(row(sheet, 0), (std::vector<Byte>{0, 0, 0, 0})) << "an empty name only clears";
    // The 4 x 2 sheet starts at bitmap row 4 of 6, so its row 1 shows bitmap row 5, the last one.
    sheet.LoadFromFileAt(folder.file("rows.xyz"), {0, 4}, true);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(sheet.ScanLine(1)[x], indexed.surface().pixel(x, 5));
    }
}

TEST(LumeoSheet, MirrorHorizontalReversesEveryRow) {
    TLumeoSheet sheet;
    sheet.SetSize(3, 2);
    numberPixels(sheet);
    sheet.MirrorHorizontal();
    // The odd width leaves a middle pixel that has to stay where it is while the outer two change
    // places.
    EXPECT_EQ(row(sheet, 0), (std::vector<Byte>{3, 2, 1}));
    EXPECT_EQ(row(sheet, 1), (std::vector<Byte>{6, 5, 4}));
}

TEST(LumeoSheet, CompareRects) {
    TLumeoSheet sheet;
    sheet.SetSize(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Columns 4 to 7 repeat columns 0 to 3, so the left and right halves are equal until
            // the next step changes pixel (7, 3) from 33 to 99.
            sheet.ScanLine(y)[x] = Byte(x % 4 + 10 * y);
        }
    }
    sheet.ScanLine(3)[7] = 99;
    // Right and bottom edges are exclusive: bottom 3 leaves out the changed pixel, bottom 4
    // includes it. Rectangles of equal size without area match even below the sheet, as there is
    // nothing to compare, while one with area that reaches past column 7 never matches.
    const struct {
        const char* name;
        TRect a, b;
        bool expected;
    } cases[] = {
        {"same pixels", Rect(0, 0, 4, 3), Rect(4, 0, 8, 3), true},
        {"one pixel differs", Rect(0, 0, 4, 4), Rect(4, 0, 8, 4), false},
        {"different sizes", Rect(0, 0, 4, 3), Rect(4, 0, 8, 4), false},
        {"empty height", Rect(0, 2, 3, 2), Rect(5, 9, 8, 9), true},
        {"reaching outside", Rect(0, 0, 4, 3), Rect(6, 0, 10, 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet.CompareRects(c.a, c.b), c.expected) << c.name;
    }
}

TEST(LumeoSheet, IsRectEmptyAndIsRectFull) {
    TLumeoSheet sheet;
    sheet.SetSize(4, 4);
    sheet.ScanLine(1)[1] = 5;
    sheet.ScanLine(1)[2] = 6;
    // The two questions are not opposites. A rectangle with no pixels on the sheet answers yes to
    // both, a mixed one no to both. The last case is cut to rows 1 to 3, where rows 2 and 3 are
    // zero, so it is not full.
    const struct {
        const char* name;
        TRect r;
        bool empty, full;
    } cases[] = {
        {"all zero", Rect(0, 2, 4, 4), true, false},
        {"all set", Rect(1, 1, 3, 2), false, true},
        {"mixed", Rect(0, 0, 4, 4), false, false},
        {"no area", Rect(2, 2, 2, 4), true, true},
        {"outside the sheet", Rect(10, 10, 20, 20), true, true},
        {"partly outside", Rect(1, 1, 3, 9), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet.IsRectEmpty(c.r), c.empty) << c.name;
        EXPECT_EQ(sheet.IsRectFull(c.r), c.full) << c.name;
    }
}

TEST(LumeoSheet, CopyRectClipsAgainstBothSheetsAndSkipsTransparentZero) {
    TLumeoSheet source;
    source.SetSize(4, 3);
    numberPixels(source);
    // Replaces the 2 here, so the plain and the transparent copy of the same area give different
    // results.
    source.ScanLine(0)[1] = 0;
    // The x and y are the destination of the rectangle's corner and may be negative. For x = -2
    // the first two source columns are dropped and 7, 8 land in column 0. For a source corner of
    // (-1, -1), source pixel (0, 0) lands at (1, 1), so clipping one side must shift the other by
    // the same amount.
    struct Case {
        const char* name;
        bool transparent;
        int x, y;
        TRect src;
        std::vector<std::vector<Byte>> expected; // destination 4 x 2, filled with 77
    };
    const Case cases[] = {
        {"plain", false, 1, 0, Rect(0, 0, 2, 2), {{77, 1, 0, 77}, {77, 5, 6, 77}}},
        {"transparent", true, 1, 0, Rect(0, 0, 2, 2), {{77, 1, 77, 77}, {77, 5, 6, 77}}},
        {"left of the destination",
         false,
         -2,
         0,
         Rect(0, 1, 4, 3),
         {{7, 8, 77, 77}, {11, 12, 77, 77}}},
        {"source from before its corner",
         false,
         0,
         0,
         Rect(-1, -1, 2, 2),
         {{77, 77, 77, 77}, {77, 1, 0, 77}}},
        {"beyond both", false, 3, 1, Rect(2, 2, 9, 9), {{77, 77, 77, 77}, {77, 77, 77, 11}}},
        {"nothing left", false, 4, 0, Rect(0, 0, 2, 2), {{77, 77, 77, 77}, {77, 77, 77, 77}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Transparency is a property of the source sheet; the destination keeps its default of
        // false throughout.
        source.Transparent = c.transparent;
        TLumeoSheet dest;
        dest.SetSize(4, 2);
        // The source holds values from 0 to 12, so a remaining 77 marks a pixel that was not
        // written.
        std::fill(dest.Pixels(), dest.Pixels() + 8, Byte(77));
        dest.CopyRect(c.x, c.y, &source, c.src);
        EXPECT_EQ(row(dest, 0), c.expected[0]);
        EXPECT_EQ(row(dest, 1), c.expected[1]);
    }
}

TEST(LumeoSheet, CopyRectWithinOneSheetReadsTheSourceBeforeWriting) {
    TLumeoSheet sheet;
    sheet.SetSize(5, 1);
    numberPixels(sheet);
    // Source and destination overlap by three pixels. A plain left-to-right loop would read pixels
    // it had just written and fill the row with 1.
    sheet.CopyRect(1, 0, &sheet, Rect(0, 0, 4, 1));
    EXPECT_EQ(row(sheet, 0), (std::vector<Byte>{1, 1, 2, 3, 4}));
}

} // namespace
