/*
 * Paints two sheets of interface graphics in which each piece has a fixed cell, so the coordinates
 * here have to agree with the layout given in the header. The helpers paint a background, frame,
 * cursor or digit at a given corner, and the two public functions place these and paint the
 * remaining pieces directly. Index 0 stands for no pixel throughout, which is why several loops
 * skip it and clear areas with it. Cells do not overlap, so order matters within a cell rather
 * than between cells.
 */
#include "basekit/materials/SystemGraphics.h"

#include "basekit/art/Noise.h"
#include "basekit/art/PixelFont.h"
#include "basekit/art/Shapes.h"

#include <cmath>

namespace basekit {

namespace {

// Paints the cell at the sheet's origin. The level falls from 3.2 in row 0 to 1.2 in row 31, and
// dithering turns the fractions into a mix of two neighbouring shades.
void windowBackground(IndexedImage& image, Ramp ramp) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Lighter at the top: a window reads as glass lit from above.
            const double level = 3.2 - y / 31.0 * 2.0;
            image.set(x, y, shade(ramp, dithered(level, x, y)));
        }
    }
}

void windowFrame(IndexedImage& image, int x0, int y0, Ramp ramp) {
    const uint8_t dark = shade(ramp, 1);
    const uint8_t mid = shade(ramp, 4);
    const uint8_t light = shade(ramp, 6);
    const uint8_t bright = shade(ramp, 7);
    // Edges: a double line, light outside and darker inside, on the outer 8 pixels.
    for (int i = 0; i < 32; ++i) {
        for (int d = 0; d < 8; ++d) {
            // The distance d from the outer edge picks the line: 1 light, 2 mid, 3 dark. Other
            // distances give 0 and are skipped, so the outermost pixel stays transparent. One pass
            // serves all four sides by mirroring d to 31 - d.
            const uint8_t colour = d == 1 ? light : (d == 2 ? mid : (d == 3 ? dark : 0));
            if (colour == 0) {
                continue;
            }
            image.set(x0 + i, y0 + d, colour);
            image.set(x0 + i, y0 + 31 - d, colour);
            image.set(x0 + d, y0 + i, colour);
            image.set(x0 + 31 - d, y0 + i, colour);
        }
    }
    image.fillRect(x0 + 8, y0 + 8, 16, 16, 0);
    // Rounded corners with a jewel.
    for (const auto& [cx, cy] : {std::pair{0, 0}, {24, 0}, {0, 24}, {24, 24}}) {
        // The straight lines cross in the corners, so each 8 x 8 corner is wiped and drawn afresh.
        image.fillRect(x0 + cx, y0 + cy, 8, 8, 0);
        IndexedImage corner(8, 8);
        const bool right = cx == 24;
        const bool bottom = cy == 24;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Distances from the frame's own outer corner, so one set of rules draws all four
                // corners. The lines take the same three distances as the edges and join them, but
                // start only at 3, which leaves the tip open and makes the corner look round.
                const int lx = right ? 7 - x : x;
                const int ly = bottom ? 7 - y : y;
                if ((lx == 1 && ly >= 3) || (ly == 1 && lx >= 3)) {
                    corner.set(x, y, light);
                } else if ((lx == 2 && ly >= 3) || (ly == 2 && lx >= 3)) {
                    corner.set(x, y, mid);
                } else if ((lx == 3 && ly >= 3) || (ly == 3 && lx >= 3)) {
                    corner.set(x, y, dark);
                }
            }
        }
        // The jewel covers distances 2 and 3 from the outer corner on both axes; columns 4 and 5
        // are those mirrored. Its outermost pixel is then toned down to the light shade.
        const int jx = right ? 4 : 2;
        const int jy = bottom ? 4 : 2;
        corner.fillRect(jx, jy, 2, 2, bright);
        corner.set(jx + (right ? 1 : 0), jy + (bottom ? 1 : 0), light);
        image.blit(corner, x0 + cx, y0 + cy);
    }
    // The "more" arrows in the middle of the frame block.
    for (int row = 0; row < 4; ++row) {
        // Rows are 2, 4, 6 and 8 pixels wide. The first arrow widens downwards and so points up,
        // while the second is built from its lowest row upwards and points down. Both must come
        // after the middle has been cleared.
        image.hLine(x0 + 8 + 7 - row, x0 + 8 + 8 + row, y0 + 8 + 2 + row, bright);
        image.hLine(x0 + 8 + 7 - row, x0 + 8 + 8 + row, y0 + 16 + 5 - row, bright);
    }
}

