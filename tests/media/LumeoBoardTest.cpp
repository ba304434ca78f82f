// Boards: sizing and rows, sheets drawn with transparency and opacity (values worked by hand),
// clipping, stretching, zooming, and copies to canvases and between boards.

#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

namespace {

// Takes channel values already in range: red and blue 0 to 31, green 0 to 63. The largest, (31,
// 63, 31), gives 63488 + 2016 + 31 = 65535.
constexpr uint16_t rgb565(int r, int g, int b) {
    return uint16_t(r * 2048 + g * 32 + b);
}

// Reads through the bitmap's surface while fillBoard writes through ScanLine, so the tests also
// show that both reach the same pixels.
uint16_t pixelAt(TLumeoBoard& board, int x, int y) {
    return uint16_t(board.Bitmap()->surface().pixel(x, y));
}

void fillBoard(TLumeoBoard& board, uint16_t value) {
    for (int y = 0; y < board.GetHeight(); ++y) {
        for (int x = 0; x < board.GetWidth(); ++x) {
            reinterpret_cast<uint16_t*>(board.ScanLine(y))[x] = value;
        }
    }
}

/** A sheet whose index i draws as the colour table value i + 1000 (so pixels name their index). */
void makeSheet(TLumeoSheet& sheet, int width, int height) {
    sheet.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Counts from 1 so that small sheets hold no index 0; a 3 x 2 sheet has rows 1 2 3 and
            // 4 5 6. The cast wraps past 255 for larger sheets.
            sheet.ScanLine(y)[x] = Byte(1 + x + width * y);
        }
    }
    // Sets the colour table directly instead of through the palette, so it lasts only until the
    // table is rebuilt. The boards used with such sheets keep brightness 100, the same as the
    // sheet's, and so give no cause for that.
    for (size_t i = 0; i < 256; ++i) {
        sheet.Colors[i] = uint16_t(1000 + i);
    }
}

/** The index drawn at a board pixel (0 when untouched, with the board filled with 0). */
int indexAt(TLumeoBoard& board, int x, int y) {
    // A drawn index 0 has the value 1000 and also answers 0 here, so tests that care about the
    // difference use pixelAt.
    const int value = pixelAt(board, x, y);
    return value == 0 ? 0 : value - 1000;
}

std::vector<int> boardRow(TLumeoBoard& board, int y) {
    std::vector<int> row;
    for (int x = 0; x < board.GetWidth(); ++x) {
        row.push_back(indexAt(board, x, y));
    }
    return row;
}

TEST(LumeoBoard, SizeStrideRowsAndClear) {
    TLumeoBoard board;
    EXPECT_EQ(board.Bitmap()->PixelFormat(), pf16bit);
    EXPECT_EQ(board.Brightness, 100);
    board.SetSize(5, 3);
    EXPECT_EQ(board.GetWidth(), 5);
    // 5 * 2 = 10 bytes, padded to 12. Two rows further down is therefore 24 bytes on, as rows run
    // top-down here.
    EXPECT_EQ(board.Stride(), 12);
    EXPECT_EQ(board.ScanLine(2), board.ScanLine(0) + 24);
    fillBoard(board, 0xFFFF);
    board.SetSize(5, 3);
    EXPECT_EQ(pixelAt(board, 4, 2), 0) << "the same size clears";
    board.SetWidth(9);
    EXPECT_EQ(board.Stride(), 20) << "the row step follows the width";
    board.SetSize(4, 1);
    // A single row has a stride of 0 although it holds 8 bytes of pixels, so stride times height
    // does not give the size of the pixel memory. The Clear below depends on that.
    EXPECT_EQ(board.Stride(), 0);
    fillBoard(board, 0xFFFF);
    board.Clear();
    EXPECT_EQ(pixelAt(board, 3, 0), 0) << "a one-row board clears too";
}

