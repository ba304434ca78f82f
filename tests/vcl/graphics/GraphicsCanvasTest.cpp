/*
 * Checks what TCanvas drawing calls leave in the pixels of small in-memory bitmaps: shapes, lines,
 * fills, copies, stretching, clipping and text. A test usually draws with a chosen pen and brush,
 * turns the bitmap into rows of letters and compares them with a picture written out in the
 * source. Pen, brush, pen position, copy mode and clip box stay set on a canvas between calls, so
 * the order of the calls within a test is part of what it checks. Text is also observed through a
 * process-wide handler, which has to be taken off again.
 */
#include "GraphicsTestPictures.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Rasterizer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Mask = std::vector<std::string>;

// A black pf24bit bitmap of the size, and its pixels as letters.
class Picture {
public:
    // Tests rely on the new pixels being black: what they do not draw is expected as '.'.
    Picture(int width, int height) {
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetWidth(width);
        bitmap.SetHeight(height);
    }
    TCanvas* canvas() { return bitmap.Canvas(); }

    // '.' black, '#' white, 'R' red, 'B' blue, 'G' green.
    Mask letters() {
        // Reads the surface directly instead of going through the canvas, so no clip box affects
        // the result. A colour without a letter becomes '?', which makes a comparison fail visibly
        // instead of passing as black.
        Mask rows;
        for (int y = 0; y < bitmap.Height(); ++y) {
            std::string row;
            for (int x = 0; x < bitmap.Width(); ++x) {
                switch (TColor(bitmap.surface().colorAt(x, y))) {
                case clBlack:
                    row += '.';
                    break;
                case clWhite:
                    row += '#';
                    break;
                case clRed:
                    row += 'R';
                    break;
                case clBlue:
                    row += 'B';
                    break;
                case clLime:
                    row += 'G';
                    break;
                default:
                    row += '?';
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Public so that a test can read colours that have no letter, such as fuchsia and yellow.
    TBitmap bitmap;
};

TEST(GraphicsCanvas, ShapesFollowTheRasterRules) {
    for (int w = 1; w <= 8; ++w) {
        for (int h = 1; h <= 8; ++h) {
            // Pen and brush are both white, so outline and inside merge into one shape that can be
            // compared with ellipseShape. The largest box ends at 1 + 8 = 9, which leaves a free
            // border of one pixel on the 10 x 10 picture where a spill would show.
            Picture picture(10, 10);
            TCanvas* canvas = picture.canvas();
            canvas->Pen()->SetColor(clWhite);
            canvas->Brush()->SetColor(clWhite);
            canvas->Ellipse(1, 1, 1 + w, 1 + h);
            const auto shape = vcl::raster::ellipseShape({1, 1, 1 + w, 1 + h});
            const Mask letters = picture.letters();
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 10; ++x) {
                    EXPECT_EQ(letters[size_t(y)][size_t(x)] == '#', shape.contains(x, y))
                        << w << " x " << h << " at " << x << "," << y;
                }
            }
        }
    }
    // Right and bottom are exclusive: Rect(1, 1, 5, 4) covers columns 1 to 4 and rows 1 to 3. The
    // one-pixel outline takes the edge and leaves two pixels, (2, 2) and (3, 2), for the brush.
    Picture picture(6, 5);
    picture.canvas()->Pen()->SetColor(clRed);
    picture.canvas()->Brush()->SetColor(clBlue);
    picture.canvas()->Rectangle(Rect(1, 1, 5, 4));
    EXPECT_EQ(picture.letters(), (Mask{"......", ".RRRR.", ".RBBR.", ".RRRR.", "......"}));
}

TEST(GraphicsCanvas, SettingAColourOnAClearBrushMakesItSolid) {
    Picture picture(4, 1);
    TBrush* brush = picture.canvas()->Brush();
    brush->SetStyle(bsClear);
    picture.canvas()->FillRect(Rect(0, 0, 2, 1));
    EXPECT_EQ(picture.letters()[0], "....");
    // Only the colour is set here, yet the same FillRect that did nothing before now paints
    // columns 0 and 1.
    brush->SetColor(clRed);
    EXPECT_EQ(brush->Style(), bsSolid);
    picture.canvas()->FillRect(Rect(0, 0, 2, 1));
    EXPECT_EQ(picture.letters()[0], "RR..");
}

// Dots are three pixels on and three off. The first LineTo stops before x = 4, one pixel into a
// gap, and the second goes on with the remaining two gap pixels instead of starting a new dot.
// After MoveTo the pattern begins afresh at x = 2.
TEST(GraphicsCanvas, LinesKeepTheirDotsAcrossLineToAndRestartAtMoveTo) {
    Picture picture(12, 2);
    TCanvas* canvas = picture.canvas();
    canvas->Pen()->SetColor(clWhite);
    canvas->Pen()->SetStyle(psDot);
    canvas->Brush()->SetColor(clRed); // the gaps of an opaque brush
    canvas->MoveTo(0, 0);
    canvas->LineTo(4, 0);
    canvas->LineTo(12, 0);
    // The style has to follow the colour, since setting a colour on a clear brush makes it solid
    // again. With a clear brush the gaps keep the black background.
    canvas->Brush()->SetStyle(bsClear);
    canvas->MoveTo(2, 1);
    canvas->LineTo(12, 1);
    EXPECT_EQ(picture.letters(), (Mask{"###RRR###RRR", "..###...###."}));
    // The pen rests on the end point although LineTo does not draw that pixel; here it even lies
    // just outside the 12-pixel-wide picture.
    EXPECT_EQ(canvas->PenPos(), Point(12, 1));
}

TEST(GraphicsCanvas, PixelsReadBackAndOutsideIsInvalid) {
    Picture picture(3, 3);
    TCanvas* canvas = picture.canvas();
    canvas->SetPixels(1, 2, clBlue);
    EXPECT_EQ(canvas->Pixels(1, 2), clBlue);
    EXPECT_EQ(canvas->Pixels(0, 0), clBlack);
    // x = 3 is the first column past a width of 3. The -1 differs from the black that an untouched
    // pixel inside gives.
    EXPECT_EQ(canvas->Pixels(3, 0), -1);
    EXPECT_EQ(canvas->Pixels(-1, 1), -1);
    EXPECT_EQ(canvas->ClipRect(), Rect(0, 0, 3, 3));
}

// With fsBorder the fill spreads over everything that is not the border colour, here black,
// whatever values it meets. It moves only sideways, up and down: the 3 at (1, 2) touches the
// filled cell (2, 1) just by a corner and stays 3.
TEST(GraphicsCanvas, FloodFillMarksMapCellsOnAHighColourSurface) {
    // The shape tools' scratch mask: cells of the kind under the mouse hold 3, a fill with
    // white from the mouse cell stops at cells of 0.
    TBitmap mask;
    mask.SetPixelFormat(pf15bit);
    mask.SetWidth(6);
    mask.SetHeight(4);
    const Mask kinds = {"33.333", "3.33..", ".3.333", "333..3"};
    for (int y = 0; y < 4; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(mask.ScanLine(y));
        for (int x = 0; x < 6; ++x) {
            // A pf15bit pixel takes two bytes, low byte first. Only the low byte is written, so
            // the test relies on the high byte of a new bitmap being 0.
            row[2 * x] = kinds[size_t(y)][size_t(x)] == '3' ? 3 : 0;
        }
    }
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FloodFill(3, 0, clBlack, fsBorder);
    Mask result;
    for (int y = 0; y < 4; ++y) {
        std::string row;
        const uint8_t* line = mask.ScanLine(y);
        for (int x = 0; x < 6; ++x) {
            // White in 5-5-5 sets all fifteen colour bits, which is 32767, so filled cells can be
            // told from the untouched 3s.
            const int word = line[2 * x] | line[2 * x + 1] << 8;
            row += word == 32767 ? 'W' : word == 3 ? '3' : '.';
        }
        result.push_back(row);
    }
    EXPECT_EQ(result, (Mask{"33.WWW", "3.WW..", ".3.WWW", "333..W"}));
}

TEST(GraphicsCanvas, StretchDrawTakesTheNearestPixel) {
    TBitmap source;
    source.SetPixelFormat(pf24bit);
    source.SetWidth(4);
    source.SetHeight(2);
    const TColor colors[2][4] = {{clRed, clBlue, clLime, clWhite},
                                 {clBlue, clLime, clWhite, clRed}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            source.Canvas()->SetPixels(x, y, colors[y][x]);
        }
    }
    struct Case {
        TRect dest;
        Mask expected;
    };
    // The source column is the destination offset times source width over destination width,
    // rounded down. For the six-pixel case, offsets 0 to 5 times 4 / 6 give columns 0, 0, 1, 2, 2,
    // 3, hence "RRBGG#". The last case hangs over the top-left edge: the visible part starts at
    // offset (4, 2), which is source pixel (2, 1), so cutting does not restart the picture.
    const std::vector<Case> cases = {
        {Rect(0, 0, 8, 4), {"RRBBGG##", "RRBBGG##", "BBGG##RR", "BBGG##RR"}},
        {Rect(1, 1, 3, 2), {"........", ".RG.....", "........", "........"}},
        {Rect(0, 0, 6, 1), {"RRBGG#..", "........", "........", "........"}},
        {Rect(-4, -2, 4, 2), {"##RR....", "##RR....", "........", "........"}},
    };
    for (const Case& c : cases) {
        Picture picture(8, 4);
        picture.canvas()->StretchDraw(c.dest, &source);
        EXPECT_EQ(picture.letters(), c.expected) << c.dest.Left << "," << c.dest.Top;
    }
    // Draw keeps the source size and takes just the top-left corner.
    Picture drawn(8, 4);
    drawn.canvas()->Draw(2, 1, &source);
    EXPECT_EQ(drawn.letters(), (Mask{"........", "..RBG#..", "..BG#R..", "........"}));
}

TEST(GraphicsCanvas, TransparentBitmapsLeaveOutTheirTransparentColour) {
    TBitmap sprite;
    useTestPictures();
    sprite.LoadFromResourceName("CROSS24"); // a red cross on green, bottom-left green
    sprite.SetTransparent(true);
    Picture picture(4, 4);
    picture.canvas()->Draw(0, 0, &sprite);
    // The green pixels come out as '.', the black of the picture beneath, and not as 'G'. No
    // transparent colour is named in the code, so the bitmap has to find it itself.
    EXPECT_EQ(picture.letters(), (Mask{".R..", ".R..", "RRRR", ".R.."}));
}

TEST(GraphicsCanvas, CopyRectUsesTheCopyMode) {
    Picture source(2, 1);
    source.canvas()->SetPixels(0, 0, clRed);
    source.canvas()->SetPixels(1, 0, clWhite);
    Picture target(4, 1);
    target.canvas()->Brush()->SetColor(clBlue);
    target.canvas()->FillRect(Rect(0, 0, 4, 1));
    target.canvas()->CopyRect(Rect(0, 0, 2, 1), source.canvas(), Rect(0, 0, 2, 1));
    // The mode applies to copies made from here on. The first copy replaced the blue outright,
    // while this one combines each source pixel with the blue already there, so the earlier fill
    // matters.
    target.canvas()->SetCopyMode(cmSrcInvert);
    target.canvas()->CopyRect(Rect(2, 0, 4, 1), source.canvas(), Rect(0, 0, 2, 1));
    // Red xor blue is fuchsia, white xor blue yellow.
    EXPECT_EQ(TColor(target.bitmap.surface().colorAt(2, 0)), clFuchsia);
    EXPECT_EQ(TColor(target.bitmap.surface().colorAt(3, 0)), clYellow);
    EXPECT_EQ(target.letters()[0].substr(0, 2), "R#");
}

TEST(GraphicsCanvas, HatchedBackgroundStaysWithTheScrolledContent) {
    // The hatched background: an 8 x 8 tile of clBtnFace on clBtnShadow, used as the brush
    // pattern with the origin at minus the scroll offset.
    TBitmap tile;
    tile.SetWidth(8);
    tile.SetHeight(8);
    tile.Canvas()->Brush()->SetColor(clBtnShadow);
    tile.Canvas()->FillRect(Rect(0, 0, 8, 8));
    tile.Canvas()->Brush()->SetColor(clBtnFace);
    // The hatch paints just its diagonals in clBtnFace. The pixels between them keep the
    // clBtnShadow of the first fill, as the check at (1, 0) shows.
    tile.Canvas()->Brush()->SetStyle(bsDiagCross);
    tile.Canvas()->FillRect(Rect(0, 0, 8, 8));
    EXPECT_EQ(tile.Canvas()->Pixels(0, 0), TColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(tile.Canvas()->Pixels(1, 0), TColor(ColorToRGB(clBtnShadow)));

    // Paints a 12 x 9 view as it would look when scrolled by the offset. The auto return type
    // yields a surface object by value, never a reference into the view, which is destroyed on
    // return.
    const auto background = [&](int offsetX, int offsetY) {
        TBitmap view;
        view.SetWidth(12);
        view.SetHeight(9);
        TCanvas* canvas = view.Canvas();
        canvas->Brush()->SetBitmap(&tile);
        canvas->Brush()->SetOrigin(Point(-offsetX, -offsetY));
        canvas->FillRect(canvas->ClipRect());
        canvas->Brush()->SetBitmap(nullptr);
        return view.surface();
    };
    const vcl::PixelSurface still = background(0, 0);
    const vcl::PixelSurface scrolled = background(3, 2);
    // The ranges are 12 - 3 = 9 columns and 9 - 2 = 7 rows, so the shifted lookup stays inside the
    // unscrolled view. Pixel (0, 0) of the scrolled view must equal pixel (3, 2) of the other.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(scrolled.colorAt(x, y), still.colorAt(x + 3, y + 2)) << x << "," << y;
        }
    }
}