// Paints one cursor frame. The bright flag lifts border and fill by one shade, so showing the two
// frames in turn makes the cursor pulse. The 2 x 2 corners are left out to round it.
void cursor(IndexedImage& image, int x0, int y0, Ramp ramp, bool bright) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool edge = x == 0 || y == 0 || x == 31 || y == 31;
            const bool inner = x == 1 || y == 1 || x == 30 || y == 30;
            const bool corner = (x < 2 || x > 29) && (y < 2 || y > 29);
            if (corner) {
                continue;
            }
            uint8_t colour;
            if (edge) {
                colour = shade(ramp, bright ? 7 : 6);
            } else if (inner) {
                colour = shade(ramp, bright ? 5 : 4);
            } else {
                // A fill that lets the window show through in a fine check.
                colour = ((x + y) & 1) == 0 ? shade(ramp, bright ? 4 : 3) : 0;
            }
            if (colour != 0) {
                image.set(x0 + x, y0 + y, colour);
            }
        }
    }
}

// The shadow goes first, one pixel right and down, so that the digit covers it. The character is
// put in a two-element array because the text needs a closing zero.
void digit(IndexedImage& image, int x0, int y0, char c, uint8_t colour, uint8_t shadow) {
    const char text[2] = {c, 0};
    PixelFont::draw(image, x0 + 2, y0 + 5, text, shadow);
    PixelFont::draw(image, x0 + 1, y0 + 4, text, colour);
}

} // namespace

IndexedImage paintSystemGraphic(const WindowStyle& style) {
    IndexedImage image(160, 80);
    windowBackground(image, style.background);
    windowFrame(image, 32, 0, style.frame);
    cursor(image, 64, 0, style.cursor, false);
    cursor(image, 96, 0, style.cursor, true);
    image.fillRect(128, 0, 16, 16, shade(Ramp::Navy, 0));
    // Each arrow is four columns growing from 1 to 7 pixels in height. The left one starts at its
    // tip in column 148, the right one at its tip in column 155.
    for (int row = 0; row < 4; ++row) {
        image.vLine(144 + 4 + row, 4 - row, 4 + row, white);
        image.vLine(144 + 11 - row, 8 + 4 - row, 8 + 4 + row, white);
    }
    for (int i = 0; i < 10; ++i) {
        digit(image, i * 8, 32, char('0' + i), white, shade(Ramp::Navy, 0));
    }
    digit(image, 80, 32, ':', white, shade(Ramp::Navy, 0));
    // Text colours: each swatch shades from light at the top to its colour at the bottom.
    struct Swatch {
        Ramp ramp;
        int level;
    };
    // The position in this list is the colour's number on the sheet, ten to a row: entry 13 lands
    // at (48, 64). Reordering the entries would therefore change which colour a number selects.
    constexpr Swatch swatches[20] = {
        {Ramp::Ice, 6},   {Ramp::Sky, 5},   {Ramp::Orange, 5}, {Ramp::Stone, 4}, {Ramp::Mint, 5},
        {Ramp::Red, 5},   {Ramp::Gold, 5},  {Ramp::Purple, 5}, {Ramp::Pink, 5},  {Ramp::Teal, 5},
        {Ramp::Grass, 5}, {Ramp::Blue, 5},  {Ramp::Sand, 5},   {Ramp::Brick, 5}, {Ramp::Lava, 5},
        {Ramp::Leaf, 5},  {Ramp::Water, 5}, {Ramp::Plum, 5},   {Ramp::Moss, 5},  {Ramp::Stone, 6}};
    for (int i = 0; i < 20; ++i) {
        const int sx = (i % 10) * 16;
        const int sy = 48 + (i / 10) * 16;
        for (int y = 0; y < 16; ++y) {
            // Rows 0 to 4 are two shades above the base level, rows 5 to 9 one above, and the rest
            // at the base level. The first swatch uses white for its upper ten rows instead.
            const int level = swatches[i].level + (y < 5 ? 2 : (y < 10 ? 1 : 0));
            image.hLine(sx, sx + 15, sy + y,
                        i == 0 && y < 10 ? white : shade(swatches[i].ramp, level));
        }
    }
    return image;
}