TEST(LumeoBoard, ABoardWithoutAreaClearsAndTakesNoDrawing) {
    // A view squeezed to no width still has rows, but no pixel memory behind them.
    TLumeoSheet sheet;
    makeSheet(sheet, 3, 3);
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TLumeoBoard board;
        board.SetSize(width, height);
        board.Clear();
        board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
        board.StretchDrawSheet(Rect(0, 0, 6, 6), &sheet, sheet.GetBounds());
        // The size asked for is still reported when one side of it is 0.
        EXPECT_EQ(board.GetWidth(), width);
        EXPECT_EQ(board.GetHeight(), height);
    }
}

TEST(LumeoBoard, DrawSheetLooksPixelsUpInTheColourTable) {
    TLumeoSheet sheet;
    makeSheet(sheet, 3, 2);
    // Puts index 0 in the middle of the top row; drawn at (1, 1), it lands on board pixel (2, 1).
    sheet.ScanLine(0)[1] = 0;
    TLumeoBoard board;
    board.SetSize(5, 3);
    board.DrawSheet(1, 1, &sheet, sheet.GetBounds());
    EXPECT_EQ(boardRow(board, 0), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(board, 2, 1), 1000) << "index 0 drawn when not transparent";
    EXPECT_EQ(boardRow(board, 2), (std::vector<int>{0, 4, 5, 6, 0}));

    sheet.Transparent = true;
    // 7 is neither the cleared value nor one from the sheet's table, so a skipped pixel can be
    // told from a drawn one.
    fillBoard(board, 7);
    board.DrawSheet(1, 1, &sheet, sheet.GetBounds());
    EXPECT_EQ(pixelAt(board, 2, 1), 7) << "index 0 left out";
    EXPECT_EQ(pixelAt(board, 1, 1), 1001);
}

TEST(LumeoBoard, TransparentSheetOfZerosDrawsNothing) {
    TLumeoSheet sheet;
    sheet.SetSize(4, 4);
    sheet.Transparent = true;
    // Index 0 gets a visible colour, white, so drawing it by mistake would change the 1234 below.
    sheet.Palette[0] = {255, 255, 255, 0};
    sheet.UpdatePalette();
    TLumeoBoard board;
    board.SetSize(4, 4);
    fillBoard(board, 1234);
    board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ASSERT_EQ(pixelAt(board, x, y), 1234);
        }
    }
}