// The dots lie on the border pixels where x + y is even, so they depend on position alone. A
// second call with the same rectangle therefore hits exactly the same pixels and undoes the first.
TEST(GraphicsCanvas, FocusRectangleDrawnTwiceDisappears) {
    Picture picture(5, 4);
    picture.canvas()->DrawFocusRect(Rect(0, 0, 5, 4));
    EXPECT_EQ(picture.letters(), (Mask{"#.#.#", ".....", "#...#", ".#.#."}));
    picture.canvas()->DrawFocusRect(Rect(0, 0, 5, 4));
    EXPECT_EQ(picture.letters(), (Mask{".....", ".....", ".....", "....."}));
}

TEST(GraphicsCanvas, MarchingRectangleClippedToItsRectangle) {
    Picture picture(10, 8);
    TCanvas* canvas = picture.canvas();
    vcl::TDeviceContext* dc = canvas->Handle();
    // The box is half-open: columns 2 to 7 and rows 1 to 5, the very pixels the four sides run
    // along. It is set on the device and holds for all canvas drawing until it is reset.
    dc->setClipBox(vcl::raster::Box{2, 1, 8, 6});
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(clWhite);
    canvas->Brush()->SetColor(clBlack);
    // Each side starts 95 pixels before its corner, which shifts where the dots fall on the
    // visible part. The top side, for instance, runs from x = 102 down to x = 2, and the clip box
    // has to cut off the excess.
    const int offset = 95;
    canvas->MoveTo(7 + offset, 1);
    canvas->LineTo(2, 1);
    canvas->MoveTo(7, 5 + offset);
    canvas->LineTo(7, 1);
    canvas->MoveTo(2 - offset, 5);
    canvas->LineTo(7, 5);
    canvas->MoveTo(2, 1 - offset);
    canvas->LineTo(2, 5);
    dc->setClipBox(std::nullopt);
    const Mask letters = picture.letters();
    EXPECT_EQ(letters[0], "..........");
    EXPECT_EQ(letters[6], "..........");
    for (const std::string& row : letters) {
        EXPECT_EQ(row.substr(0, 2) + row.substr(8), "....");
    }
    EXPECT_EQ(canvas->ClipRect(), Rect(0, 0, 10, 8));
}

