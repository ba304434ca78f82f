/*
 * Paints the editor's small pictures as palette indexes, one picture per number. paintActionImage
 * makes a blank image, paint switches on the number and calls the part helpers, and these write
 * straight into the image they are given. Later calls overwrite earlier ones, so order is
 * layering: what is drawn after an outline call lies over that edge and gets none from it. Index 0
 * is transparent, and painting with it cuts holes. disabledImage derives a grey version from a
 * finished picture, and actionImageStrip stacks either kind in number order.
 */
#include "basekit/editor/ActionImages.h"

#include "basekit/art/Palette.h"
#include "basekit/art/PixelFont.h"
#include "basekit/art/Shapes.h"
#include "basekit/editor/EditorPictures.h"

#include <array>
#include <cmath>

namespace basekit {

namespace {

using namespace editor_pictures;

const uint8_t ink = shade(Ramp::Navy, 0);

// ----- parts shared by several images ---------------------------------------------------------

void page(IndexedImage& i, int x, int y, int w, int h) {
    i.fillRect(x, y, w, h, white);
    i.frameRect(x, y, w, h, ink);
    // A folded corner.
    i.fillRect(x + w - 4, y, 4, 4, 0);
    // The cut corner becomes a triangular flap: a diagonal for the new paper edge, then a vertical
    // and a horizontal fold line. For page(2, 1, 11, 14) the diagonal runs from (9, 1) to (12, 4)
    // and the fold lines meet at (9, 4).
    i.line(x + w - 4, y, x + w - 1, y + 3, ink);
    i.vLine(x + w - 4, y, y + 3, ink);
    i.hLine(x + w - 4, x + w - 1, y + 3, ink);
    // The one pixel enclosed by the three flap lines, (10, 3) in that example; untinted it would
    // stay a transparent hole.
    i.set(x + w - 3, y + 2, shade(Ramp::Stone, 5));
    i.set(x + w - 1, y + 3, ink);
    // Restores the right side of the frame below the cut, starting at the foot of the diagonal.
    i.vLine(x + w - 1, y + 3, y + h - 1, ink);
    i.line(x + w - 4, y, x + w - 4, y, ink);
}

// Rows lie two pixels apart and odd ones are two pixels shorter, like ragged text. With x 4, y 6,
// w 7 and count 4 the rows are 6, 8, 10 and 12, ending at columns 10, 8, 10 and 8.
void textLines(IndexedImage& i, int x, int y, int w, int count) {
    for (int line = 0; line < count; ++line) {
        i.hLine(x, x + w - 1 - (line % 2) * 2, y + line * 2, shade(Ramp::Stone, 4));
    }
}

// The edge is drawn here, over the whole image, so a cross or arrow that a caller adds has none
// unless the caller outlines again, as imgShowInExplorer does.
void folder(IndexedImage& i, bool open) {
    i.fillRect(1, 4, 6, 2, shade(Ramp::Gold, 4));
    i.fillRect(1, 5, 14, 9, shade(Ramp::Gold, 4));
    i.hLine(2, 14, 6, shade(Ramp::Gold, 6));
    if (open) {
        i.fillPolygon({{3, 8}, {16, 8}, {14, 14}, {1, 14}}, shade(Ramp::Gold, 6));
        i.hLine(4, 15, 8, shade(Ramp::Gold, 7));
    }
    i.outline(0, 0, 16, 16, ink);
}

// The handle comes first so that the lens covers its inner end. The rim is what still shows of the
// larger disc once the glass, one pixel less in radius, lies on it. The callers add the edge
// afterwards.
void magnifier(IndexedImage& i, int cx, int cy, int r) {
    i.line(cx + r - 1, cy + r - 1, cx + r + 3, cy + r + 3, shade(Ramp::Wood, 3));
    i.line(cx + r, cy + r - 1, cx + r + 3, cy + r + 2, shade(Ramp::Wood, 3));
    i.fillCircle(cx + 0.5, cy + 0.5, r + 0.5, shade(Ramp::Stone, 3));
    i.fillCircle(cx + 0.5, cy + 0.5, r - 0.5, shade(Ramp::Sky, 6));
    i.set(cx - 1, cy - 1, white);
}

// Runs up and to the right from the tip: pencil(i, 2, 13, 10) spans (2, 13) to (12, 3).
void pencil(IndexedImage& i, int tipX, int tipY, int length) {
    for (int t = 2; t < length; ++t) {
        const int x = tipX + t;
        const int y = tipY - t;
        // Each step sets a 2 x 2 block that shares one pixel with the next block. Both give it
        // shade 5, so the shaft shows three stripes: 4 on the upper left, 5 in the middle and 6 on
        // the lower right.
        i.set(x, y, shade(Ramp::Gold, 5));
        i.set(x + 1, y, shade(Ramp::Gold, 6));
        i.set(x, y - 1, shade(Ramp::Gold, 4));
        i.set(x + 1, y - 1, shade(Ramp::Gold, 5));
    }
    // The eraser replaces three of the four pixels of the shaft's last block, so it has to come
    // after the loop.
    i.set(tipX + length, tipY - length, shade(Ramp::Pink, 5));
    i.set(tipX + length - 1, tipY - length, shade(Ramp::Pink, 5));
    i.set(tipX + length, tipY - length + 1, shade(Ramp::Pink, 4));
    i.set(tipX + 1, tipY - 1, shade(Ramp::Sand, 6));
    i.set(tipX + 2, tipY - 1, shade(Ramp::Sand, 6));
    i.set(tipX + 1, tipY - 2, shade(Ramp::Sand, 6));
    i.set(tipX, tipY, ink);
}

// Each diagonal is two pixels wide, so the mark is size rows high but size + 1 columns wide:
// crossMark(i, 8, 8, 6) covers rows 8 to 13 and columns 8 to 14.
void crossMark(IndexedImage& i, int x, int y, int size) {
    const uint8_t red = shade(Ramp::Red, 4);
    for (int d = 0; d < size; ++d) {
        i.set(x + d, y + d, red);
        i.set(x + d + 1, y + d, red);
        i.set(x + size - 1 - d, y + d, red);
        i.set(x + size - d, y + d, red);
    }
}

// Two overlapping bars make a 5 x 5 green cross without its corner pixels. It reaches two pixels
// each way, so centre (12, 12) keeps it within 10 to 14.
void plusMark(IndexedImage& i, int cx, int cy) {
    i.fillRect(cx - 2, cy - 1, 5, 3, shade(Ramp::Grass, 5));
    i.fillRect(cx - 1, cy - 2, 3, 5, shade(Ramp::Grass, 5));
    i.hLine(cx - 2, cx + 2, cy, white);
    i.vLine(cx, cy - 2, cy + 2, white);
}

void star(IndexedImage& i, int cx, int cy) {
    i.hLine(cx - 2, cx + 2, cy, shade(Ramp::Gold, 6));
    i.vLine(cx, cy - 2, cy + 2, shade(Ramp::Gold, 6));
    i.set(cx, cy, white);
}

/** A curved arrow round a half circle; Forward points right (redo), else left (undo). */
void curvedArrow(IndexedImage& i, bool forward, Ramp ramp) {
    const double cx = 8;
    const double cy = 9;
    // Adding pi starts the sweep on the arrowhead's side, and as y grows downwards it passes over
    // the top. Undo runs from x 3 to 13, and the sign flip mirrors that for redo. Steps of 0.05 at
    // radius 5 are about 0.25 pixels, so the dots merge into a solid stroke.
    for (double a = 0; a <= 3.3; a += 0.05) {
        const double x = cx + std::cos(a + 3.14159) * 5 * (forward ? -1 : 1);
        const double y = cy + std::sin(a + 3.14159) * 5;
        i.fillCircle(x, y, 1.3, shade(ramp, 4));
    }
    // The head hangs from the start of the arc and points down. With a half width of 3.5, centre
    // 12 puts its right corner at 15.5; at 13, where the redo arc starts, it would be 16.5,
    // outside the image.
    const int hx = forward ? 12 : 3;
    i.fillPolygon({{hx - 3.5, 9}, {hx + 3.5, 9}, {double(hx), 13}}, shade(ramp, 4));
    i.outline(0, 0, 16, 16, ink);
}

// A second line thickens the shaft, one pixel lower for a horizontal arrow and one pixel to the
// right otherwise. The head extends three pixels past (x1, y1), so the end point has to leave room
// for it. The two ends must differ, because the direction is divided by their distance.
void straightArrow(IndexedImage& i, int x0, int y0, int x1, int y1, Ramp ramp) {
    i.line(x0, y0, x1, y1, shade(ramp, 4));
    i.line(x0 + (y0 == y1 ? 0 : 1), y0 + (y0 == y1 ? 1 : 0), x1 + (y0 == y1 ? 0 : 1),
           y1 + (y0 == y1 ? 1 : 0), shade(ramp, 4));
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len;
    const double uy = dy / len;
    // (ux, uy) points along the arrow and (-uy, ux) across it. For (8, 8) to (12, 8) the tip is
    // (15.5, 8.5) and the base corners are (12.5, 12) and (12.5, 5).
    i.fillPolygon({{x1 + ux * 3 + 0.5, y1 + uy * 3 + 0.5},
                   {x1 - uy * 3.5 + 0.5, y1 + ux * 3.5 + 0.5},
                   {x1 + uy * 3.5 + 0.5, y1 - ux * 3.5 + 0.5}},
                  shade(ramp, 4));
}

// cells must lie between 1 and 12, as the integer division makes step zero above that. Values that
// divide 12 spread the lines evenly.
void grid(IndexedImage& i, int cells) {
    i.fillRect(2, 2, 12, 12, shade(Ramp::Grass, 5));
    const int step = 12 / cells;
    // The last line would fall at offset 12, one past the square, so min pulls it back to 11. Four
    // cells give step 3 and lines at offsets 0, 3, 6, 9 and 11.
    for (int k = 0; k <= cells; ++k) {
        i.hLine(2, 13, 2 + std::min(k * step, 11), shade(Ramp::Grass, 2));
        i.vLine(2 + std::min(k * step, 11), 2, 13, shade(Ramp::Grass, 2));
    }
    i.outline(0, 0, 16, 16, ink);
}

void personIcon(IndexedImage& i, int x, Ramp body) {
    i.fillCircle(x + 3.5, 4.5, 2.6, shade(Ramp::Skin, 5));
    i.fillRect(x + 1, 2, 6, 2, shade(Ramp::Hair, 4));
    i.fillRect(x + 1, 8, 6, 6, shade(body, 4));
    i.vLine(x + 1, 8, 13, shade(body, 5));
    i.outline(0, 0, 16, 16, ink);
}

void slime(IndexedImage& i, double cx, double cy, double r, Ramp ramp) {
    shadedEllipse(i, cx, cy, r, r * 0.8, ramp, 4, 2.2);
    i.set(int(cx - r * 0.4), int(cy - r * 0.3), white);
    i.set(int(cx + 1), int(cy), ink);
    i.set(int(cx - 1), int(cy), ink);
}

void eventSquare(IndexedImage& i) {
    i.fillRect(2, 3, 10, 10, shade(Ramp::Gold, 6));
    i.frameRect(2, 3, 10, 10, white);
    i.frameRect(3, 4, 8, 8, shade(Ramp::Gold, 4));
    PixelFont::draw(i, 5, 4, "E", shade(Ramp::Brick, 2));
    i.outline(0, 0, 16, 16, ink);
}

void mapSheet(IndexedImage& i) {
    i.fillRect(1, 2, 12, 11, shade(Ramp::Grass, 5));
    i.fillEllipse(2, 7, 6, 5, shade(Ramp::Water, 5));
    i.fillRect(8, 3, 3, 3, shade(Ramp::Leaf, 3));
    i.hLine(1, 12, 9, shade(Ramp::Sand, 6));
    i.outline(0, 0, 16, 16, ink);
}

// The disc drawn after the eight teeth hides their inner halves. The hub is painted with index 0,
// which cuts a transparent hole even through a picture underneath, as on the map sheet of
// imgMapProperties.
void gear(IndexedImage& i, double cx, double cy, double r, Ramp ramp) {
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double a = tooth * 3.14159 / 4;
        i.fillCircle(cx + std::cos(a) * r, cy + std::sin(a) * r, 1.4, shade(ramp, 4));
    }
    i.fillCircle(cx, cy, r - 0.3, shade(ramp, 4));
    i.fillCircle(cx - 0.5, cy - 0.5, r - 1.8, shade(ramp, 5));
    i.fillCircle(cx, cy, 1.3, 0);
}

// Covers columns x to x + 6, so 9 is the largest x that fits. imgMusicTest outlines its notes
// afterwards, while imgMaterial adds one over a finished edge.
void note(IndexedImage& i, int x, Ramp ramp) {
    i.fillEllipse(x, 10, 4, 3, shade(ramp, 4));
    i.vLine(x + 3, 2, 11, shade(ramp, 3));
    i.line(x + 3, 2, x + 6, 4, shade(ramp, 3));
    i.line(x + 3, 3, x + 6, 5, shade(ramp, 3));
}

// The sides are walked clockwise in runs of two pixels, each side beginning with b, so the dashes
// follow one direction. The vertical sides come last and settle the corners: with h 10 the last k
// is 9 and (9 / 2) % 2 is 0, so all four get b.
void dashedRect(IndexedImage& i, int x, int y, int w, int h, uint8_t a, uint8_t b) {
    for (int k = 0; k < w; ++k) {
        i.set(x + k, y, (k / 2) % 2 ? a : b);
        i.set(x + w - 1 - k, y + h - 1, (k / 2) % 2 ? a : b);
    }
    for (int k = 0; k < h; ++k) {
        i.set(x, y + h - 1 - k, (k / 2) % 2 ? a : b);
        i.set(x + w - 1, y + k, (k / 2) % 2 ? a : b);
    }
}

// Dividing by 2.0 keeps the half for odd sizes: play(i, 6, 4, 7) has its tip at (12.3, 7.5), level
// with the middle of the left side.
void play(IndexedImage& i, int x, int y, int size) {
    i.fillPolygon(
        {{double(x), double(y)}, {x + size * 0.9, y + size / 2.0}, {double(x), double(y + size)}},
        shade(Ramp::Grass, 4));
    i.line(x + 1, y + 1, x + 1, y + size - 2, shade(Ramp::Grass, 6));
}

void speaker(IndexedImage& i) {
    i.fillRect(2, 6, 3, 4, shade(Ramp::Stone, 4));
    i.fillPolygon({{4, 6}, {9, 2}, {9, 14}, {4, 10}}, shade(Ramp::Stone, 5));
    i.outline(0, 0, 16, 16, ink);
    // The waves follow the outline so that they stay thin strokes. A step of 0.1 at radius 5.5
    // moves 0.55 pixels, close enough to leave no gaps in the arc.
    for (double a = -0.8; a <= 0.8; a += 0.1) {
        i.set(int(9 + std::cos(a) * 3), int(8 + std::sin(a) * 3), shade(Ramp::Sky, 4));
        i.set(int(9 + std::cos(a) * 5.5), int(8 + std::sin(a) * 5.5), shade(Ramp::Sky, 4));
    }
}

void potion(IndexedImage& i, Ramp ramp) {
    i.fillCircle(8, 10, 4.5, shade(ramp, 4));
    i.fillRect(6, 2, 4, 5, shade(Ramp::Ice, 6));
    i.fillRect(6, 1, 4, 2, shade(Ramp::Wood, 4));
    i.fillRect(5, 7, 3, 2, shade(ramp, 6));
    i.outline(0, 0, 16, 16, ink);
}

// ----- the images ---------------------------------------------------------------------------

void paint(IndexedImage& i, int index) {
    // An index without a case leaves the image untouched, so its picture comes out empty.
    switch (index) {
    case imgProjectNew:
        page(i, 2, 1, 11, 14);
        textLines(i, 4, 6, 7, 4);
        star(i, 12, 12);
        break;
    case imgProjectOpen:
        folder(i, true);
        break;
    case imgProjectClose:
        folder(i, false);
        crossMark(i, 8, 8, 6);
        break;
    case imgProjectPack:
        i.fillPolygon({{1, 5}, {8, 2}, {15, 5}, {8, 8}}, shade(Ramp::Sand, 6));
        i.fillPolygon({{1, 5}, {8, 8}, {8, 15}, {1, 12}}, shade(Ramp::Sand, 4));
        i.fillPolygon({{8, 8}, {15, 5}, {15, 12}, {8, 15}}, shade(Ramp::Sand, 3));
        i.line(4, 3, 11, 6, shade(Ramp::Brick, 4));
        i.line(11, 6, 11, 13, shade(Ramp::Brick, 4));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgMapSave:
        i.fillRect(1, 1, 14, 14, shade(Ramp::Blue, 4));
        i.fillRect(4, 1, 8, 5, shade(Ramp::Stone, 6));
        i.fillRect(9, 2, 2, 3, shade(Ramp::Blue, 2));
        i.fillRect(3, 8, 10, 7, white);
        textLines(i, 4, 10, 8, 3);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgMapRevert:
        mapSheet(i);
        {
            // curvedArrow has a fixed place and outlines its whole image, so it gets an image of
            // its own. Dropping two rows and placing the rest at (2, 4) moves it two pixels right
            // and down: point (3, 9) lands on (5, 11).
            IndexedImage arrow(16, 16);
            curvedArrow(arrow, false, Ramp::Orange);
            i.blit(arrow.crop(0, 2, 16, 14), 2, 4);
        }
        break;
    case imgExit:
        i.fillRect(2, 1, 8, 14, shade(Ramp::Wood, 4));
        i.fillRect(3, 2, 6, 12, shade(Ramp::Wood, 2));
        i.set(7, 8, shade(Ramp::Gold, 6));
        i.outline(0, 0, 16, 16, ink);
        straightArrow(i, 8, 8, 12, 8, Ramp::Red);
        break;
    case imgModeLowerLayer:
        for (int y = 2; y < 14; ++y) {
            for (int x = 2; x < 14; ++x) {
                // Scatters shade 3 over one pixel in seven along a row, moving three columns with
                // each row: x 6 and 13 in row 2 (6 * 3 + 2 * 5 = 28), x 2 and 9 in row 3.
                i.set(x, y, shade(Ramp::Grass, (x * 3 + y * 5) % 7 == 0 ? 3 : 5));
            }
        }
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgModeUpperLayer:
        for (int y = 6; y < 14; ++y) {
            i.hLine(1, 12, y, shade(Ramp::Grass, 5));
        }
        shadedEllipse(i, 9, 6, 5, 5, Ramp::Leaf, 4, 1.8);
        i.fillRect(8, 10, 2, 4, shade(Ramp::Wood, 3));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgModeEvent:
        eventSquare(i);
        break;
    case imgScale1:
        grid(i, 1);
        break;
    case imgScale2:
        grid(i, 2);
        break;
    case imgScale4:
        grid(i, 4);
        break;
    case imgScale8:
        // Six cells rather than eight: 12 / 8 gives step 1, and the lines would run together into
        // a solid block.
        grid(i, 6);
        break;
    case imgDataBase:
        // Bottom disc first, so that each higher body covers the back of the lid below it and
        // leaves its front rim showing.
        for (int disc = 2; disc >= 0; --disc) {
            const int y = 3 + disc * 4;
            i.fillRect(2, y, 12, 4, shade(Ramp::Teal, 3 + disc % 2));
            i.fillEllipse(2, y - 2, 12, 4, shade(Ramp::Teal, 6));
        }
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgMaterial:
        i.fillRect(1, 3, 11, 9, shade(Ramp::Sky, 5));
        i.fillPolygon({{2, 11}, {6, 6}, {10, 11}}, shade(Ramp::Grass, 4));
        i.fillCircle(9, 5.5, 1.5, shade(Ramp::Gold, 6));
        i.outline(0, 0, 16, 16, ink);
        note(i, 9, Ramp::Purple);
        break;
    case imgMusicTest:
        note(i, 3, Ramp::Purple);
        note(i, 8, Ramp::Blue);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgTestPlay:
        i.fillRect(1, 2, 14, 11, shade(Ramp::Navy, 2));
        i.frameRect(1, 2, 14, 11, shade(Ramp::Stone, 5));
        play(i, 6, 4, 7);
        i.fillRect(5, 13, 6, 2, shade(Ramp::Stone, 4));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgFullScreen:
        i.fillRect(1, 2, 14, 10, shade(Ramp::Sky, 4));
        i.frameRect(1, 2, 14, 10, shade(Ramp::Stone, 3));
        i.fillRect(6, 12, 4, 2, shade(Ramp::Stone, 3));
        i.hLine(4, 11, 14, shade(Ramp::Stone, 3));
        // dx and dy point inwards from each corner, making four small brackets: (12, 4, -1, 1)
        // sets (12, 4), (11, 4) and (12, 5). Spelling out std::array in the first entry gives the
        // whole list its element type.
        for (const auto& [x, y, dx, dy] :
             {std::array{3, 4, 1, 1}, {12, 4, -1, 1}, {3, 9, 1, -1}, {12, 9, -1, -1}}) {
            i.set(x, y, white);
            i.set(x + dx, y, white);
            i.set(x, y + dy, white);
        }
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgHelpContents:
        i.fillRect(2, 1, 11, 14, shade(Ramp::Blue, 4));
        i.vLine(3, 1, 14, shade(Ramp::Blue, 2));
        i.fillRect(12, 2, 2, 13, white);
        PixelFont::draw(i, 5, 4, "?", shade(Ramp::Gold, 7));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgAbout:
        i.fillCircle(8, 8, 6.5, shade(Ramp::Blue, 4));
        i.fillCircle(7, 7, 4, shade(Ramp::Blue, 5));
        i.fillRect(7, 7, 2, 5, white);
        i.fillRect(7, 4, 2, 2, white);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgSoundTest:
        speaker(i);
        break;
    case imgPlay:
        play(i, 4, 2, 12);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgStop:
        i.fillRect(3, 3, 10, 10, shade(Ramp::Red, 4));
        i.hLine(3, 12, 3, shade(Ramp::Red, 6));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgUndo:
        curvedArrow(i, false, Ramp::Blue);
        break;
    case imgRedo:
        curvedArrow(i, true, Ramp::Blue);
        break;
    case imgToolSelect:
        dashedRect(i, 2, 3, 12, 10, ink, white);
        break;
    case imgToolZoom:
        magnifier(i, 6, 6, 5);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgToolPen:
        pencil(i, 2, 13, 10);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgToolRectangle:
        i.fillRect(2, 3, 12, 10, shade(Ramp::Grass, 5));
        i.hLine(2, 13, 3, shade(Ramp::Grass, 6));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgToolEllipse:
        i.fillEllipse(1, 3, 14, 11, shade(Ramp::Grass, 5));
        i.fillEllipse(3, 4, 7, 4, shade(Ramp::Grass, 6));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgToolSeedFill:
        i.fillPolygon({{2, 7}, {8, 1}, {14, 7}, {8, 13}}, shade(Ramp::Stone, 5));
        i.fillPolygon({{2, 7}, {8, 7}, {8, 13}}, shade(Ramp::Stone, 4));
        i.line(3, 7, 13, 7, shade(Ramp::Stone, 2));
        i.outline(0, 0, 16, 16, ink);
        i.fillRect(13, 8, 2, 5, shade(Ramp::Sky, 4));
        i.fillCircle(14, 13.5, 1.5, shade(Ramp::Sky, 4));
        break;
    case imgPick:
        i.line(3, 12, 10, 5, shade(Ramp::Stone, 6));
        i.line(4, 12, 11, 5, shade(Ramp::Stone, 5));
        i.fillRect(10, 2, 4, 4, shade(Ramp::Red, 4));
        i.fillRect(2, 12, 2, 2, shade(Ramp::Red, 5));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgMove:
        straightArrow(i, 8, 8, 8, 2, Ramp::Blue);
        straightArrow(i, 8, 8, 8, 13, Ramp::Blue);
        straightArrow(i, 8, 8, 2, 8, Ramp::Blue);
        straightArrow(i, 8, 8, 13, 8, Ramp::Blue);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgCut:
        i.line(5, 1, 10, 9, shade(Ramp::Stone, 5));
        i.line(10, 1, 5, 9, shade(Ramp::Stone, 6));
        i.fillCircle(4.5, 11.5, 2.5, shade(Ramp::Red, 4));
        i.fillCircle(11.5, 11.5, 2.5, shade(Ramp::Red, 4));
        // Index 0 opens the finger holes, so these have to follow the red discs.
        i.fillCircle(4.5, 11.5, 1, 0);
        i.fillCircle(11.5, 11.5, 1, 0);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgCopy:
        page(i, 1, 1, 9, 11);
        // The front page covers the back one where they overlap, so text goes on the front alone.
        // page draws its own frame, and no outline is needed.
        page(i, 6, 4, 9, 11);
        textLines(i, 8, 8, 5, 3);
        break;
    case imgPaste:
        i.fillRect(2, 2, 10, 13, shade(Ramp::Wood, 4));
        i.fillRect(5, 1, 4, 3, shade(Ramp::Stone, 5));
        i.outline(0, 0, 16, 16, ink);
        page(i, 6, 5, 9, 10);
        textLines(i, 8, 9, 5, 3);
        break;
    case imgClear:
        i.fillPolygon({{2, 10}, {9, 3}, {14, 8}, {7, 15}}, shade(Ramp::Pink, 5));
        i.fillPolygon({{2, 10}, {5, 7}, {10, 12}, {7, 15}}, shade(Ramp::Sky, 5));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgDelete:
        crossMark(i, 2, 2, 11);
        i.outline(0, 0, 16, 16, shade(Ramp::Red, 1));
        break;
    case imgSelectAll:
        // The fill stops one pixel short of the dashed frame on each side, leaving a transparent
        // gap between them.
        i.fillRect(3, 4, 10, 8, shade(Ramp::Sky, 5));
        dashedRect(i, 1, 2, 14, 12, ink, white);
        break;
    case imgEventNew:
        eventSquare(i);
        star(i, 12, 12);
        break;
    case imgEventEdit:
        eventSquare(i);
        pencil(i, 7, 15, 7);
        break;
    case imgPartyStart:
        i.vLine(4, 1, 14, shade(Ramp::Wood, 3));
        i.fillPolygon({{5, 1}, {14, 4}, {5, 8}}, shade(Ramp::Grass, 5));
        i.hLine(2, 8, 14, shade(Ramp::Soil, 3));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgVehicleStart:
        i.fillPolygon({{1, 10}, {15, 10}, {12, 14}, {4, 14}}, shade(Ramp::Wood, 4));
        i.vLine(8, 1, 10, shade(Ramp::Wood, 2));
        i.fillPolygon({{9, 2}, {14, 8}, {9, 8}}, white);
        i.fillPolygon({{7, 3}, {7, 8}, {3, 8}}, shade(Ramp::Stone, 6));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgTransferEvent:
        i.fillRect(1, 2, 7, 12, shade(Ramp::Wood, 3));
        i.fillRect(2, 3, 5, 11, shade(Ramp::Navy, 1));
        i.outline(0, 0, 16, 16, ink);
        straightArrow(i, 6, 8, 12, 8, Ramp::Gold);
        break;
    case imgMapProperties:
        mapSheet(i);
        gear(i, 11.5, 11.5, 3, Ramp::Stone);
        break;
    case imgMapNew:
        mapSheet(i);
        plusMark(i, 12, 12);
        break;
    case imgAreaNew:
        dashedRect(i, 1, 2, 12, 11, shade(Ramp::Orange, 4), white);
        plusMark(i, 12, 12);
        break;
    case imgDungeon:
        i.fillRect(1, 1, 14, 14, shade(Ramp::Stone, 5));
        for (const auto& [x, y, w, h] :
             {std::array{3, 3, 8, 2}, {3, 3, 2, 8}, {7, 7, 6, 2}, {11, 7, 2, 6}, {3, 11, 6, 2}}) {
            i.fillRect(x, y, w, h, shade(Ramp::Navy, 1));
        }
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgMapShift:
        mapSheet(i);
        straightArrow(i, 5, 13, 12, 13, Ramp::Blue);
        break;
    case imgTreeRoot:
        i.fillCircle(8, 8, 6.5, shade(Ramp::Water, 4));
        i.fillEllipse(3, 4, 6, 5, shade(Ramp::Grass, 4));
        i.fillEllipse(8, 8, 5, 5, shade(Ramp::Grass, 4));
        i.set(5, 5, white);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgTreeMap:
        mapSheet(i);
        break;
    case imgTreeArea:
        i.fillRect(3, 4, 10, 8, shade(Ramp::Orange, 6));
        dashedRect(i, 2, 3, 12, 10, shade(Ramp::Orange, 3), white);
        break;
    case imgSwitch:
        i.fillRect(2, 9, 12, 5, shade(Ramp::Stone, 4));
        i.line(8, 10, 12, 3, shade(Ramp::Stone, 6));
        i.fillCircle(12.5, 3.5, 2, shade(Ramp::Grass, 5));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgVariable:
        i.fillRect(1, 2, 14, 12, shade(Ramp::Sand, 6));
        PixelFont::draw(i, 2, 4, "x", shade(Ramp::Brick, 3));
        PixelFont::draw(i, 8, 3, "=", shade(Ramp::Navy, 2));
        i.hLine(9, 12, 6, shade(Ramp::Navy, 2));
        i.hLine(9, 12, 8, shade(Ramp::Navy, 2));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgCommonEvent:
        gear(i, 8, 8, 5, Ramp::Gold);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgHero:
        personIcon(i, 4, Ramp::Blue);
        break;
    case imgItem:
        potion(i, Ramp::Red);
        break;
    case imgSkill:
        i.fillRect(2, 3, 12, 10, shade(Ramp::Purple, 4));
        i.vLine(8, 3, 12, shade(Ramp::Purple, 2));
        i.outline(0, 0, 16, 16, ink);
        star(i, 5, 7);
        star(i, 11, 9);
        break;
    case imgShowTitle:
        i.fillRect(1, 2, 14, 11, shade(Ramp::Purple, 3));
        i.fillRect(1, 9, 14, 4, shade(Ramp::Plum, 2));
        PixelFont::draw(i, 6, 3, "T", shade(Ramp::Gold, 7));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgEnemy:
        slime(i, 8, 9, 5.5, Ramp::Grass);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgTroop:
        slime(i, 5, 7, 4, Ramp::Red);
        slime(i, 10, 11, 4.5, Ramp::Sky);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgAnimation:
        i.fillRect(1, 3, 14, 10, shade(Ramp::Navy, 2));
        for (int x = 2; x < 15; x += 3) {
            i.set(x, 4, white);
            i.set(x, 11, white);
        }
        star(i, 8, 8);
        i.set(6, 7, shade(Ramp::Orange, 6));
        i.set(10, 9, shade(Ramp::Orange, 6));
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgTileSet:
        for (int cell = 0; cell < 4; ++cell) {
            // Cells count row by row: cell 3 is the right column of the lower row, at (8, 8), and
            // takes the last ramp.
            const int x = 2 + (cell % 2) * 6;
            const int y = 2 + (cell / 2) * 6;
            constexpr Ramp ramps[4] = {Ramp::Grass, Ramp::Water, Ramp::Sand, Ramp::Brick};
            i.fillRect(x, y, 6, 6, shade(ramps[cell], 4));
            i.hLine(x, x + 5, y, shade(ramps[cell], 6));
        }
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgFind:
        page(i, 1, 1, 10, 13);
        textLines(i, 3, 5, 6, 4);
        magnifier(i, 10, 9, 3);
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgFindNext:
        magnifier(i, 6, 6, 4);
        i.outline(0, 0, 16, 16, ink);
        straightArrow(i, 9, 13, 13, 13, Ramp::Grass);
        break;
    case imgImport:
        folder(i, false);
        // A shaft ending at y 9 puts the arrow's tip at 12.5, still on the folder's body.
        straightArrow(i, 8, 1, 8, 9, Ramp::Grass);
        break;
    case imgExport:
        folder(i, false);
        straightArrow(i, 8, 10, 8, 2, Ramp::Blue);
        break;
    case imgMovie:
        i.fillRect(1, 6, 14, 9, shade(Ramp::Navy, 2));
        i.fillPolygon({{1, 2}, {14, 0}, {15, 4}, {1, 6}}, shade(Ramp::Stone, 6));
        for (int x = 3; x < 14; x += 4) {
            i.line(x, 2, x + 2, 5, ink);
        }
        i.outline(0, 0, 16, 16, ink);
        break;
    case imgShowInExplorer:
        folder(i, true);
        magnifier(i, 10, 10, 3);
        i.outline(0, 0, 16, 16, ink);
        break;
    default:
        break;
    }
}

} // namespace