TEST(LumeoBoard, OpacityMixesEachChannelByTheFormula) {
    TLumeoSheet sheet;
    sheet.SetSize(1, 1);
    sheet.ScanLine(0)[0] = 9;
    // The table keeps the top 5, 6 and 5 bits of the channels: 200 / 8 = 25, 100 / 4 = 25, 50 / 8
    // = 6.
    sheet.Palette[9] = {200, 100, 50, 0}; // 25, 25, 6
    sheet.UpdatePalette();
    // Below 255 each channel becomes (a * S + d * D) div 256, with S from the sheet, D from the
    // board, a = opacity + 1 and d = 256 - opacity. At opacity 0 the sheet still adds 1 * S, at
    // most 63, which the division drops: for green (25 + 256 * 40) div 256 = 40.
    const struct {
        const char* name;
        int opacity;
        uint16_t board;
        uint16_t expected;
    } cases[] = {
        {"opaque copies", 255, rgb565(31, 63, 31), rgb565(25, 25, 6)},
        {"more than opaque", 300, 0, rgb565(25, 25, 6)},
        // (129 * S) div 256: 3225 div 256 = 12, 12, 774 div 256 = 3.
        {"128 over black", 128, 0, rgb565(12, 12, 3)},
        // a 65, d 192: (1625 + 5952) div 256 = 29, (1625 + 12096) div 256 = 53,
        // (390 + 5952) div 256 = 24.
        {"64 over white", 64, rgb565(31, 63, 31), rgb565(29, 53, 24)},
        // a 1, d 256: the board stays.
        {"0 is invisible", 0, rgb565(3, 40, 17), rgb565(3, 40, 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sheet.Opacity = c.opacity;
        TLumeoBoard board;
        board.SetSize(1, 1);
        fillBoard(board, c.board);
        board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
        EXPECT_EQ(pixelAt(board, 0, 0), c.expected);
    }
}

// Drawing changes the sheet itself: it takes over the board's brightness and its colour table is
// rebuilt to match. A sheet shared between boards thus carries the brightness of the last one it
// was drawn on.
TEST(LumeoBoard, BoardBrightnessIsPushedIntoTheSheet) {
    TLumeoSheet sheet;
    sheet.SetSize(1, 1);
    sheet.Palette[0] = {200, 100, 50, 0};
    sheet.UpdatePalette();
    TLumeoBoard board;
    board.SetSize(2, 1);
    board.Brightness = 50;
    // Column 5 lies outside the board, which is 2 wide.
    board.DrawSheet(5, 0, &sheet, sheet.GetBounds());
    EXPECT_EQ(sheet.Brightness, 100) << "nothing drawn, nothing taken";
    board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
    EXPECT_EQ(sheet.Brightness, 50);
    // Half brightness turns 200, 100, 50 into 100, 50, 25, which become 12, 12, 3 in the table.
    EXPECT_EQ(sheet.Colors[0], rgb565(12, 12, 3));
    EXPECT_EQ(pixelAt(board, 0, 0), rgb565(12, 12, 3));
}

TEST(LumeoBoard, DrawSheetClipsBothSides) {
    TLumeoSheet sheet;
    makeSheet(sheet, 20, 2);
    // The sheet's rows hold 1 to 20 and 21 to 40. Whatever is clipped from the source shifts the
    // destination by the same amount: the source starting at (-2, -1) puts index 1 at (2, 1), not
    // at (0, 0). The source starting at (18, 1) begins with 1 + 18 + 20 = 39 and runs out after
    // 40.
    const struct {
        const char* name;
        int x, y;
        TRect src;
        std::vector<int> row0, row1;
    } cases[] = {
        {"at x -10 from column 10", -10, 0, Rect(0, 0, 20, 2), {11, 12, 13, 14}, {31, 32, 33, 34}},
        {"right and bottom edges", 2, 1, Rect(0, 0, 20, 2), {0, 0, 0, 0}, {0, 0, 1, 2}},
        {"source beyond the sheet", 0, 0, Rect(18, 1, 30, 9), {39, 40, 0, 0}, {0, 0, 0, 0}},
        {"source before the sheet", 0, 0, Rect(-2, -1, 2, 1), {0, 0, 0, 0}, {0, 0, 1, 2}},
        {"nothing", 4, 0, Rect(0, 0, 20, 2), {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLumeoBoard board;
        board.SetSize(4, 2);
        board.DrawSheet(c.x, c.y, &sheet, c.src);
        EXPECT_EQ(boardRow(board, 0), c.row0);
        EXPECT_EQ(boardRow(board, 1), c.row1);
    }
}

TEST(LumeoBoard, StretchDrawSheetTakesNearestPixels) {
    TLumeoSheet big;
    makeSheet(big, 32, 32);
    TLumeoBoard board;
    board.SetSize(16, 16);
    board.StretchDrawSheet(Rect(0, 0, 16, 16), &big, big.GetBounds());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Halving takes every second column and row. The expected value wraps like the sheet's
            // own indexes: at (0, 4) it is 1 + 256, which becomes 1.
            ASSERT_EQ(indexAt(board, x, y), Byte(1 + 2 * x + 32 * 2 * y)) << x << "," << y;
        }
    }
    TLumeoSheet small;
    makeSheet(small, 16, 16);
    board.SetSize(32, 32);
    board.StretchDrawSheet(Rect(0, 0, 32, 32), &small, small.GetBounds());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Doubling shows each source pixel as a 2 x 2 block. The last one has index 256, which
            // wraps to 0 and is read back as 0.
            ASSERT_EQ(indexAt(board, x, y), Byte(1 + x / 2 + 16 * (y / 2))) << x << "," << y;
        }
    }
}

