// The drawing routines against small pixel fixtures: each letter of a fixture names the colour
// of one pixel.

#include "foundation/Routines.h"
#include "media/LumeoBoard.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Fixture = std::vector<std::string>;
using Legend = std::map<char, TColor>;

/** The canvas as letters of the legend ('?' for a colour the legend lacks). */
Fixture lettersOf(TCanvas* canvas, int width, int height, const Legend& legend) {
    Fixture rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const TColor pixel = canvas->Pixels(x, y);
            char letter = '?';
            // The search doesn't stop at a match, so if two letters shared a colour the one later
            // in character order would win. Keep the colours in a legend distinct.
            for (const auto& [name, color] : legend) {
                if (pixel == color) {
                    letter = name;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

// Leaves the canvas with a solid brush of this colour, which is the state the routine under test
// then starts from.
void fill(TCanvas* canvas, TColor color, const TRect& rect) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

/** A colour as a 16-bit board keeps it. */
TColor onBoard(TColor color) {
    TLumeoBoard board;
    board.SetSize(1, 1);
    // Writing the pixel and reading it back gives the colour after the board's rounding, so
    // fixtures can be compared exactly.
    board.GetCanvas()->SetPixels(0, 0, color);
    return board.GetCanvas()->Pixels(0, 0);
}

TEST(DrawSelectionFrameTest, FourFramesBlackColorWhiteBlackFromOutsideIn) {
    TLumeoBoard board;
    board.SetSize(14, 12);
    TCanvas* canvas = board.GetCanvas();
    fill(canvas, clGray, Rect(0, 0, 14, 12));
    // With a solid brush on entry, the untouched middle shows that the routine chooses the hollow
    // brush itself.
    canvas->Brush()->SetStyle(bsSolid);

    // The 12 x 10 rectangle leaves a margin of one pixel. Four frames, each one pixel thick, take
    // 4 from every side, so 4 x 2 pixels remain inside.
    DrawSelectionFrame(&board, clRed, Rect(1, 1, 13, 11));
    const Fixture expected{
        "..............", //
        ".kkkkkkkkkkkk.", //
        ".kcccccccccck.", //
        ".kcwwwwwwwwck.", //
        ".kcwkkkkkkwck.", //
        ".kcwk....kwck.", // the hollow brush leaves the inside alone
        ".kcwk....kwck.", //
        ".kcwkkkkkkwck.", //
        ".kcwwwwwwwwck.", //
        ".kcccccccccck.", //
        ".kkkkkkkkkkkk.", //
        "..............", //
    };
    const Legend legend{{'.', onBoard(clGray)},
                        {'k', onBoard(clBlack)},
                        {'w', onBoard(clWhite)},
                        {'c', onBoard(clRed)}};
    EXPECT_EQ(lettersOf(canvas, 14, 12, legend), expected);
}

class HatchedBackground : public testing::Test {
protected:
    // At 12 x 10 the bitmap is larger than the 8 x 8 pattern, so the repeat is visible. The red
    // ground gives away any pixel the fill misses.
    void SetUp() override {
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetWidth(12);
        bitmap.SetHeight(10);
        fill(bitmap.Canvas(), clRed, Rect(0, 0, 12, 10));
    }

    /** The diagonal cross of the hatch, shifted by the scroll offsets. */
    static Fixture expectedHatch(int offsetX, int offsetY, int width, int height) {
        Fixture rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                // The offset is added to the pixel's position before wrapping into the 8 x 8 cell.
                // With offsets 3 and 5, pixel (2, 0) lands on (5, 5), on the diagonal, and becomes
                // 'f'; pixel (0, 0) lands on (3, 5), on neither diagonal, and becomes 's'.
                const int px = (x + offsetX) % 8;
                const int py = (y + offsetY) % 8;
                row += px == py || px + py == 7 ? 'f' : 's';
            }
            rows.push_back(row);
        }
        return rows;
    }

    TBitmap bitmap;
    // System colours are resolved to RGB first, because lettersOf compares them directly with the
    // pixels read.
    const Legend legend{{'f', ColorToRGB(clBtnFace)}, {'s', ColorToRGB(clBtnShadow)}, {'r', clRed}};
};

TEST_F(HatchedBackground, IsADiagonalCrossOfFaceOnShadow) {
    FillHatchedBackground(bitmap.Canvas(), 0, 0);
    const Fixture expected{
        "fssssssffsss", //
        "sfssssfssfss", //
        "ssfssfssssfs", //
        "sssffssssssf", //
        "sssffssssssf", //
        "ssfssfssssfs", //
        "sfssssfssfss", //
        "fssssssffsss", //
        "fssssssffsss", //
        "sfssssfssfss", //
    };
    EXPECT_EQ(lettersOf(bitmap.Canvas(), 12, 10, legend), expected);
    // Ties the helper to the fixture written out by hand, since the next test relies on the helper
    // alone.
    EXPECT_EQ(expected, expectedHatch(0, 0, 12, 10));
    // The canvas's brush must not be left holding the pattern bitmap after the fill.
    EXPECT_EQ(bitmap.Canvas()->Brush()->Bitmap(), nullptr);
}

TEST_F(HatchedBackground, MovesWithTheScrollOffsetsAndFillsOnlyTheClipArea) {
    // The pairs cover a shift inside one cell, whole multiples of 8 that look unshifted, and a
    // shift beyond one cell: 13 and 1 act like 5 and 1.
    for (const auto& [x, y] : {std::pair{3, 5}, std::pair{8, 16}, std::pair{13, 1}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        FillHatchedBackground(bitmap.Canvas(), x, y);
        EXPECT_EQ(lettersOf(bitmap.Canvas(), 12, 10, legend), expectedHatch(x, y, 12, 10));
    }

    fill(bitmap.Canvas(), clRed, Rect(0, 0, 12, 10));
    // Right and bottom are exclusive: the box covers columns 2 to 5 and rows 1 to 3, the same part
    // that is copied into the expected rows below.
    bitmap.Canvas()->Handle()->setClipBox(vcl::raster::Box{2, 1, 6, 4});
    FillHatchedBackground(bitmap.Canvas(), 0, 0);
    bitmap.Canvas()->Handle()->setClipBox(std::nullopt);
    Fixture expected(10, std::string(12, 'r'));
    // Computed from the bitmap's corner and not from the clip's, so a clipped fill has to keep the
    // pattern in step with its surroundings.
    const Fixture hatch = expectedHatch(0, 0, 12, 10);
    for (int y = 1; y < 4; ++y) {
        expected[y].replace(2, 4, hatch[y].substr(2, 4));
    }
    EXPECT_EQ(lettersOf(bitmap.Canvas(), 12, 10, legend), expected);
}

class MarchingRect : public testing::Test {
protected:
    void SetUp() override {
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetWidth(10);
        bitmap.SetHeight(8);
    }

    Fixture drawn(Integer phase, const TRect& rect = Rect(1, 1, 9, 7)) {
        // Green is neither the dot nor the gap colour, so any pixel the outline skips stays
        // recognisable. The size comes from the bitmap because one test enlarges it.
        fill(bitmap.Canvas(), clGreen, Rect(0, 0, bitmap.Width(), bitmap.Height()));
        DrawMarchingRect(bitmap.Canvas(), phase, 16, rect, psDot, clWhite, clBlack);
        return lettersOf(bitmap.Canvas(), bitmap.Width(), bitmap.Height(), legend);
    }

    TBitmap bitmap;
    const Legend legend{{'g', clGreen}, {'W', clWhite}, {'k', clBlack}};
};

TEST_F(MarchingRect, DotsRunClockwiseWithThePhase) {
    // Dots of three pixels and gaps of three in the brush colour, each edge started at a
    // corner, so every corner pixel starts a dot.
    const Fixture phase0{
        "gggggggggg", //
        "gWWkkkWWWg", //
        "gWggggggkg", //
        "gWggggggkg", //
        "gkggggggWg", //
        "gkggggggWg", //
        "gWWWkkkWWg", //
        "gggggggggg", //
    };
    EXPECT_EQ(drawn(0), phase0);
    // 64 ms at scale 16 move the dots one pixel on.
    const Fixture phase64{
        "gggggggggg", //
        "gWWWkkkWWg", //
        "gWggggggkg", //
        "gkggggggkg", //
        "gkggggggkg", //
        "gkggggggWg", //
        "gWWkkkWWWg", //
        "gggggggggg", //
    };
    EXPECT_EQ(drawn(64), phase64);
    // The pattern's period divides 96: a whole turn of the offset looks the same.
    EXPECT_EQ(drawn(96 * 64), phase0);
    // Dots and gaps repeat every 6 pixels, and 96 is 16 times 6, so 97 steps look like a single
    // one.
    EXPECT_EQ(drawn(97 * 64), phase64);
}

TEST_F(MarchingRect, APhaseBelowZeroStillDrawsTheWholeOutline) {
    // The millisecond tick count arrives as a negative phase once it passes 2^31 (after 24.8
    // days): its offset wraps into 0..95 like any other, so no corner or edge is left out.
    EXPECT_EQ(drawn(-64), drawn(95 * 64));
    EXPECT_EQ(drawn(-96 * 64), drawn(0));
    // -2^31 / 64 is -33554432 steps, which leaves -32 after whole turns of 96, and adding 96 gives
    // 64. The value is written as a subtraction because 2147483648 doesn't fit an int.
    EXPECT_EQ(drawn(-2147483647 - 1), drawn(64 * 64));
}

TEST_F(MarchingRect, NeverDrawsOutsideTheRectangleAndLiftsItsClip) {
    bitmap.SetWidth(30);
    bitmap.SetHeight(20);
    const TRect rect = Rect(5, 4, 25, 16);
    // Steps of 32 are half a pixel's worth at scale 16, so phases between two positions are tried
    // too, and the range runs past one whole turn of 96.
    for (Integer phase = 0; phase < 100 * 64; phase += 32) {
        const Fixture pixels = drawn(phase, rect);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                // The right and bottom edges are exclusive: for this rectangle the last column is
                // 24 and the last row 15.
                const bool inside =
                    x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
                const bool onEdge = inside && (x == rect.Left || x == rect.Right - 1 ||
                                               y == rect.Top || y == rect.Bottom - 1);
                if (!onEdge) {
                    // ASSERT ends the test at the first wrong pixel; 200 phases of 600 pixels
                    // could otherwise flood the log.
                    ASSERT_EQ(pixels[y][x], 'g') << "phase " << phase << " at " << x << "," << y;
                } else {
                    ASSERT_NE(pixels[y][x], 'g') << "phase " << phase << " at " << x << "," << y;
                }
            }
        }
    }
    // No clip was set beforehand, so none may remain, and the pen must be back in its normal copy
    // mode for later drawing.
    EXPECT_FALSE(bitmap.Canvas()->Handle()->clipBox().has_value());
    EXPECT_EQ(bitmap.Canvas()->Pen()->Mode(), pmCopy);
}

TEST_F(MarchingRect, KeepsAClipThatWasSetBefore) {
    const vcl::raster::Box before{0, 0, 5, 8};
    fill(bitmap.Canvas(), clGreen, Rect(0, 0, 10, 8));
    // Covers only columns 0 to 4, while the rectangle reaches column 8. The green fill has to come
    // first, or it would be clipped as well.
    bitmap.Canvas()->Handle()->setClipBox(before);
    DrawMarchingRect(bitmap.Canvas(), 0, 16, Rect(1, 1, 9, 7), psDot, clWhite, clBlack);
    EXPECT_EQ(bitmap.Canvas()->Handle()->clipBox(), before);
    bitmap.Canvas()->Handle()->setClipBox(std::nullopt);
    const Fixture pixels = lettersOf(bitmap.Canvas(), 10, 8, legend);
    for (const std::string& row : pixels) {
        // Columns 5 to 9 lie outside the earlier clip, so the outline's right part must not appear
        // there: drawing has to respect that clip as well as put it back.
        EXPECT_EQ(row.substr(5), "ggggg");
    }
}

} // namespace