// A new picture needs its number in ActionImage, a case in paint and a larger actionImageCount, or
// the strip omits it or shows it empty.
IndexedImage paintActionImage(int index) {
    IndexedImage image(imageSize, imageSize);
    paint(image, index);
    // The image list takes this pixel's colour as the transparent one, so art or an edge left here
    // would make its own colour vanish from the picture.
    image.set(0, imageSize - 1, 0);
    return image;
}

IndexedImage disabledImage(const IndexedImage& image) {
    const auto& palette = basekitPalette();
    IndexedImage result(image.width(), image.height());
    // A white relief one pixel down and right, then the picture in light greys over it.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Both tests read the source, so relief already written doesn't spread. It lands just
            // where the source is transparent, which is where the grey pass below writes nothing.
            if (image.at(x, y) != 0 && image.at(x + 1, y + 1) == 0) {
                result.set(x + 1, y + 1, white);
            }
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t index = image.at(x, y);
            if (index == 0) {
                continue;
            }
            const Rgb c = palette[index];
            // The weights add up to 1, so lightness runs from 0 to 1 and the grey step from 6 to
            // 11. Black gives 6, white 11, and a middle grey of 128 gives 6 + lround(2.51) = 9.
            const double lightness = (c.r * 0.3 + c.g * 0.59 + c.b * 0.11) / 255.0;
            result.set(x, y, gray(6 + int(std::lround(lightness * 5))));
        }
    }
    // The relief can't reach column 0, as it writes at x + 1; this matters for a source whose own
    // bottom-left pixel is painted.
    result.set(0, image.height() - 1, 0);
    return result;
}

IndexedImage actionImageStrip(bool disabled) {
    IndexedImage strip(imageSize, imageSize * actionImageCount);
    for (int index = 0; index < actionImageCount; ++index) {
        const IndexedImage image = paintActionImage(index);
        // The loop index is both picture number and row, so the strip follows the order of
        // ActionImage: number 69 starts at y 1104.
        strip.blit(disabled ? disabledImage(image) : image, 0, index * imageSize, false);
    }
    return strip;
}

} // namespace basekit
