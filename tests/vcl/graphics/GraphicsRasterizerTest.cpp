/*
 * Compares the rasterizer's row runs and the painter's flood fill with results found another way:
 * pictures written by hand, symmetry and arithmetic rules, or a slow walk over single pixels.
 * Shapes and regions consist of Span values, a row with a left column and an exclusive right one,
 * and maskOf turns a shape or a surface into rows of '#' and '.' that compare as text. Flood
 * filling is tested both through floodRegion with a bare predicate and through
 * SurfacePainter::floodFill on a PixelSurface. There pixels are written and read as raw values
 * while the painter takes colours, so colorOf converts between them.
 */
#include "vcl/graphics/Rasterizer.h"
#include "vcl/graphics/SurfacePainter.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using vcl::raster::Box;
using vcl::raster::Point;
using vcl::raster::RowShape;
using vcl::raster::Span;
using Mask = std::vector<std::string>;

// Asks contains for each pixel of the half-open frame, so the first string is row frame.top and
// the first character column frame.left. The frame may have negative coordinates and may be larger
// than the shape.
Mask maskOf(const RowShape& shape, const Box& frame) {
    Mask mask;
    for (int y = frame.top; y < frame.bottom; ++y) {
        std::string row;
        for (int x = frame.left; x < frame.right; ++x) {
            row += shape.contains(x, y) ? '#' : '.';
        }
        mask.push_back(row);
    }
    return mask;
}

// The pixels of a surface that differ from `background`, as a mask.
Mask maskOf(const vcl::PixelSurface& surface, uint32_t background) {
    Mask mask;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            // Raw pixel values are compared, so `background` must be a pixel value of the
            // surface's format and not a colour.
            row += surface.pixel(x, y) != background ? '#' : '.';
        }
        mask.push_back(row);
    }
    return mask;
}

// An expected picture for a box of the given size: `rows` needs `height` strings of `width`
// characters, as the test puts its empty border around them by these numbers.
struct MaskCase {
    int width;
    int height;
    Mask rows;
};

