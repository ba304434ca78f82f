/*
 * Draws on small in-memory surfaces through SurfacePainter and compares the resulting pixels with
 * pictures written out in the tests. A painter works on a surface it does not own, limited to a
 * clip box, and takes its pen, brush and background from public fields that are set before each
 * drawing call. Boxes leave out their right and bottom edges, and a line leaves out its end point.
 * Later tests cover pen patterns and their running phase, drawing modes, hatch and tile origins,
 * and copies between pixel formats.
 */
#include "vcl/graphics/SurfacePainter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vcl::raster::Box;
using vcl::raster::Point;
using Mask = std::vector<std::string>;

constexpr TColorRef Black = RGB(0, 0, 0);
constexpr TColorRef White = RGB(255, 255, 255);
constexpr TColorRef Red = RGB(255, 0, 0);
constexpr TColorRef Blue = RGB(0, 0, 255);
constexpr TColorRef Green = RGB(0, 255, 0);

// A 24-bit surface drawn as letters: '.' black, 'W' white, 'R' red, 'B' blue, 'G' green.
class Canvas24 {
public:
    // The painter is built on the surface, so the surface member has to stay declared before the
    // painter: members are initialised in declaration order, whatever order this list has.
    Canvas24(int width, int height)
        : surface(width, height, pf24bit), painter(surface, Box{0, 0, width, height}) {}