TEST(GraphicsCanvas, PolyBezierNeedsThreePointsPerCurve) {
    Picture picture(20, 20);
    TCanvas* canvas = picture.canvas();
    canvas->Pen()->SetColor(clWhite);
    // One curve takes a start point, two control points and an end point. Halfway along, y is (19
    // + 0 + 0 + 19) / 8 = 4.75 and x is (0 + 15 + 42 + 19) / 8 = 9.5, which is why the top is
    // looked for in column 10 between rows 4 and 6.
    canvas->PolyBezier({Point(0, 19), Point(5, 0), Point(14, 0), Point(19, 19)});
    const Mask letters = picture.letters();
    EXPECT_EQ(letters[19][0], '#');
    EXPECT_EQ(letters[19][19], '#');
    EXPECT_EQ(letters[19][10], '.');
    // Every column has exactly one topmost pixel on the curve, highest in the middle.
    int topMiddle = -1;
    for (int y = 0; y < 20 && topMiddle < 0; ++y) {
        if (letters[size_t(y)][10] == '#') {
            topMiddle = y;
        }
    }
    // If column 10 held no curve pixel at all, topMiddle would still be -1 and fail here.
    EXPECT_GE(topMiddle, 4);
    EXPECT_LE(topMiddle, 6);
    Picture nothing(5, 5);
    // Three points do not complete a curve, so nothing is drawn, not even a part of it.
    nothing.canvas()->PolyBezier({Point(0, 0), Point(4, 4), Point(2, 2)});
    EXPECT_EQ(nothing.letters(), Mask(5, "....."));
}