// Worked out from the rule: a pixel is covered when its centre lies inside or on the inscribed
// ellipse, or when it lies in the middle row(s) or the middle column(s).
const std::vector<MaskCase> EllipseMasks = {
    {1, 1, {"#"}},
    {2, 1, {"##"}},
    {3, 1, {"###"}},
    {4, 1, {"####"}},
    {5, 1, {"#####"}},
    {6, 1, {"######"}},
    {7, 1, {"#######"}},
    {8, 1, {"########"}},
    {1, 2, {"#", "#"}},
    {2, 2, {"##", "##"}},
    {3, 2, {"###", "###"}},
    {4, 2, {"####", "####"}},
    {5, 2, {"#####", "#####"}},
    {6, 2, {"######", "######"}},
    {7, 2, {"#######", "#######"}},
    {8, 2, {"########", "########"}},
    {1, 3, {"#", "#", "#"}},
    {2, 3, {"##", "##", "##"}},
    {3, 3, {"###", "###", "###"}},
    {4, 3, {".##.", "####", ".##."}},
    {5, 3, {".###.", "#####", ".###."}},
    {6, 3, {".####.", "######", ".####."}},
    {7, 3, {".#####.", "#######", ".#####."}},
    {8, 3, {".######.", "########", ".######."}},
    {1, 4, {"#", "#", "#", "#"}},
    {2, 4, {"##", "##", "##", "##"}},
    {3, 4, {".#.", "###", "###", ".#."}},
    {4, 4, {".##.", "####", "####", ".##."}},
    {5, 4, {".###.", "#####", "#####", ".###."}},
    {6, 4, {".####.", "######", "######", ".####."}},
    {7, 4, {".#####.", "#######", "#######", ".#####."}},
    {8, 4, {".######.", "########", "########", ".######."}},
    {1, 5, {"#", "#", "#", "#", "#"}},
    {2, 5, {"##", "##", "##", "##", "##"}},
    {3, 5, {".#.", "###", "###", "###", ".#."}},
    {4, 5, {".##.", "####", "####", "####", ".##."}},
    {5, 5, {".###.", "#####", "#####", "#####", ".###."}},
    {6, 5, {".####.", "######", "######", "######", ".####."}},
    {7, 5, {".#####.", "#######", "#######", "#######", ".#####."}},
    {8, 5, {"..####..", "########", "########", "########", "..####.."}},
    {1, 6, {"#", "#", "#", "#", "#", "#"}},
    {2, 6, {"##", "##", "##", "##", "##", "##"}},
    {3, 6, {".#.", "###", "###", "###", "###", ".#."}},
    {4, 6, {".##.", "####", "####", "####", "####", ".##."}},
    {5, 6, {".###.", "#####", "#####", "#####", "#####", ".###."}},
    {6, 6, {".####.", "######", "######", "######", "######", ".####."}},
    {7, 6, {"..###..", "#######", "#######", "#######", "#######", "..###.."}},
    {8, 6, {"..####..", ".######.", "########", "########", ".######.", "..####.."}},
    {1, 7, {"#", "#", "#", "#", "#", "#", "#"}},
    {2, 7, {"##", "##", "##", "##", "##", "##", "##"}},
    {3, 7, {".#.", "###", "###", "###", "###", "###", ".#."}},
    {4, 7, {".##.", "####", "####", "####", "####", "####", ".##."}},
    {5, 7, {".###.", "#####", "#####", "#####", "#####", "#####", ".###."}},
    {6, 7, {".####.", ".####.", "######", "######", "######", ".####.", ".####."}},
    {7, 7, {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}},
    {8, 7, {"..####..", ".######.", "########", "########", "########", ".######.", "..####.."}},
    {1, 8, {"#", "#", "#", "#", "#", "#", "#", "#"}},
    {2, 8, {"##", "##", "##", "##", "##", "##", "##", "##"}},
    {3, 8, {".#.", "###", "###", "###", "###", "###", "###", ".#."}},
    {4, 8, {".##.", "####", "####", "####", "####", "####", "####", ".##."}},
    {5, 8, {".###.", ".###.", "#####", "#####", "#####", "#####", ".###.", ".###."}},
    {6, 8, {"..##..", ".####.", "######", "######", "######", "######", ".####.", "..##.."}},
    {7,
     8,
     {"..###..", ".#####.", "#######", "#######", "#######", "#######", ".#####.", "..###.."}},
    {8,
     8,
     {"..####..", ".######.", "########", "########", "########", "########", ".######.",
      "..####.."}},
};

// Two worked cases for the rule. In 4 x 3 the corner pixel's centre is 1.5 and 1 away from the
// middle, with radii 2 and 1.5: 0.5625 + 0.444 is just over 1, so it stays empty. In 8 x 2 the
// corner gives (3.5/4)^2 + (0.5/1)^2 = 1.016, also outside the ellipse, but both rows are middle
// rows and so it is covered.
TEST(GraphicsRasterizer, EllipseMasksOfSmallBoxes) {
    for (const MaskCase& c : EllipseMasks) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Placed away from the origin, and with one pixel around it that must stay empty.
        const Box box{5, -3, 5 + c.width, -3 + c.height};
        // The frame is one pixel larger on each side, so contains is also asked about rows and
        // columns where the shape has no run.
        const Mask mask = maskOf(vcl::raster::ellipseShape(box), box.inflated(1));
        Mask expected;
        expected.push_back(std::string(size_t(c.width + 2), '.'));
        for (const std::string& row : c.rows) {
            expected.push_back("." + row + ".");
        }
        expected.push_back(std::string(size_t(c.width + 2), '.'));
        EXPECT_EQ(mask, expected);
    }
}