    Mask mask() const {
        Mask rows;
        for (int y = 0; y < surface.height(); ++y) {
            std::string row;
            for (int x = 0; x < surface.width(); ++x) {
                switch (surface.colorAt(x, y)) {
                case Black:
                    row += '.';
                    break;
                case White:
                    row += 'W';
                    break;
                case Red:
                    row += 'R';
                    break;
                case Blue:
                    row += 'B';
                    break;
                case Green:
                    row += 'G';
                    break;
                default:
                    // A colour outside the five letters becomes '?', so a blended or wrongly
                    // converted pixel shows up in the mask instead of passing for a known one.
                    row += '?';
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    vcl::PixelSurface surface;
    vcl::SurfacePainter painter;
};

// The box {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to 4. Swapped corners must give the same
// picture. A pen of width 3 on {2, 2, 5, 4} reaches one pixel beyond each side, giving {1, 1, 6,
// 5}, and its inner half leaves no room for the brush. The inside-frame pen of width 2 takes its
// whole width from the box, so only columns 2 to 4 of rows 2 and 3 are filled.
TEST(GraphicsPainter, RectangleOutlinesInThePenAndFillsInTheBrush) {
    struct Case {
        const char* name;
        Box box;
        TPenStyle style;
        int width;
        Mask expected;
    };
    const std::vector<Case> cases = {
        {"one-pixel pen",
         {1, 1, 6, 5},
         psSolid,
         1,
         {".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", "......."}},
        {"reversed corners",
         {6, 5, 1, 1},
         psSolid,
         1,
         {".......", ".RRRRR.", ".RBBBR.", ".RBBBR.", ".RRRRR.", "......."}},
        {"clear pen fills the whole box",
         {1, 1, 6, 5},
         psClear,
         1,
         {".......", ".BBBBB.", ".BBBBB.", ".BBBBB.", ".BBBBB.", "......."}},
        {"wide pen grows outwards by half",
         {2, 2, 5, 4},
         psSolid,
         3,
         {".......", ".RRRRR.", ".RRRRR.", ".RRRRR.", ".RRRRR.", "......."}},
        {"inside-frame pen stays in the box",
         {0, 0, 7, 6},
         psInsideFrame,
         2,
         {"RRRRRRR", "RRRRRRR", "RRBBBRR", "RRBBBRR", "RRRRRRR", "RRRRRRR"}},
        {"one-pixel-high box is all outline",
         {1, 2, 6, 3},
         psSolid,
         1,
         {".......", ".......", ".RRRRR.", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas24 canvas(7, 6);
        // The pen's fields are in the order colour, style, mode, width.
        canvas.painter.pen = {Red, c.style, pmCopy, c.width};
        canvas.painter.brush.color = Blue;
        canvas.painter.rectangle(c.box);
        EXPECT_EQ(canvas.mask(), c.expected);
    }
}

TEST(GraphicsPainter, EllipseOutlineIsTheShapesBorder) {
    Canvas24 canvas(10, 8);
    canvas.painter.pen = {Red, psSolid, pmCopy, 1};
    canvas.painter.brush.color = Blue;
    canvas.painter.ellipse({1, 1, 9, 7});
    EXPECT_EQ(canvas.mask(), (Mask{"..........", "...RRRR...", "..RBBBBR..", ".RBBBBBBR.",
                                   ".RBBBBBBR.", "..RBBBBR..", "...RRRR...", ".........."}));
}

// Pen and brush are both white, so the split between outline and filling does not matter and only
// the covered area is compared. The boxes start at 1 and end at 9 at most on a 10 x 10 canvas,
// which leaves a margin on every side where a pixel drawn too far would be seen. Sizes from 1 to 8
// include single rows, single columns, and odd and even widths.
TEST(GraphicsPainter, FilledShapesCoverExactlyTheirRasterShape) {
    for (int w = 1; w <= 8; ++w) {
        for (int h = 1; h <= 8; ++h) {
            const Box box{1, 1, 1 + w, 1 + h};
            for (const bool ellipse : {false, true}) {
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) +
                             (ellipse ? " ellipse" : " rectangle"));
                Canvas24 canvas(10, 10);
                canvas.painter.pen = {White, psSolid, pmCopy, 1};
                canvas.painter.brush.color = White;
                const auto shape =
                    ellipse ? vcl::raster::ellipseShape(box) : vcl::raster::rectangleShape(box);
                if (ellipse) {
                    canvas.painter.ellipse(box);
                } else {
                    canvas.painter.rectangle(box);
                }
                for (int y = 0; y < 10; ++y) {
                    for (int x = 0; x < 10; ++x) {
                        EXPECT_EQ(canvas.surface.colorAt(x, y) == White, shape.contains(x, y))
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// Patterns are counted in pixels. A dot is 3 on and 3 off, repeating after 6. A dash is 18 on and
// 6 off, dash-dot is 9, 6, 3, 6 and dash-dot-dot is 9, 3, 3, 3, 3, 3, each repeating after 24.
// Gaps take the background colour when it is opaque and leave the surface alone when it is not.
TEST(GraphicsPainter, DottedAndDashedPensDrawTheirPatternWithOpaqueOrClearGaps) {
    struct Case {
        TPenStyle style;
        bool opaque;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {psDot, true, "RRRGGGRRRGGGRRRGGGRRRGGGRRR."},
        {psDot, false, "RRR...RRR...RRR...RRR...RRR."},
        {psDash, true, "RRRRRRRRRRRRRRRRRRGGGGGGRRR."},
        {psDashDot, true, "RRRRRRRRRGGGGGGRRRGGGGGGRRR."},
        {psDashDotDot, true, "RRRRRRRRRGGGRRRGGGRRRGGGRRR."},
        {psSolid, true, "RRRRRRRRRRRRRRRRRRRRRRRRRRR."},
        {psClear, true, "............................"},
    };
    for (const Case& c : cases) {
        Canvas24 canvas(28, 1);
        canvas.painter.pen = {Red, c.style, pmCopy, 1};
        canvas.painter.background = {Green, c.opaque};
        int phase = 0;
        // The line covers x = 0 to 26, so the last column stays black and the phase, passed by
        // reference, grows by 27. It grows by the same amount for solid and clear pens.
        canvas.painter.line({0, 0}, {27, 0}, phase);
        EXPECT_EQ(canvas.mask()[0], c.expected) << c.style << (c.opaque ? " opaque" : " clear");
        EXPECT_EQ(phase, 27);
    }
}

TEST(GraphicsPainter, PenPatternContinuesAcrossSegmentsAndClippedPixels) {
    Canvas24 canvas(12, 1);
    vcl::SurfacePainter clipped(canvas.surface, Box{4, 0, 12, 1});
    clipped.pen = {Red, psDot, pmCopy, 1};
    clipped.background = {Green, true};
    int phase = 0;
    // Pixels 0 to 3 lie outside the clip but still use up the pattern, so x = 4 and 5 fall in the
    // first gap. The second segment goes on at phase 5: x = 5 ends that gap, 6 to 8 are the next
    // dot and 9 to 11 the next gap. Were the phase not advanced for clipped pixels, the dots would
    // shift with the clip.
    clipped.line({0, 0}, {5, 0}, phase);
    clipped.line({5, 0}, {12, 0}, phase);
    EXPECT_EQ(canvas.mask()[0], "....GGRRRGGG");
}

// On an 8-bit surface the modes work on palette indexes, not on colours: pmNot turns 0x0F into
// 0xF0.
TEST(GraphicsPainter, PenModesCombineWithTheDestination) {
    vcl::PixelSurface surface(4, 1, pf8bit);
    surface.setPixel(0, 0, 0x0F);
    surface.setPixel(1, 0, 0x0F);
    surface.setPixel(2, 0, 0x0F);
    vcl::SurfacePainter painter(surface, Box{0, 0, 4, 1});
    // The pen takes a colour, so the index goes through colorOf and is mapped back by valueOf. The
    // checks use valueOf as well, because the palette search need not return the index that the
    // colour came from.
    const TColorRef indexF0 = surface.colorOf(0xF0);
    painter.pen = {indexF0, psSolid, pmXor, 1};
    int phase = 0;
    painter.line({0, 0}, {1, 0}, phase);
    painter.pen.mode = pmNot;
    painter.line({1, 0}, {2, 0}, phase);
    painter.pen.mode = pmCopy;
    painter.line({2, 0}, {3, 0}, phase);
    EXPECT_EQ(surface.pixel(0, 0), 0x0Fu ^ surface.valueOf(indexF0));
    EXPECT_EQ(surface.pixel(1, 0), 0xF0u);
    EXPECT_EQ(surface.pixel(2, 0), surface.valueOf(indexF0));
    EXPECT_EQ(surface.pixel(3, 0), 0u);
}

// A value combined twice by exclusive or with the same operand is unchanged, so a second identical
// pass must undo the first. This holds for crossing and overlapping shapes too, as each pixel is
// hit equally often in both passes. It also requires that fillings follow the pen mode: a plainly
// copied brush colour would remain after the second pass.
TEST(GraphicsPainter, XorDrawingTwiceRestoresThePicture) {
    vcl::PixelSurface surface(12, 10, pf16bit);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            surface.setPixel(x, y, uint32_t(x * 977 + y * 131));
        }
    }
    const vcl::PixelSurface before = surface;
    vcl::SurfacePainter painter(surface, Box{0, 0, 12, 10});
    painter.pen = {RGB(200, 100, 50), psSolid, pmXor, 1};
    painter.brush.color = RGB(10, 220, 90);
    const std::vector<Point> star = {{1, 1}, {10, 8}, {6, 0}, {2, 8}, {11, 2}};
    for (int pass = 0; pass < 2; ++pass) {
        painter.polygon(star);
        painter.ellipse({0, 0, 9, 7});
        painter.rectangle({3, 2, 12, 10});
        painter.invertFocusFrame({1, 1, 8, 6});
        if (pass == 0) {
            // Without this check the test would also pass if nothing were drawn at all.
            EXPECT_FALSE(surface.samePixels(before));
        }
    }
    EXPECT_TRUE(surface.samePixels(before));
}

TEST(GraphicsPainter, HatchBrushFollowsTheBrushOrigin) {
    const auto hatchMask = [](TBrushStyle style, Point origin) {
        Canvas24 canvas(8, 8);
        // The brush's fields are in the order colour, style, tile, origin; a null tile leaves the
        // hatch style in charge.
        canvas.painter.brush = {White, style, nullptr, origin};
        canvas.painter.background = {Black, false};
        canvas.painter.fillRect({0, 0, 8, 8});
        return canvas.mask();
    };
    EXPECT_EQ(hatchMask(bsDiagCross, {0, 0}),
              (Mask{"W......W", ".W....W.", "..W..W..", "...WW...", "...WW...", "..W..W..",
                    ".W....W.", "W......W"}));
    // The origin moves the pattern: pattern pixel (x - originX, y - originY) mod 8.
    EXPECT_EQ(hatchMask(bsCross, {-3, 2}), (Mask{".....W..", ".....W..", "WWWWWWWW", ".....W..",
                                                 ".....W..", ".....W..", ".....W..", ".....W.."}));
    // The top left pixel of the pattern is set, so row 0 shows its dot at x = 2: 2 - 10 = -8,
    // which wraps to 0. The remainder has to wrap to 0 to 7 for negative differences as well,
    // which a bare % in C++ does not do.
    EXPECT_EQ(hatchMask(bsFDiagonal, {10, 0}),
              (Mask{"..W.....", "...W....", "....W...", ".....W..", "......W.", ".......W",
                    "W.......", ".W......"}));
    EXPECT_EQ(hatchMask(bsHorizontal, {0, -1})[7], "WWWWWWWW");
}

TEST(GraphicsPainter, OpaqueHatchFillsItsGapsWithTheBackground) {
    Canvas24 canvas(8, 2);
    // With the origin at 1 the vertical stripe stands at x = 1, and the next one would be at x =
    // 9, past the edge.
    canvas.painter.brush = {Red, bsVertical, nullptr, {1, 0}};
    canvas.painter.background = {Blue, true};
    canvas.painter.fillRect({0, 0, 8, 2});
    EXPECT_EQ(canvas.mask(), (Mask{"BRBBBBBB", "BRBBBBBB"}));
}

TEST(GraphicsPainter, PatternBrushIsTiledFromTheBrushOrigin) {
    // The hatched background: an 8 x 8 tile fixed to the scrolled content.
    vcl::PixelSurface tile(8, 8, pf32bit);
    {
        vcl::SurfacePainter tilePainter(tile, Box{0, 0, 8, 8});
        tilePainter.brush.color = Blue;
        tilePainter.fillRect({0, 0, 8, 8});
        tilePainter.brush = {Red, bsDiagCross, nullptr, {0, 0}};
        // Clear gaps keep the blue of the first fill, so the tile ends up as red diagonals on
        // blue.
        tilePainter.background = {Blue, false};
        tilePainter.fillRect({0, 0, 8, 8});
    }
    for (const Point offset : {Point{0, 0}, Point{3, 5}, Point{17, 9}}) {
        Canvas24 canvas(20, 12);
        // The tile replaces the brush's black and solid style. With the origin at -offset, target
        // pixel x shows tile column x + offset modulo 8; the offset {17, 9} is larger than the
        // tile and checks that the wrap covers more than one period.
        canvas.painter.brush = {Black, bsSolid, &tile, {-offset.x, -offset.y}};
        canvas.painter.fillRect({0, 0, 20, 12});
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                EXPECT_EQ(canvas.surface.colorAt(x, y),
                          tile.colorAt((x + offset.x) % 8, (y + offset.y) % 8))
                    << x << "," << y;
            }
        }
    }
}

TEST(GraphicsPainter, FrameRectAndFocusFrame) {
    Canvas24 canvas(6, 5);
    canvas.painter.brush.color = Red;
    canvas.painter.frameRect({0, 0, 6, 5});
    canvas.painter.brush.color = Blue;
    // A box one pixel wide is all frame, so it becomes a plain vertical line through rows 1 to 3.
    canvas.painter.frameRect({2, 1, 3, 4});
    EXPECT_EQ(canvas.mask(), (Mask{"RRRRRR", "R.B..R", "R.B..R", "R.B..R", "RRRRRR"}));

    Canvas24 focus(6, 4);
    focus.painter.invertFocusFrame({0, 0, 6, 4});
    // Inverting black gives white. Along the border, the pixels whose x + y is even are inverted
    // and the others stay as they were, which makes the dots run evenly round the corners.
    EXPECT_EQ(focus.mask(), (Mask{"W.W.W.", ".....W", "W.....", ".W.W.W"}));
}

// The animated selection outline: four dotted lines clipped to the rectangle, each starting
// `offset` pixels beyond a corner so that the dots travel clockwise with the phase.
Mask marchingRect(int offset) {
    Canvas24 canvas(10, 8);
    const Box rect{2, 1, 8, 6};
    vcl::SurfacePainter painter(canvas.surface, rect);
    painter.pen = {White, psDot, pmCopy, 1};
    painter.background = {Red, true};
    // The right and bottom edges are exclusive, so the last column and row drawn are one less: 7
    // and 5 here.
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    int phase = 0;
    // The assignment in the argument yields phase itself, so every side starts its pattern anew. A
    // line omits its end point, and each corner left out by one side is drawn by the next: this
    // line stops short of the top left corner, which the left side passes through.
    painter.line({r + offset, rect.top}, {rect.left, rect.top}, phase = 0);
    painter.line({r, b + offset}, {r, rect.top}, phase = 0);
    painter.line({rect.left - offset, b}, {r, b}, phase = 0);
    painter.line({rect.left, rect.top - offset}, {rect.left, b}, phase = 0);
    return canvas.mask();
}

TEST(GraphicsPainter, MarchingRectangleStaysInsideItsClipAndMovesWithThePhase) {
    for (int offset = 0; offset < 96; ++offset) {
        const Mask mask = marchingRect(offset);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 8 && y >= 1 && y < 6;
                if (!inside) {
                    EXPECT_EQ(mask[size_t(y)][size_t(x)], '.') << offset << ": " << x << "," << y;
                }
            }
        }
    }
    // Offset 0: the top edge runs left from its right end, the left edge's first dot lies on the
    // corner; offset 1 moves the top edge's dots one pixel right (clockwise).
    EXPECT_EQ(marchingRect(0)[1], "..WRRWWW..");
    EXPECT_EQ(marchingRect(1)[1], "..WRRRWW..");
    // The dot period divides 96, so the picture at 96 is the picture at 0.
    EXPECT_EQ(marchingRect(6), marchingRect(0));
}

TEST(GraphicsPainter, CopyStretchesByNearestPixel) {
    vcl::PixelSurface source(4, 2, pf8bit);
    for (int x = 0; x < 4; ++x) {
        // Indexes start at 1, so that 0 in the target means a pixel the copy did not touch.
        source.setPixel(x, 0, uint32_t(x + 1));
        source.setPixel(x, 1, uint32_t(x + 5));
    }
    struct Case {
        Box from;
        Box to;
        Mask expected; // source indexes as digits, '0' untouched
    };
    // Target pixel i takes source pixel i * sourceWidth / targetWidth, rounded down. From 3 to 7
    // pixels this gives 0, 0, 0, 1, 1, 2, 2, hence "1112233". The scale comes from the whole
    // target box even when part of it is cut off: {-1, 2, 3, 4} would show 3, 3, 4, 4 and loses
    // only its first pixel, leaving "344". A target box of zero width draws nothing.
    const std::vector<Case> cases = {
        {{0, 0, 4, 2}, {0, 0, 8, 4}, {"11223344", "11223344", "55667788", "55667788"}},
        {{0, 0, 4, 2}, {0, 0, 2, 1}, {"13000000", "00000000", "00000000", "00000000"}},
        {{0, 0, 4, 2}, {1, 1, 4, 2}, {"00000000", "01230000", "00000000", "00000000"}},
        {{0, 0, 3, 1}, {0, 0, 7, 1}, {"11122330", "00000000", "00000000", "00000000"}},
        {{2, 0, 4, 2}, {-1, 2, 3, 4}, {"00000000", "00000000", "34400000", "78800000"}},
        {{0, 0, 4, 2}, {0, 0, 0, 4}, {"00000000", "00000000", "00000000", "00000000"}},
    };
    for (const Case& c : cases) {
        vcl::PixelSurface target(8, 4, pf8bit);
        vcl::SurfacePainter painter(target, Box{0, 0, 8, 4});
        painter.copyFrom(source, c.from, c.to, cmSrcCopy);
        Mask mask;
        for (int y = 0; y < 4; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x) {
                row += char('0' + target.pixel(x, y));
            }
            mask.push_back(row);
        }
        EXPECT_EQ(mask, c.expected) << c.to.left << "," << c.to.top << "," << c.to.right;
    }
}

TEST(GraphicsPainter, UnscaledCopyBetweenTrueColourFormatsEqualsThePixelByPixelCopy) {
    // Every 5-6-5 value once; the 32-bit targets' fourth bytes vary and must stay as they are.
    vcl::PixelSurface words(256, 256, pf16bit);
    vcl::PixelSurface wide(256, 256, pf32bit);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            words.setPixel(x, y, uint32_t(y * 256 + x));
            wide.setPixel(x, y, uint32_t(x * 0x010203 + y * 0x030201));
        }
    }
    const auto startingTarget = [](TPixelFormat format) {
        vcl::PixelSurface target(260, 258, format);
        for (int y = 0; y < target.height(); ++y) {
            auto* row = target.scanLine(y);
            for (int i = 0; i < target.width() * target.bitsPerPixel() / 8; ++i) {
                // The target starts with varied bytes, so a pixel written outside the box or left
                // out inside it differs from its surroundings.
                row[i] = uint8_t(i * 7 + y * 13);
            }
        }
        return target;
    };
    // A colour no 5-6-5 or 32-bit source pixel here shows, so that the copy takes the
    // pixel-by-pixel path and leaves out nothing.
    constexpr TColorRef absent = RGB(1, 1, 1);
    struct Case {
        Box from;
        Box to;
    };
    // Whole rows, rows starting off the vector blocks, rows shorter than one block, and
    // copies cut by the source's and the target's edges.
    const std::vector<Case> cases = {
        {{0, 0, 256, 256}, {0, 0, 256, 256}},         {{3, 5, 250, 200}, {1, 2, 248, 197}},
        {{7, 0, 14, 256}, {250, 1, 257, 257}},        {{0, 0, 256, 256}, {-5, -3, 251, 253}},
        {{200, 100, 256, 256}, {220, 130, 276, 286}}, {{1, 1, 2, 2}, {259, 257, 260, 258}},
    };
    for (const vcl::PixelSurface* source : {&words, &wide}) {
        for (const TPixelFormat format : {pf16bit, pf32bit}) {
            // Three pairs are compared: 16-bit onto 16-bit, 16-bit onto 32-bit and 32-bit onto
            // 32-bit.
            if (source->format() == pf32bit && format == pf16bit) {
                continue;
            }
            for (const Case& c : cases) {
                vcl::PixelSurface fast = startingTarget(format);
                vcl::PixelSurface slow = startingTarget(format);
                const Box clip{0, 0, fast.width(), fast.height()};
                vcl::SurfacePainter(fast, clip).copyFrom(*source, c.from, c.to, cmSrcCopy);
                vcl::SurfacePainter(slow, clip).copyFrom(*source, c.from, c.to, cmSrcCopy, absent);
                EXPECT_TRUE(fast.samePixels(slow))
                    << source->bitsPerPixel() << " onto " << fast.bitsPerPixel() << " at "
                    << c.to.left << "," << c.to.top;
                // samePixels leaves the fourth byte out; the copy leaves it as it was.
                bool kept = true;
                // The format is part of the loop condition, so for 16-bit targets the body does
                // not run and kept stays true.
                for (int y = 0; y < fast.height() && format == pf32bit; ++y) {
                    for (int x = 0; x < fast.width(); ++x) {
                        kept = kept && fast.scanLine(y)[4 * x + 3] == slow.scanLine(y)[4 * x + 3];
                    }
                }
                EXPECT_TRUE(kept) << c.to.left << "," << c.to.top;
            }
        }
    }
}

TEST(GraphicsPainter, CopyModesAndTransparentColour) {
    vcl::PixelSurface source(3, 1, pf24bit);
    // Pixel values hold red in the high byte, the reverse of RGB(), so brush colour RGB(0x12,
    // 0x34, 0x56) is expected below as 0x123456.
    source.setPixel(0, 0, 0xFF0000); // red
    source.setPixel(1, 0, 0x00FF00); // green
    source.setPixel(2, 0, 0x0000FF); // blue
    struct Case {
        TCopyMode mode;
        uint32_t expected[3];
    };
    // Each mode works bit by bit on the source and the target's 0x0F0F0F. For red under
    // cmSrcInvert, 0xFF ^ 0x0F = 0xF0 and 0x00 ^ 0x0F = 0x0F, giving 0xF00F0F. The last four modes
    // ignore the source, and cmPatCopy puts down the brush.
    const std::vector<Case> cases = {
        {cmSrcCopy, {0xFF0000, 0x00FF00, 0x0000FF}},
        {cmSrcInvert, {0xF00F0F, 0x0FF00F, 0x0F0FF0}},
        {cmSrcAnd, {0x0F0000, 0x000F00, 0x00000F}},
        {cmSrcPaint, {0xFF0F0F, 0x0FFF0F, 0x0F0FFF}},
        {cmNotSrcCopy, {0x00FFFF, 0xFF00FF, 0xFFFF00}},
        {cmDstInvert, {0xF0F0F0, 0xF0F0F0, 0xF0F0F0}},
        {cmBlackness, {0, 0, 0}},
        {cmWhiteness, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {cmPatCopy, {0x123456, 0x123456, 0x123456}},
    };
    for (const Case& c : cases) {
        vcl::PixelSurface target(3, 1, pf32bit);
        target.fill(0x0F0F0F);
        vcl::SurfacePainter painter(target, Box{0, 0, 3, 1});
        painter.brush.color = RGB(0x12, 0x34, 0x56);
        painter.copyFrom(source, {0, 0, 3, 1}, {0, 0, 3, 1}, c.mode);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(target.pixel(x, 0), c.expected[x]) << std::hex << c.mode << " at " << x;
        }
    }
    vcl::PixelSurface target(3, 1, pf16bit);
    vcl::SurfacePainter painter(target, Box{0, 0, 3, 1});
    // Source pixels of the transparent colour are skipped, so the green one leaves the target's 0
    // in place while red and blue are converted to 5-6-5.
    painter.copyFrom(source, {0, 0, 3, 1}, {0, 0, 3, 1}, cmSrcCopy, Green);
    EXPECT_EQ(target.pixel(0, 0), 0xF800u);
    EXPECT_EQ(target.pixel(1, 0), 0u);
    EXPECT_EQ(target.pixel(2, 0), 0x001Fu);
}

TEST(GraphicsPainter, PixelsReadAndWriteInsideTheClipOnly) {
    vcl::PixelSurface surface(4, 4, pf15bit);
    vcl::SurfacePainter painter(surface, Box{1, 1, 3, 3});
    painter.setPixel(1, 1, White);
    painter.setPixel(0, 0, White);
    EXPECT_EQ(surface.pixel(1, 1), 0x7FFFu);
    EXPECT_EQ(surface.pixel(0, 0), 0u);
    EXPECT_EQ(painter.pixel(1, 1), White);
    // Outside the clip a read gives no value rather than a colour, which keeps it apart from a
    // black pixel; (3, 3) is outside because the clip's right and bottom edges are exclusive.
    EXPECT_EQ(painter.pixel(0, 0), std::nullopt);
    EXPECT_EQ(painter.pixel(3, 3), std::nullopt);
}

TEST(GraphicsPainter, PolylineIncludesItsLastPixel) {
    Canvas24 canvas(5, 3);
    canvas.painter.pen = {White, psSolid, pmCopy, 1};
    // Single lines omit their end point, so the corner (4, 0) is drawn by the second segment
    // alone, and the final (4, 2) has to be added by polyline itself.
    canvas.painter.polyline({{0, 0}, {4, 0}, {4, 2}});
    EXPECT_EQ(canvas.mask(), (Mask{"WWWWW", "....W", "....W"}));
}

} // namespace