TEST(LumeoBoard, StretchDrawSheetClipsProportionally) {
    TLumeoSheet sheet;
    makeSheet(sheet, 4, 1);
    // Clipping keeps the scale of the full rectangles. With the destination starting at -3, column
    // 0 shows source (0 + 3) * 4 div 8 = 1, which is index 2. For the right cut, 1 column of 100
    // covers 2 / 100 of a source pixel and is raised to 1; for the left cut, 10 columns of 70
    // cover 20 / 70 and draw nothing. A source of 2 to 7 over 10 columns gives each pixel two
    // columns, and only 3 and 4 exist.
    const struct {
        const char* name;
        TRect dest;
        TRect src;
        std::vector<int> row;
    } cases[] = {
        // Column x shows source (x - left) * 4 div 8.
        {"inside", Rect(1, 0, 9, 1), Rect(0, 0, 4, 1), {0, 1, 1, 2, 2, 3, 3, 4, 4, 0}},
        {"cut at the left", Rect(-3, 0, 5, 1), Rect(0, 0, 4, 1), {2, 3, 3, 4, 4, 0, 0, 0, 0, 0}},
        {"cut at the right", Rect(6, 0, 14, 1), Rect(0, 0, 4, 1), {0, 0, 0, 0, 0, 0, 1, 1, 2, 2}},
        // A right cut keeps at least one source pixel.
        {"one column left at the right",
         Rect(9, 0, 109, 1),
         Rect(0, 0, 2, 1),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        // A left cut leaving less than one source pixel's width draws nothing.
        {"too little left at the left",
         Rect(-60, 0, 10, 1),
         Rect(0, 0, 2, 1),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The rectangle reaches beyond the sheet: only the sheet's own pixels are drawn.
        {"source larger than the sheet",
         Rect(0, 0, 8, 1),
         Rect(0, 0, 8, 1),
         {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
        {"source beyond the sheet, stretched",
         Rect(0, 0, 10, 1),
         Rect(2, 0, 7, 1),
         {3, 3, 4, 4, 0, 0, 0, 0, 0, 0}},
        {"empty source", Rect(0, 0, 10, 1), Rect(2, 0, 2, 1), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLumeoBoard board;
        board.SetSize(10, 1);
        board.StretchDrawSheet(c.dest, &sheet, c.src);
        EXPECT_EQ(boardRow(board, 0), c.row);
    }
}

TEST(LumeoBoard, StretchDrawSheetOfTheSameSizeDrawsUnscaled) {
    TLumeoSheet sheet;
    makeSheet(sheet, 3, 1);
    TLumeoBoard board;
    board.SetSize(4, 1);
    // Both rectangles are 3 wide, so no scaling is needed; the first source column falls off the
    // left edge and index 2 comes first.
    board.StretchDrawSheet(Rect(-1, 0, 2, 1), &sheet, Rect(0, 0, 3, 1));
    EXPECT_EQ(boardRow(board, 0), (std::vector<int>{2, 3, 0, 0}));
}

TEST(LumeoBoard, DrawSheetZoomedCentresTheCell) {
    TLumeoSheet sheet;
    makeSheet(sheet, 4, 4);
    sheet.Transparent = false;
    TLumeoBoard board;
    board.SetSize(20, 20);
    // Zoom 1: unscaled at (CX - 2, CY - 2).
    board.DrawSheetZoomed(10, 10, &sheet, sheet.GetBounds(), 2, 2, 1.0);
    EXPECT_EQ(indexAt(board, 8, 8), 1);
    EXPECT_EQ(indexAt(board, 11, 11), 16);
    EXPECT_EQ(indexAt(board, 12, 12), 0);
    // Zoom 2: 8 x 8 from (6, 6); each source pixel twice.
    board.Clear();
    board.DrawSheetZoomed(10, 10, &sheet, sheet.GetBounds(), 2, 2, 2.0);
    EXPECT_EQ(indexAt(board, 5, 6), 0);
    EXPECT_EQ(indexAt(board, 6, 6), 1);
    EXPECT_EQ(indexAt(board, 7, 7), 1);
    EXPECT_EQ(indexAt(board, 13, 13), 16);
    EXPECT_EQ(indexAt(board, 14, 14), 0);
    // Zoom 1.5: 6 x 6 from nearest(10 - 3) = 7.
    board.Clear();
    // The board is cleared before this smaller drawing, because the 8 x 8 one covered (13, 13),
    // which must now read 0.
    board.DrawSheetZoomed(10, 10, &sheet, sheet.GetBounds(), 2, 2, 1.5);
    EXPECT_EQ(indexAt(board, 6, 7), 0);
    EXPECT_EQ(indexAt(board, 7, 7), 1);
    EXPECT_EQ(indexAt(board, 12, 12), 16);
    EXPECT_EQ(indexAt(board, 13, 13), 0);
}

TEST(LumeoBoard, CopyBoardRectClipsAndMovesWithinOneBoard) {
    TLumeoBoard source;
    source.SetSize(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            reinterpret_cast<uint16_t*>(source.ScanLine(y))[x] = uint16_t(1 + x + 3 * y);
        }
    }
    TLumeoBoard dest;
    dest.SetSize(3, 3);
    // Column 0 of the source falls off the left, so (0, 1) shows source (1, 0), value 2, and (1,
    // 2) shows source (2, 1), value 6. The right column gets nothing.
    dest.CopyBoardRect(-1, 1, &source, Rect(0, 0, 3, 3));
    EXPECT_EQ(pixelAt(dest, 0, 0), 0);
    EXPECT_EQ(pixelAt(dest, 0, 1), 2);
    EXPECT_EQ(pixelAt(dest, 1, 2), 6);
    EXPECT_EQ(pixelAt(dest, 2, 2), 0);

    // Source and destination overlap, so rows must be copied from the bottom up. Top-down, row 1
    // would be overwritten before it was read, and (2, 2) would become 3 instead of 6.
    source.CopyBoardRect(0, 1, &source, Rect(0, 0, 3, 2));
    EXPECT_EQ(pixelAt(source, 0, 1), 1);
    EXPECT_EQ(pixelAt(source, 2, 2), 6);
    // The same along a row: 1 2 3 must become 1 1 2. Copying pixel by pixel from the left would
    // spread the 1 over the whole row.
    source.CopyBoardRect(1, 0, &source, Rect(0, 0, 2, 3));
    EXPECT_EQ(pixelAt(source, 1, 0), 1);
    EXPECT_EQ(pixelAt(source, 2, 0), 2);
}

TEST(LumeoBoard, DrawAndStretchDrawOntoACanvas) {
    TLumeoBoard board;
    board.SetSize(6, 4);
    fillBoard(board, rgb565(31, 0, 0));
    // The one green pixel is in column 4, so it marks where that column ends up: at window column
    // 0 once the board is drawn 4 to the left.
    reinterpret_cast<uint16_t*>(board.ScanLine(0))[4] = rgb565(0, 63, 0);
    TBitmap window;
    window.SetPixelFormat(pf32bit);
    window.SetWidth(8);
    window.SetHeight(6);
    // A framed preview: the board drawn 4 pixels up and left.
    board.Draw(window.Canvas(), -4, 0);
    EXPECT_EQ(window.surface().colorAt(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(window.surface().colorAt(1, 3), RGB(255, 0, 0));
    EXPECT_EQ(window.surface().colorAt(2, 0), RGB(0, 0, 0)) << "nothing beyond the board";

    // Halves the 6 x 4 board, so window column 2 shows board column 4, the green one.
    board.StretchDraw(window.Canvas(), Rect(0, 0, 3, 2));
    EXPECT_EQ(window.surface().colorAt(2, 0), RGB(0, 255, 0));
    EXPECT_EQ(window.surface().colorAt(0, 1), RGB(255, 0, 0));
}

TEST(LumeoBoard, CanvasDrawsOnTheBoard) {
    TLumeoBoard board;
    board.SetSize(4, 4);
    TCanvas* canvas = board.GetCanvas();
    canvas->Brush()->SetColor(clWhite);
    // The right and bottom edges are left out: pixels 1 and 2 are filled each way, and (3, 3)
    // stays black.
    canvas->FillRect(Rect(1, 1, 3, 3));
    EXPECT_EQ(pixelAt(board, 1, 1), 0xFFFF);
    EXPECT_EQ(pixelAt(board, 3, 3), 0);
}

} // namespace