// Checks properties instead of pictures, for 1600 sizes. The box starts at the origin, so rows[y]
// is row y and no offset enters the comparisons.
TEST(GraphicsRasterizer, EllipseKeepsItsShapeRulesOnLargerBoxes) {
    for (int w = 1; w <= 40; ++w) {
        for (int h = 1; h <= 40; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            const Box box{0, 0, w, h};
            const RowShape shape = vcl::raster::ellipseShape(box);
            // Has to stop the test on failure, because the loops below index rows up to h - 1.
            ASSERT_EQ(int(shape.rows.size()), h);
            for (int y = 0; y < h; ++y) {
                const Span& row = shape.rows[size_t(y)];
                const Span& mirror = shape.rows[size_t(h - 1 - y)];
                // One run per row, symmetric left-right and top-bottom, never outside the box.
                EXPECT_EQ(row.left, w - row.right);
                // Comparing the left ends is enough: the check above ties each right end to its
                // left end, for example 2 and 6 in the top row of 8 x 5.
                EXPECT_EQ(row.left, mirror.left);
                // Strictly less, so no row is empty. Together with left >= 0 and the symmetry it
                // also keeps right within w.
                EXPECT_LT(row.left, row.right);
                EXPECT_GE(row.left, 0);
            }
            // An odd height names the same middle row twice (h = 5 gives 2 and 2), an even one
            // names both (h = 6 gives 2 and 3). A left end of 0 means the full width, by the
            // symmetry checked above.
            for (int y : {(h - 1) / 2, h / 2}) {
                EXPECT_EQ(shape.rows[size_t(y)].left, 0);
            }
            // The middle columns must be covered in each row, which keeps the top and bottom rows
            // of narrow or tall boxes from vanishing.
            for (int x : {(w - 1) / 2, w / 2}) {
                for (int y = 0; y < h; ++y) {
                    EXPECT_TRUE(shape.contains(x, y));
                }
            }
        }
    }
}

// The squared radii are 9e8 and 4e8, so their product is far beyond 32 bits and rounding errors
// would move the ends of the runs. In row 0 the formula allows x up to about 212.13: the pixel at
// -212 has its centre at -211.5 and is covered, the one at -213 has it at -212.5 and is not.
TEST(GraphicsRasterizer, EllipseOfHugeBoxStaysExact) {
    const Box box{-30000, -20000, 30000, 20000};
    const RowShape shape = vcl::raster::ellipseShape(box);
    ASSERT_EQ(shape.rows.size(), 40000u);
    // Row 20000 of the shape is y = 0, the lower of the two middle rows, and must span the whole
    // box.
    EXPECT_EQ(shape.rows[20000].left, -30000);
    EXPECT_EQ(shape.rows[20000].right, 30000);
    // Row 0's centre is 19999.5 from the middle: x^2/30000^2 <= 1 - (19999.5/20000)^2.
    EXPECT_EQ(shape.rows[0].left, -212);
}

TEST(GraphicsRasterizer, RectangleCoversItsBoxWithExclusiveRightAndBottom) {
    for (int w = 1; w <= 8; ++w) {
        for (int h = 1; h <= 8; ++h) {
            const Box box{2, 3, 2 + w, 3 + h};
            const RowShape shape = vcl::raster::rectangleShape(box);
            // The largest box ends at column 10 and row 11, so probing 0 to 13 covers empty pixels
            // on all four sides at each size.
            for (int y = 0; y < 14; ++y) {
                for (int x = 0; x < 14; ++x) {
                    EXPECT_EQ(shape.contains(x, y), x >= 2 && x < 2 + w && y >= 3 && y < 3 + h)
                        << w << " x " << h << " at " << x << "," << y;
                }
            }
        }
    }
    // A box without width gives no spans at all, rather than five empty ones for its five rows.
    EXPECT_TRUE(vcl::raster::rectangleShape(Box{4, 4, 4, 9}).spans().empty());
}

