/*
 * Paints built surfaces one 16 x 16 cell at a time into an IndexedImage, with (x, y) as the cell's
 * top left pixel. A base pattern comes first, from shade and hash01 or from a texture function,
 * and bands chosen by row, col or edges go over it, so where strokes overlap the later one wins.
 * Patterns are sampled with the local coordinates lx and ly, so equal arguments give the same
 * picture wherever the cell lies. Nothing is kept between calls.
 */
#include "basekit/materials/TileStructures.h"

#include "basekit/art/Noise.h"
#include "basekit/materials/TileTextures.h"

#include <cmath>

namespace basekit::structure {

// The material pattern ignores row, so stacked cells of one material and seed differ only in the
// cap or foot painted over it; a row other than 0 or 2 leaves the pattern bare.
void wall(IndexedImage& image, int x, int y, WallMaterial material, int row, uint32_t seed) {
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            uint8_t colour = 0;
            switch (material) {
            case WallMaterial::Plaster: {
                const double n = hash01(lx, ly, seed);
                colour = shade(Ramp::Sand, n < 0.1 ? 4 : (n > 0.95 ? 6 : 5));
                // Timber beams frame the plaster.
                if (lx == 0 || lx == 15) {
                    colour = shade(Ramp::Wood, lx == 0 ? 3 : 2);
                }
                break;
            }
            case WallMaterial::Timber:
                colour = texture::planks(lx, ly, seed, true);
                break;
            case WallMaterial::StoneBricks:
                colour =
                    texture::bricks(lx, ly, seed, shade(Ramp::Stone, 4), shade(Ramp::Stone, 2));
                break;
            case WallMaterial::RedBricks:
                colour =
                    texture::bricks(lx, ly, seed, shade(Ramp::Brick, 4), shade(Ramp::Brick, 1));
                break;
            case WallMaterial::DungeonBricks:
                colour = texture::bricks(lx, ly, seed, shade(Ramp::Navy, 4), shade(Ramp::Navy, 1));
                if (hash01(lx, ly, seed + 9) < 0.06) {
                    colour = shade(Ramp::Moss, 3);
                }
                break;
            case WallMaterial::Logs: {
                const int log = ly / 4;
                const int in = ly % 4;
                colour = shade(Ramp::Wood, in == 0 ? 5 : (in == 3 ? 2 : 4));
                // One notch per log, at lx 0, 11, 6 and 1 for logs 0 to 3. It replaces the light
                // top and the dark underside too, so it runs through all four rows of its log.
                if ((lx + log * 5) % 16 == 0) {
                    colour = shade(Ramp::Wood, 3);
                }
                break;
            }
            }
            image.set(x + lx, y + ly, colour);
        }
    }
    if (row == 0) {
        // A cap along the top catches the light.
        image.hLine(x, x + 15, y, shade(Ramp::Stone, 6));
        image.hLine(x, x + 15, y + 1, shade(Ramp::Stone, 4));
        image.hLine(x, x + 15, y + 2, shade(Ramp::Stone, 2));
    } else if (row == 2) {
        image.fillRect(x, y + 13, 16, 3, shade(Ramp::Stone, 3));
        image.hLine(x, x + 15, y + 13, shade(Ramp::Stone, 5));
        image.hLine(x, x + 15, y + 15, shade(Ramp::Stone, 1));
    }
}

void wallTop(IndexedImage& image, int x, int y, int edges) {
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            image.set(x + lx, y + ly,
                      (lx + ly * 3) % 11 == 0 ? shade(Ramp::Navy, 1) : shade(Ramp::Navy, 0));
        }
    }
    const uint8_t rim = shade(Ramp::Stone, 4);
    const uint8_t rimDark = shade(Ramp::Stone, 2);
    // The four bits are tested separately, so sides combine: edges 9 lights the top and the left.
    // Where two rims cross, the one drawn later cuts through the earlier; for 9, pixel (x + 1, y)
    // ends up in rimDark.
    if (edges & 1) {
        image.hLine(x, x + 15, y, rim);
        image.hLine(x, x + 15, y + 1, rimDark);
    }
    if (edges & 2) {
        image.vLine(x + 15, y, y + 15, rim);
        image.vLine(x + 14, y, y + 15, rimDark);
    }
    if (edges & 4) {
        image.hLine(x, x + 15, y + 15, rim);
        image.hLine(x, x + 15, y + 14, rimDark);
    }
    if (edges & 8) {
        image.vLine(x, y, y + 15, rim);
        image.vLine(x + 1, y, y + 15, rimDark);
    }
}