TEST(GraphicsCanvas, CanvasWithoutADeviceCannotDraw) {
    TCanvas canvas;
    EXPECT_FALSE(canvas.HandleAllocated());
    // Having no device at all is an error, unlike a device that currently has no pixels, on which
    // drawing silently does nothing.
    EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
}

TEST(GraphicsCanvas, TextGoesThroughTheTextOutEntry) {
    Picture picture(80, 20);
    TCanvas* canvas = picture.canvas();
    canvas->Font()->SetName("Verdana");
    canvas->Font()->SetHeight(-12);
    canvas->Font()->SetColor(clWhite);
    canvas->Brush()->SetColor(clBlue);

    // Text, colours and mode are copied during the call, because the brush changes between the two
    // calls and the device would later show only its last state.
    struct Seen {
        std::string text;
        int x, y;
        unsigned options;
        bool hasRect;
        uint32_t textColor, background;
        platform::BackgroundMode mode;
    };
    std::vector<Seen> seen;
    platform::setTextOutHandler([&](const platform::TextOutRequest& r) {
        seen.push_back({std::string(r.text), r.x, r.y, r.options, r.rect.has_value(),
                        r.device->textColor(), r.device->backgroundColor(),
                        r.device->backgroundMode()});
        // Passing the request on keeps the real drawing, which the pixel checks at the end need.
        return platform::defaultTextOut(r);
    });
    canvas->TextOut(3, 2, "Hi");
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(Rect(40, 0, 60, 20), 41, 1, "Hi");
    // The handler holds a reference to the local list, so it must go before the test returns.
    // Doing it ahead of the ASSERT means that a failure there cannot leave it installed.
    platform::setTextOutHandler(nullptr);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Hi");
    EXPECT_EQ(seen[0].x, 3);
    EXPECT_EQ(seen[0].options, 0u);
    EXPECT_FALSE(seen[0].hasRect);
    EXPECT_EQ(seen[0].textColor, ColorToRGB(clWhite));
    EXPECT_EQ(seen[0].background, ColorToRGB(clBlue));
    EXPECT_EQ(seen[0].mode, platform::BackgroundMode::Opaque);
    EXPECT_EQ(seen[1].options, unsigned(platform::TextOutClipped));
    EXPECT_TRUE(seen[1].hasRect);
    EXPECT_EQ(seen[1].mode, platform::BackgroundMode::Transparent);
    // TextOut moves the pen to the right end of its text. The check comes after TextRect as well,
    // so it also shows that TextRect leaves the pen alone.
    EXPECT_EQ(canvas->PenPos(), Point(3 + canvas->TextWidth("Hi"), 2));

    // One pixel of each colour is enough, since the exact glyph shapes depend on the font and
    // blended edge pixels would read as '?'.
    const Mask letters = picture.letters();
    bool blueCell = false;
    bool whiteInk = false;
    for (const std::string& row : letters) {
        blueCell = blueCell || row.find('B') != std::string::npos;
        whiteInk = whiteInk || row.find('#') != std::string::npos;
    }
    EXPECT_TRUE(blueCell);
    EXPECT_TRUE(whiteInk);
}

TEST(GraphicsCanvas, TextMetricsFollowTheFont) {
    TBitmap bitmap;
    bitmap.SetWidth(1);
    bitmap.SetHeight(1);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("Verdana");
    canvas->Font()->SetHeight(-12);
    // The height belongs to the font and not to the characters, so different letters must agree.
    const int small = canvas->TextHeight("0");
    EXPECT_EQ(canvas->TextHeight("W"), small);
    EXPECT_EQ(canvas->TextHeight("A"), small);
    EXPECT_GE(small, 12);
    EXPECT_GT(canvas->TextWidth("WWW"), canvas->TextWidth("W"));
    // At 96 dots per inch, 15 points are 15 * 96 / 72 = 20 pixels; the negative sign marks a
    // character height without the internal leading.
    canvas->Font()->SetSize(15); // 20 pixels
    EXPECT_EQ(canvas->Font()->Height(), -20);
    EXPECT_GT(canvas->TextHeight("0"), small);
    EXPECT_EQ(canvas->TextWidth(""), 0);
    EXPECT_GT(canvas->TextWidth("中"_ansi), 0);
}

} // namespace