// The rounding rule makes a line depend on its direction. From (0,0) to (4,2) the exact y at x = 1
// is 0.5 and goes to 1, away from the start's 0; from (4,2) to (0,0) the same pixel column goes to
// 0, away from the start's 2. Leaving out the end lets joined lines draw each shared corner once.
TEST(GraphicsRasterizer, LinePixelsLeaveOutTheEndAndRoundHalvesAwayFromTheStart) {
    struct LineCase {
        Point from;
        Point to;
        std::vector<Point> pixels;
    };
    const std::vector<LineCase> cases = {
        {{0, 0}, {0, 0}, {}},
        {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{4, 0}, {0, 0}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {{0, 0}, {-5, 1}, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 1}, {-4, 1}}},
    };
    for (const LineCase& c : cases) {
        std::vector<Point> pixels;
        // Collecting the calls in a vector checks their order as well as the set of pixels: the
        // walk must begin at `from`.
        vcl::raster::forEachLinePixel(c.from, c.to, [&](int x, int y) {
            pixels.push_back({x, y});
        });
        EXPECT_EQ(pixels, c.pixels)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(GraphicsRasterizer, PolygonSpansFollowPixelCentres) {
    // A right triangle: row y covers the centres strictly left of the hypotenuse x = 6 - y.
    const auto spans = vcl::raster::polygonSpans({{0, 0}, {6, 0}, {0, 6}});
    // Row 0 is sampled at y = 0.5, where the hypotenuse is at x = 5.5. Pixel 5 has its centre
    // exactly there and stays out, so the run is 0 to 5. In row 5 the hypotenuse is at 0.5, the
    // centre of pixel 0, so no span is expected for that row.
    const std::vector<Span> expected = {{0, 0, 5}, {1, 0, 4}, {2, 0, 3}, {3, 0, 2}, {4, 0, 1}};
    EXPECT_EQ(spans, expected);
    // A self-crossing bow tie is filled by the alternate rule; centres on a left edge belong to
    // the inside, on a right edge not.
    const auto bowTie = vcl::raster::polygonSpans({{0, 0}, {4, 4}, {4, 0}, {0, 4}});
    // Row 0 crosses the edges at 0, 0.5, 3.5 and 4. The first pair holds no centre, since 0.5 lies
    // on its right edge; the second holds 3.5 on its left edge, which gives pixel 3. Row 1 crosses
    // at 0, 1.5, 2.5 and 4, which gives pixel 0 and pixels 2 and 3.
    const std::vector<Span> bowTieExpected = {{0, 3, 4}, {1, 0, 1}, {1, 2, 4},
                                              {2, 0, 1}, {2, 2, 4}, {3, 3, 4}};
    EXPECT_EQ(bowTie, bowTieExpected);
}

TEST(GraphicsRasterizer, BezierPointsRunFromFirstToLastInSmallSteps) {
    const auto points = vcl::raster::bezierPoints({0, 99}, {30, -60}, {60, 160}, {99, 0});
    // front, back and the step loop need points to be there, so a failure ends the test here.
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.front(), (Point{0, 99}));
    EXPECT_EQ(points.back(), (Point{99, 0}));
    for (size_t i = 1; i < points.size(); ++i) {
        // With steps of at most one pixel in each direction, neighbouring points touch at least at
        // a corner and the drawn curve has no gaps.
        EXPECT_LE(std::abs(points[i].x - points[i - 1].x), 1);
        EXPECT_LE(std::abs(points[i].y - points[i - 1].y), 1);
    }
    // A straight "curve" stays on its line.
    for (const Point& p : vcl::raster::bezierPoints({0, 0}, {3, 3}, {6, 6}, {9, 9})) {
        // Both coordinates follow the same polynomial here, so they must also be rounded alike at
        // each point.
        EXPECT_EQ(p.x, p.y);
    }
}

// Colour 1 is the colour handed to floodFill in all cases. With fsBorder it is the limit of the
// fill, with fsSurface it is the area to be filled. `filled` is the whole picture afterwards,
// including the pixels left alone.
struct FloodCase {
    const char* name;
    Mask map; // '#' pixels of colour 1, '.' pixels of colour 0
    Point start;
    TFillStyle style;
    Mask filled; // '*' where the fill painted
};