IndexedImage paintBattleSystemGraphic() {
    IndexedImage image(80, 96);
    // The target cursor: a pointing arrow that pulses.
    for (int frame = 0; frame < 2; ++frame) {
        IndexedImage arrow(16, 16);
        const int grow = frame;
        // In the second frame the tip and the two back corners move out by one pixel while the
        // notch at (5, 8) stays. The tip then reaches 14, which still leaves column 15 for the
        // outline.
        arrow.fillPolygon(
            {{2.0 - grow, 2.0 - grow}, {13.0 + grow, 8}, {2.0 - grow, 14.0 + grow}, {5, 8}},
            shade(Ramp::Gold, 6));
        arrow.fillPolygon({{3, 4}, {11, 8}, {5, 8}}, shade(Ramp::Gold, 7));
        arrow.outline(0, 0, 16, 16, shade(Ramp::Navy, 0));
        image.blit(arrow, frame * 16, 0);
    }
    // The gauge frame and its three fills.
    image.fillRect(0, 20, 48, 8, shade(Ramp::Navy, 0));
    image.frameRect(0, 20, 48, 8, shade(Ramp::Stone, 6));
    image.hLine(1, 46, 21, shade(Ramp::Stone, 4));
    constexpr Ramp fills[3] = {Ramp::Grass, Ramp::Sky, Ramp::Gold};
    // The fills take rows 21 to 26, exactly the rows inside the gauge's border at 20 and 27, so
    // the two line up when laid over each other.
    for (int i = 0; i < 3; ++i) {
        for (int y = 0; y < 6; ++y) {
            image.hLine(48 + i * 8, 55 + i * 8, 21 + y,
                        shade(fills[i], y < 2 ? 6 : (y < 4 ? 5 : 3)));
        }
    }
    for (int i = 0; i < 10; ++i) {
        // Each digit is drawn in its own cell first, so its border cannot run into a neighbour.
        // Digit 7 goes to column 2 of the second row, at (32, 48).
        IndexedImage cell(16, 16);
        const char text[2] = {char('0' + i), 0};
        PixelFont::drawTitle(cell, 2, 0, text, shade(Ramp::Gold, 7), 3, shade(Ramp::Navy, 0),
                             shade(Ramp::Brick, 1), 1);
        image.blit(cell, (i % 5) * 16, 32 + (i / 5) * 16);
    }
    // Ornaments: a flourish for the command window's corners and a divider.
    for (int x = 0; x < 80; ++x) {
        // The wave swings 2 pixels either way, so with its darker lower line it stays within rows
        // 70 to 75.
        const int wave = int(std::lround(std::sin(x * 0.4) * 2));
        image.set(x, 72 + wave, shade(Ramp::Gold, 6));
        image.set(x, 73 + wave, shade(Ramp::Gold, 4));
    }
    image.hLine(0, 79, 84, shade(Ramp::Stone, 6));
    image.hLine(0, 79, 85, shade(Ramp::Stone, 3));
    for (int x = 4; x < 80; x += 16) {
        image.fillRect(x, 88, 6, 6, shade(Ramp::Gold, 5));
        image.set(x + 1, 89, shade(Ramp::Gold, 7));
    }
    return image;
}

} // namespace basekit
