// The high-colour surface: bottom-up rows behind a top-down ScanLine, 5-5-5 words written by
// the canvas, and its sizing rules.

#include "media/HighColorDIB.h"

#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace {

// Joins the two bytes of a pixel, low byte first, so bytes 00 7C read as 0x7C00. The row number
// counts from the top, as ScanLine does.
uint16_t wordAt(THighColorDIB& dib, int x, int y) {
    const Byte* row = dib.ScanLine(y);
    return uint16_t(row[2 * x] | row[2 * x + 1] << 8);
}

TEST(HighColorDIB, RowsLieBottomUpWithWholeWordStrides) {
    THighColorDIB dib;
    dib.SetSize(3, 2);
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    // Three pixels take 6 bytes, and rows are padded to a multiple of four: 8.
    EXPECT_EQ(dib.Stride(), 8);
    // The step is negative because each row further down the picture lies earlier in memory; the
    // bottom row is at Bits().
    EXPECT_EQ(dib.RowStep(), -8);
    EXPECT_EQ(dib.ScanLine(0), dib.Bits() + 8);
    EXPECT_EQ(dib.ScanLine(1), dib.Bits());
    // The checks read the low byte of the fields of a 40-byte BITMAPINFOHEADER: size, width,
    // height, planes, bit count and compression. A positive height marks the rows as bottom-up.
    const auto& header = dib.BitmapInfo();
    EXPECT_EQ(header[0], 40);
    EXPECT_EQ(header[4], 3);
    EXPECT_EQ(header[8], 2);
    EXPECT_EQ(header[12], 1);
    EXPECT_EQ(header[14], 16);
    EXPECT_EQ(header[16], 0);
}

TEST(HighColorDIB, ScanLineOutsideTheRowsRaises) {
    THighColorDIB dib;
    dib.SetSize(4, 3);
    // These are the nearest rows outside the valid range 0 to 2.
    for (int row : {-1, 3}) {
        try {
            dib.ScanLine(row);
            ADD_FAILURE() << row;
        } catch (const EInvalidGraphicOperation& e) {
            EXPECT_EQ(e.Message(), "扫描线索引已超出有效范围。"_ansi);
        }
    }
}

TEST(HighColorDIB, CanvasWritesFiveFiveFiveWords) {
    THighColorDIB dib;
    dib.SetSize(6, 5);
    dib.Clear();
    TCanvas* canvas = dib.GetCanvas();
    canvas->SetPixels(1, 0, clWhite);
    // White is 31 in all three channels: 31 * 1024 + 31 * 32 + 31 = 32767, with the top bit clear.
    EXPECT_EQ(wordAt(dib, 1, 0), 32767);
    canvas->SetPixels(2, 4, RGB(255, 0, 0));
    EXPECT_EQ(wordAt(dib, 2, 4), 31 << 10);
    // Row 4 is the bottom one and so comes first in memory; its pixel 2 starts at byte 2 * 2 = 4.
    EXPECT_EQ(dib.Bits()[4], 0x00) << "the top row lies last";
    EXPECT_EQ(dib.Bits()[5], 0x7C);
}

TEST(HighColorDIB, FloodFillAndShapesMarkCells) {
    THighColorDIB dib;
    dib.SetSize(7, 7);
    dib.Clear();
    TCanvas* canvas = dib.GetCanvas();
    canvas->Pen()->SetColor(clWhite);
    // With a clear brush the rectangle draws only its outline, in columns and rows 1 to 5, leaving
    // an empty inside for the flood fill to reach up to the white border.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(1, 1, 6, 6);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(RGB(0, 0, 255));
    canvas->FloodFill(3, 3, clWhite, fsBorder);
    EXPECT_EQ(wordAt(dib, 3, 3), 31);
    EXPECT_EQ(wordAt(dib, 2, 4), 31);
    EXPECT_EQ(wordAt(dib, 1, 1), 32767);
    EXPECT_EQ(wordAt(dib, 0, 0), 0);
    EXPECT_EQ(wordAt(dib, 6, 6), 0);
}

TEST(HighColorDIB, TheSameSizeKeepsCanvasAndPixels) {
    THighColorDIB dib;
    dib.SetSize(4, 4);
    dib.Clear();
    TCanvas* canvas = dib.GetCanvas();
    canvas->SetPixels(0, 0, clWhite);
    // Asking for the same size must not rebuild the surface, since callers may still hold the
    // canvas pointer.
    dib.SetSize(4, 4);
    EXPECT_EQ(dib.GetCanvas(), canvas);
    EXPECT_EQ(wordAt(dib, 0, 0), 32767);
    dib.SetSize(5, 4);
    // 5 * 2 = 10 bytes, padded to 12.
    EXPECT_EQ(dib.Stride(), 12);
    EXPECT_EQ(wordAt(dib, 0, 0), 0) << "a new size starts black";
    dib.GetCanvas()->SetPixels(4, 3, clWhite);
    EXPECT_EQ(wordAt(dib, 4, 3), 32767);
}

TEST(HighColorDIB, NoAreaMeansNoPixels) {
    THighColorDIB dib;
    dib.SetSize(0, 10);
    EXPECT_EQ(dib.Bits(), nullptr);
    EXPECT_EQ(dib.Bitmap(), nullptr);
    EXPECT_EQ(dib.Height(), 10);
    dib.Clear();
    // Row 0 is within the height of 10, but without pixels no row can be answered.
    EXPECT_THROW(dib.ScanLine(0), EInvalidGraphicOperation);
    dib.SetSize(2, 2);
    EXPECT_NE(dib.Bits(), nullptr);
    dib.FreeBitmap();
    EXPECT_EQ(dib.Bits(), nullptr);
}

TEST(HighColorDIB, PixelsThatCannotBeMadeRaiseAndKeepTheSize) {
    THighColorDIB dib;
    dib.SetSize(2, 2);
    // The middle case would need 100000 * 100000 * 2 bytes, 20 billion; the others have a negative
    // side.
    for (const auto& [width, height] :
         {std::pair{-3, 2}, std::pair{100000, 100000}, std::pair{2, -1}}) {
        try {
            dib.SetSize(width, height);
            ADD_FAILURE() << width << " x " << height;
        } catch (const EOutOfResources& e) {
            EXPECT_EQ(e.Message(), "系统资源不足。"_ansi);
        }
        // The size asked for is kept even though it failed, while the pixels of the earlier 2 x 2
        // surface are gone.
        EXPECT_EQ(dib.Width(), width);
        EXPECT_EQ(dib.Height(), height);
        EXPECT_EQ(dib.Bits(), nullptr);
    }
}

} // namespace