// In the first case the fill reaches (3,3), which meets the empty pixel (4,2) only at a corner. A
// fill over eight neighbours would slip through there and flood the right side.
TEST(GraphicsRasterizer, FloodFillIsFourConnected) {
    const std::vector<FloodCase> cases = {
        {"a diagonal gap in the border is not crossed",
         {"...#....", "...#....", "...#....", "....#...", "....#..."},
         {1, 2},
         fsBorder,
         {"***#....", "***#....", "***#....", "****#...", "****#..."}},
        {"a ring keeps its inside apart",
         {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"},
         {2, 2},
         fsBorder,
         {"......", ".####.", ".#**#.", ".#**#.", ".####.", "......"}},
        {"a start on the border colour fills nothing",
         {"..#..", "..#..", "..#.."},
         {2, 1},
         fsBorder,
         {"..#..", "..#..", "..#.."}},
        {"a surface fill covers the start colour's area",
         {"##....", "#.#...", "###.#.", "....##"},
         {0, 0},
         fsSurface,
         {"**....", "*.*...", "***.#.", "....##"}},
        {"areas touching at a corner stay apart", {"#.", ".#"}, {0, 0}, fsSurface, {"*.", ".#"}},
        {"a surface fill from another colour fills nothing",
         {"#.", ".#"},
         {1, 0},
         fsSurface,
         {"#.", ".#"}},
    };
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int h = int(c.map.size());
        // The width is taken from the first row, so each map needs at least one row and rows of
        // equal length.
        const int w = int(c.map[0].size());
        vcl::PixelSurface surface(w, h, pf8bit);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                surface.setPixel(x, y, c.map[size_t(y)][size_t(x)] == '#' ? 1 : 0);
            }
        }
        vcl::SurfacePainter painter(surface, Box{0, 0, w, h});
        // Value 2 occurs in none of the maps, so after the fill it marks exactly the painted
        // pixels.
        painter.brush.color = surface.colorOf(2);
        const bool filled = painter.floodFill(c.start, surface.colorOf(1), c.style);
        Mask result;
        bool anyFilled = false;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                const uint32_t v = surface.pixel(x, y);
                row += v == 2 ? '*' : (v == 1 ? '#' : '.');
                anyFilled = anyFilled || v == 2;
            }
            result.push_back(row);
        }
        EXPECT_EQ(result, c.filled);
        // The return value must tell whether anything was painted, so the cases that fill nothing
        // expect false.
        EXPECT_EQ(filled, anyFilled);
    }
}

// The region of a flood fill found pixel by pixel: a breadth-first walk over the 4 neighbours.
std::vector<std::vector<bool>> floodByPixels(const vcl::PixelSurface& surface, const Box& clip,
                                             Point start, uint32_t target, TFillStyle style) {
    // Serves as the result and as the record of visited pixels; fillable refuses a pixel already
    // marked in it.
    std::vector<std::vector<bool>> region(size_t(surface.height()),
                                          std::vector<bool>(size_t(surface.width())));
    // The match with `target` is compared with the style: fsSurface accepts pixels equal to it,
    // fsBorder pixels that differ. The clip is tested first and guards the indexing after it, so
    // it must lie within the surface.
    const auto fillable = [&](int x, int y) {
        return clip.contains(x, y) && !region[size_t(y)][size_t(x)] &&
               (surface.pixel(x, y) == target) == (style == fsSurface);
    };
    if (!fillable(start.x, start.y)) {
        return region;
    }
    std::vector<Point> queue{start};
    // Pixels are marked when they are queued, not when they are taken out; otherwise several
    // neighbours could queue the same pixel again.
    region[size_t(start.y)][size_t(start.x)] = true;
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied, because push_back below may move the queue's storage and leave a reference
        // dangling. The loop runs by index for the same reason.
        const Point p = queue[i];
        for (const Point q : {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1},
                              Point{p.x, p.y + 1}}) {
            if (fillable(q.x, q.y)) {
                region[size_t(q.y)][size_t(q.x)] = true;
                queue.push_back(q);
            }
        }
    }
    return region;
}