void roof(IndexedImage& image, int x, int y, Ramp ramp, int row, int col) {
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            // Rows of rounded shingles, 4 high, staggered by half a shingle.
            const int course = ly / 4;
            const int in = ly % 4;
            // Joints fall where sx is 0: at lx 0, 4, 8 and 12 in even courses, and at 2, 6, 10 and
            // 14 in odd ones.
            const int sx = (lx + (course % 2) * 2) % 4;
            int level = 4;
            if (in == 3) {
                level = 2;
            } else if (in == 0) {
                level = 5;
            }
            if (sx == 0 && in > 0) {
                level = 3;
            }
            image.set(x + lx, y + ly, shade(ramp, level));
        }
    }
    if (row == 0) {
        image.fillRect(x, y, 16, 4, shade(ramp, 2));
        image.hLine(x, x + 15, y + 1, shade(ramp, 5));
        image.hLine(x, x + 15, y + 4, shade(ramp, 1));
    } else if (row == 2) {
        image.fillRect(x, y + 12, 16, 4, shade(Ramp::Wood, 2));
        image.hLine(x, x + 15, y + 12, shade(ramp, 1));
    }
    // The end boards are painted last so that they run the full height, across the ridge and eaves
    // bands.
    if (col == 0) {
        image.vLine(x, y, y + 15, shade(Ramp::Wood, 2));
        image.vLine(x + 1, y, y + 15, shade(Ramp::Wood, 4));
    } else if (col == 2) {
        image.vLine(x + 15, y, y + 15, shade(Ramp::Wood, 2));
        image.vLine(x + 14, y, y + 15, shade(Ramp::Wood, 3));
    }
}

void cliff(IndexedImage& image, int x, int y, Ramp ramp, int row, int col, uint32_t seed,
           uint8_t (*above)(int, int, uint32_t)) {
    // Irregular blocks of rock in three courses, lit on their upper edges, split by cracks.
    constexpr int courseTop[4] = {0, 5, 10, 16};
    for (int course = 0; course < 3; ++course) {
        const int top = courseTop[course];
        const int bottom = courseTop[course + 1];
        // One shift per course slides its whole row of blocks sideways. The mask below wraps at
        // 16, so a block cut by the right border goes on at the left.
        const int shift = int(hash01(course, 0, seed) * 16);
        for (int ly = top; ly < bottom; ++ly) {
            for (int lx = 0; lx < 16; ++lx) {
                const int sx = (lx + shift) & 15;
                // Blocks of 6, 5 and 5 pixels fill the 16, and left is the column where a block's
                // crack runs. With shift 4, lx 3 gives sx 7: block 1, left 6, one pixel past its
                // crack.
                const int block = sx < 6 ? 0 : (sx < 11 ? 1 : 2);
                const int left = block == 0 ? 0 : (block == 1 ? 6 : 11);
                int level = 3 + int(hash01(block, course, seed + 1) * 2);
                // The order of these tests settles shared pixels: cracks win over the lit top
                // edge, and the top edge wins over the lighter column beside a crack.
                if (ly == bottom - 1 || sx == left) {
                    level = 1;
                } else if (ly == top) {
                    level += 2;
                } else if (sx == left + 1) {
                    level += 1;
                } else if (ly == bottom - 2) {
                    level -= 1;
                }
                if (hash01(lx, ly, seed + 3) < 0.05) {
                    level -= 1;
                }
                image.set(x + lx, y + ly, shade(ramp, level));
            }
        }
    }
    if (row == 0) {
        // The ground above hangs over the lip.
        for (int lx = 0; lx < 16; ++lx) {
            // The overhang is 3 or 4 pixels deep, drawn per column for a ragged edge. Row h
            // continues the ground two shades down and row h + 1 is the shadow on the rock, so the
            // lip ends at row 5 at the lowest.
            const int h = 3 + int(hash01(lx, 0, seed + 5) * 2);
            for (int ly = 0; ly < h; ++ly) {
                image.set(x + lx, y + ly, above(lx, ly, seed));
            }
            image.set(x + lx, y + h, shifted(above(lx, h, seed), -2));
            image.set(x + lx, y + h + 1, shade(ramp, 1));
        }
    } else if (row == 2) {
        for (int lx = 0; lx < 16; ++lx) {
            image.set(x + lx, y + 15, shade(ramp, 1));
            image.set(x + lx, y + 14, shade(ramp, 2));
        }
    }
    if (col == 0) {
        // In the lip row the side line starts at row 4, leaving the overhanging ground above it
        // uncovered.
        image.vLine(x, y + (row == 0 ? 4 : 0), y + 15, shade(ramp, 6));
    } else if (col == 2) {
        image.vLine(x + 15, y + (row == 0 ? 4 : 0), y + 15, shade(ramp, 1));
    }
}