TEST(GraphicsRasterizer, FloodFillMatchesAPixelByPixelWalkInEveryFormat) {
    // Random pictures of two values, in every pixel format, with the border or the surface
    // style, the whole surface or a clip: the fill paints exactly the 4-connected region and
    // leaves every other pixel (and the fourth byte of 32-bit pixels) as it was.
    std::mt19937 random(27);
    // One generator with a fixed seed feeds all rounds, so a failure repeats on the next run.
    // Adding, dropping or reordering formats or draws changes the pictures of the rounds after it.
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << " round " << round);
            const int w = 1 + int(random() % 37);
            const int h = 1 + int(random() % 23);
            vcl::PixelSurface surface(w, h, format);
            const uint32_t mask = surface.valueMask();
            // From 1 to mask. The sums below use mask + 1 as the modulus, so the mask must be
            // smaller than the largest uint32_t.
            const uint32_t ink = 1 + random() % mask;
            // Adds 1 to mask to ink, modulo mask + 1, and so never gives ink itself. With mask 15
            // and ink 15 the results run from 0 to 14.
            const uint32_t paper = (ink + 1 + random() % mask) % (mask + 1);
            // One pixel in 2 to 6 is ink, which varies the pictures from broken up to mostly open.
            const unsigned density = 2 + random() % 5;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    surface.setPixel(x, y, random() % density == 0 ? ink : paper);
                }
                if (format == pf32bit) {
                    // Marks the fourth byte of the row's first pixel with a value that differs by
                    // row. With at most 23 rows it reaches 0x96 and fits the byte.
                    surface.scanLine(y)[3] = uint8_t(0x80 + y);
                }
            }
            // Each third round is clipped while the style alternates by round, so both styles meet
            // a clip (rounds 2 and 5).
            const bool clipped = round % 3 == 2;
            // The left and top stay below w and h, and the clip runs to the surface's far edges,
            // so it is never empty.
            const Box clip = clipped ? Box{int(random() % unsigned(w)), int(random() % unsigned(h)),
                                           w, h}
                                     : Box{0, 0, w, h};
            // Drawn from the whole surface, so the start may lie outside the clip or on a pixel
            // that cannot be filled; the expected region is then empty.
            const Point start{int(random() % unsigned(w)), int(random() % unsigned(h))};
            const TFillStyle style = round % 2 == 0 ? fsBorder : fsSurface;
            // Takes a third value where there is one: paper + 1, or ink + 1 if that was ink. With
            // a mask of 1 there is none, and ink 1 with paper 0 gives filler 0, the paper itself.
            const uint32_t filler = (paper + 1) % (mask + 1) == ink ? (ink + 1) % (mask + 1)
                                                                    : (paper + 1) % (mask + 1);
            const vcl::PixelSurface before = surface;
            const auto region =
                floodByPixels(before, clip, start, surface.valueOf(surface.colorOf(ink)), style);
            vcl::SurfacePainter painter(surface, clip);
            painter.brush.color = surface.colorOf(filler);
            const bool filled = painter.floodFill(start, surface.colorOf(ink), style);
            bool anyFilled = false;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool inRegion = region[size_t(y)][size_t(x)];
                    // Taken from the region and not from changed pixels, because a filler equal to
                    // paper can paint without changing a value.
                    anyFilled = anyFilled || inRegion;
                    ASSERT_EQ(surface.pixel(x, y), inRegion ? surface.valueOf(surface.colorOf(filler))
                                                            : before.pixel(x, y))
                        << x << ", " << y;
                }
                if (format == pf32bit) {
                    EXPECT_EQ(surface.scanLine(y)[3], uint8_t(0x80 + y));
                }
            }
            EXPECT_EQ(filled, anyFilled);
        }
    }
}

TEST(GraphicsRasterizer, FloodRegionGivesWholeRunsInOrder) {
    // A U shape filled from its right arm: the rows where the arms are joined come back as one
    // run, rows in order, though the walk reaches the left arm last.
    const Mask map = {"#.###.", "#.###.", "#.....", "######"};
    // The predicate indexes map without a range check, so floodRegion may ask it only about points
    // inside the box.
    const auto spans = vcl::raster::floodRegion(
        Box{0, 0, 6, 4}, Point{5, 0}, [&](int x, int y) { return map[size_t(y)][size_t(x)] == '.'; });
    EXPECT_EQ(spans, (vcl::raster::Spans{{0, 1, 2}, {0, 5, 6}, {1, 1, 2}, {1, 5, 6}, {2, 1, 6}}));
    // Column 6 is just past the exclusive right edge. A start outside the box gives no spans even
    // though the predicate accepts everything.
    EXPECT_TRUE(vcl::raster::floodRegion(Box{0, 0, 6, 4}, Point{6, 0}, [](int, int) {
                    return true;
                }).empty());
}

TEST(GraphicsRasterizer, FloodFillStaysInsideTheClip) {
    vcl::PixelSurface surface(6, 3, pf8bit);
    vcl::SurfacePainter painter(surface, Box{1, 0, 4, 2});
    painter.brush.color = surface.colorOf(9);
    // No pixel has the border colour, so only the clip can stop the fill: columns 1 to 3 and rows
    // 0 to 1.
    EXPECT_TRUE(painter.floodFill({2, 1}, surface.colorOf(1), fsBorder));
    EXPECT_EQ(maskOf(surface, 0), (Mask{".###..", ".###..", "......"}));
    // A start outside the clip paints nothing and answers false.
    EXPECT_FALSE(painter.floodFill({5, 2}, surface.colorOf(1), fsBorder));
}

} // namespace