void stairs(IndexedImage& image, int x, int y, Ramp ramp) {
    for (int ly = 0; ly < 16; ++ly) {
        const int in = ly % 4;
        const int level = in == 0 ? 6 : (in == 3 ? 2 : 4);
        image.hLine(x, x + 15, y + ly, shade(ramp, level));
    }
    image.vLine(x, y, y + 15, shade(ramp, 2));
    image.vLine(x + 15, y, y + 15, shade(ramp, 1));
}

void bridge(IndexedImage& image, int x, int y, bool vertical) {
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            const int along = vertical ? ly : lx;
            const int across = vertical ? lx : ly;
            uint8_t colour = shade(Ramp::Wood, along % 4 == 3 ? 2 : (along % 4 == 0 ? 5 : 4));
            if (across < 2 || across > 13) {
                colour = shade(Ramp::Wood, across == 0 || across == 15 ? 1 : 3);
            }
            image.set(x + lx, y + ly, colour);
        }
    }
}

void fillTexture(IndexedImage& image, int x, int y, uint8_t (*texture)(int, int, uint32_t),
                 uint32_t seed) {
    // The texture needs the plain (x, y, seed) signature; planks, bricks and carpet take further
    // arguments and cannot be passed directly.
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            image.set(x + lx, y + ly, texture(lx, ly, seed));
        }
    }
}

void rug(IndexedImage& image, int x, int y, uint8_t base, uint8_t trim, int edges) {
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            image.set(x + lx, y + ly, texture::carpet(lx, ly, 3, base));
        }
    }
    const auto band = [&](int x0, int y0, int w, int h) {
        image.fillRect(x + x0, y + y0, w, h, trim);
    };
    if (edges & 1) {
        // Trim sits one pixel in from the side, so row 0 keeps the carpet; it spans all 16 pixels
        // to join the trim of the next cell.
        band(0, 1, 16, 2);
    }
    if (edges & 2) {
        band(13, 0, 2, 16);
    }
    if (edges & 4) {
        band(0, 13, 16, 2);
    }
    if (edges & 8) {
        band(1, 0, 2, 16);
    }
}

void checkerFloor(IndexedImage& image, int x, int y, uint8_t a, uint8_t b) {
    for (int ly = 0; ly < 16; ++ly) {
        for (int lx = 0; lx < 16; ++lx) {
            // The pattern has a period of 16 and so continues into the next cell: (8, 0) sums to 1
            // and gives b, (8, 8) sums to 2 and gives a.
            const bool first = ((lx / 8) + (ly / 8)) % 2 == 0;
            uint8_t colour = first ? a : b;
            if (lx % 8 == 0 || ly % 8 == 0) {
                colour = shifted(colour, 1);
            }
            image.set(x + lx, y + ly, colour);
        }
    }
}

void crops(IndexedImage& image, int x, int y, bool ripe) {
    fillTexture(image, x, y, texture::farmland, 5);
    for (int row = 0; row < 4; ++row) {
        for (int col = 1; col < 16; col += 4) {
            // Plants keep step with the 4-row furrows of texture::farmland: base is 2, 6, 10 or
            // 14, the row just below each light ridge.
            const int base = row * 4 + 2;
            if (ripe) {
                image.vLine(x + col, y + base - 3, y + base, shade(Ramp::Gold, 3));
                image.set(x + col, y + base - 3, shade(Ramp::Gold, 6));
                image.set(x + col + 1, y + base - 2, shade(Ramp::Gold, 5));
            } else {
                image.set(x + col, y + base, shade(Ramp::Grass, 4));
                image.set(x + col - 1, y + base - 1, shade(Ramp::Grass, 5));
                image.set(x + col + 1, y + base - 1, shade(Ramp::Grass, 6));
            }
        }
    }
}

void stairwell(IndexedImage& image, int x, int y, bool down) {
    image.fillRect(x, y, 16, 16, shade(Ramp::Stone, 2));
    for (int step = 0; step < 4; ++step) {
        // The order of shades tells the two apart: going down, the steps darken from 5 to 2
        // towards the bottom; going up, they lighten from 2 to 5.
        const int level = down ? 5 - step : 2 + step;
        const int top = y + 2 + step * 3;
        image.fillRect(x + 2, top, 12, 3, shade(Ramp::Stone, level));
        image.hLine(x + 2, x + 13, top, shade(Ramp::Stone, level + 1));
    }
    image.vLine(x + 1, y + 1, y + 15, shade(Ramp::Stone, 1));
    image.vLine(x + 14, y + 1, y + 15, shade(Ramp::Stone, 1));
    image.hLine(x + 1, x + 14, y + 1, shade(Ramp::Stone, 5));
}

} // namespace basekit::structure
