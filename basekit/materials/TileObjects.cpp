/*
 * Paints single map objects, such as trees, furniture and dungeon fittings, at a given corner of a
 * larger picture. Most follow one path: a shadow goes straight onto the picture, the object is
 * built in local coordinates on an empty layer of its own, and finish outlines the layer and
 * copies it over. Keeping the object apart until then lets the outline follow its shape alone and
 * lets index 0 leave the ground visible. Within a layer the parts are painted from back to front.
 * Objects with variety take a seed.
 */
#include "basekit/materials/TileObjects.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Shapes.h"

#include <cmath>

namespace basekit::object {

namespace {

// Shared by every object that finish outlines, so neighbouring objects on a map match.
const uint8_t outlineColour = shade(Ramp::Navy, 0);

/** Outlines the layer's drawing and puts it on the picture at (X, Y). */
void finish(IndexedImage& image, IndexedImage& layer, int x, int y, bool outline = true) {
    // The outline is confined to the layer, so a part that reaches the layer's edge, such as a
    // joined fence rail, gets no line in the next cell. Thin drawings pass false, because a line
    // around each strand would swallow them.
    if (outline) {
        layer.outline(0, 0, layer.width(), layer.height(), outlineColour);
    }
    // Relies on blit leaving the picture alone wherever the layer is 0.
    image.blit(layer, x, y);
}

/** Puts a shadow under the layer's drawing onto the picture, before the drawing itself. */
void shadowUnder(IndexedImage& image, int x, int y, double cx, double cy, double rx, double ry) {
    // The centre is given in the object's own coordinates and moved to the picture here. The
    // shadow must not go into the layer, since the outline would then run around it too.
    groundShadow(image, x + cx, y + cy, rx, ry, shade(Ramp::Navy, 1));
}

// Builds foliage from dark to light: a full ellipse at level 2, a ring of balls at level 3, one
// lighter ball up and to the left, then single bright pixels. Trees, bushes and the potted plant
// share it, and the radii scale every part.
void crownCluster(IndexedImage& layer, double cx, double cy, double rx, double ry, Ramp leaves,
                  uint32_t seed) {
    // A big crown made of overlapping leaf balls, back ones first.
    Random random(seed);
    shadedEllipse(layer, cx, cy, rx, ry, leaves, 2, 1.0);
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 plus up to 0.5 of jitter end before 5.9, just short of a full turn of
        // about 6.28, so the balls go round the crown once without starting over.
        const double angle = i * 0.9 + random.unit() * 0.5;
        const double bx = cx + std::cos(angle) * rx * 0.45;
        const double by = cy + std::sin(angle) * ry * 0.45 - 1;
        shadedEllipse(layer, bx, by, rx * 0.5, ry * 0.45, leaves, 3, 2.4);
    }
    shadedEllipse(layer, cx - rx * 0.25, cy - ry * 0.35, rx * 0.45, ry * 0.4, leaves, 4, 2.2);
    // A few bright leaves catching the light.
    for (int i = 0; i < 10; ++i) {
        // The ranges run from 0.7 rx left of the centre to 0.4 rx right of it, and likewise in
        // height, so the bright leaves gather on the lit upper left.
        const int lx = int(cx - rx * 0.7 + random.unit() * rx * 1.1);
        const int ly = int(cy - ry * 0.8 + random.unit() * ry * 1.1);
        // Only pixels already painted are changed. A stray leaf outside the crown would get an
        // outline of its own.
        if (layer.at(lx, ly) != 0) {
            layer.set(lx, ly, shade(leaves, 6));
        }
    }
}

} // namespace

void tree(IndexedImage& image, int x, int y, Ramp leaves, uint32_t seed) {
    shadowUnder(image, x, y, 8.5, 29.5, 6, 2);
    IndexedImage layer(16, 32);
    // The trunk begins at row 18, while the crown reaches down to about row 20 and is painted
    // second, so no gap shows. The two pixels beside the foot widen it into roots.
    shadedColumn(layer, 6, 18, 4, 12, Ramp::Wood, 3);
    layer.set(5, 29, shade(Ramp::Wood, 2));
    layer.set(10, 29, shade(Ramp::Wood, 2));
    crownCluster(layer, 8, 11, 7, 9.5, leaves, seed);
    finish(image, layer, x, y);
}

void pineTree(IndexedImage& image, int x, int y, uint32_t seed) {
    shadowUnder(image, x, y, 8.5, 29.5, 5, 2);
    IndexedImage layer(16, 32);
    shadedColumn(layer, 7, 24, 3, 6, Ramp::Wood, 3);
    // Three tiers of boughs, each a triangle lit on the left.
    constexpr double tiers[3][3] = {{1, 11, 3.6}, {7, 19, 5.6}, {13, 26, 7.0}};
    for (const auto& tier : tiers) {
        const double top = tier[0];
        const double bottom = tier[1];
        const double half = tier[2];
        for (int row = int(top); row < int(bottom); ++row) {
            // The half width grows evenly down the tier and reaches its full value in the last
            // row: the first tier goes from 0.36 in row 1 to 3.6 in row 10, which fills columns 4
            // to 11.
            const double w = half * (row - top + 1) / (bottom - top);
            for (int col = int(8 - w); col <= int(8 + w - 0.5); ++col) {
                // Position across the row, about -1 at the left and 1 at the right. The lower
                // bound of 0.5 keeps the division tame at the narrow tip.
                const double across = (col + 0.5 - 8) / std::max(w, 0.5);
                int level = across < -0.1 ? 4 : 2;
                // The last row of a tier is always dark, which sets it apart from the tier below.
                // Elsewhere about 15 percent of the pixels are one shade lighter.
                if (row == int(bottom) - 1) {
                    level = 1;
                } else if (hash01(col, row, seed) < 0.15) {
                    level += 1;
                }
                layer.set(col, row, shade(Ramp::Leaf, level));
            }
        }
    }
    finish(image, layer, x, y);
}

void palmTree(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 29.5, 5, 2);
    IndexedImage layer(16, 32);
    // A curved trunk of stacked rings.
    for (int row = 9; row < 30; ++row) {
        // Half a sine wave bends the trunk: it starts at column 8 in row 9, leans out to 10 around
        // row 22 and comes back to 9 at the foot.
        const int cx = 8 + int(std::round(std::sin((row - 9) * 0.12) * 2));
        for (int col = cx - 1; col <= cx + 1; ++col) {
            // Every third row is darker and reads as a ring of bark.
            layer.set(col, row, shade(Ramp::Wood, row % 3 == 0 ? 2 : (col < cx ? 5 : 4)));
        }
    }
    // Fronds hang from the top in five directions.
    constexpr double angles[] = {-2.7, -2.0, -1.2, -0.4, 0.3, 2.4};
    for (double angle : angles) {
        for (int t = 0; t < 8; ++t) {
            const double fx = 8 + std::cos(angle) * t;
            // The term with t * t pulls the frond down ever faster. At angle -1.2 it has risen to
            // row 6 at t = 3 and is back at row 7 by t = 7.
            const double fy = 8 + std::sin(angle) * t * 0.7 + t * t * 0.08;
            layer.set(int(fx), int(fy), shade(Ramp::Leaf, t < 4 ? 4 : 3));
            layer.set(int(fx), int(fy) + 1, shade(Ramp::Leaf, 2));
        }
    }
    // A round knot covers the place where fronds and trunk meet, so it has to follow both.
    layer.fillCircle(8, 9, 1.6, shade(Ramp::Hair, 3));
    finish(image, layer, x, y);
}

void deadTree(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 29.5, 5, 2);
    IndexedImage layer(16, 32);
    shadedColumn(layer, 6, 12, 4, 18, Ramp::Soil, 3);
    const uint8_t bark = shade(Ramp::Soil, 3);
    // Branches are chains of lines with shared end points: (2, 6) carries the left one on, and
    // (12, 5) forks into two twigs. Moving such a point means changing each line that uses it.
    layer.line(7, 13, 2, 6, bark);
    layer.line(2, 6, 1, 3, bark);
    layer.line(8, 12, 12, 5, bark);
    layer.line(12, 5, 14, 4, bark);
    layer.line(12, 5, 11, 1, bark);
    layer.line(8, 16, 13, 12, bark);
    layer.line(7, 8, 6, 3, bark);
    finish(image, layer, x, y);
}

// A crown without a trunk, low enough in its cell that the shadow at row 13.5 shows at its foot.
void bush(IndexedImage& image, int x, int y, Ramp leaves, uint32_t seed) {
    shadowUnder(image, x, y, 8.5, 13.5, 6.5, 2);
    IndexedImage layer(16, 16);
    crownCluster(layer, 8, 9, 6.5, 5.5, leaves, seed);
    finish(image, layer, x, y);
}

void berryBush(IndexedImage& image, int x, int y, uint32_t seed) {
    shadowUnder(image, x, y, 8.5, 13.5, 6.5, 2);
    IndexedImage layer(16, 16);
    crownCluster(layer, 8, 9, 6.5, 5.5, Ramp::Leaf, seed);
    // A different seed from the crown's, so the berries do not follow the random numbers that
    // placed the leaves.
    Random random(seed + 1);
    for (int i = 0; i < 6; ++i) {
        // These ranges keep both pixels of a berry inside the crown's ellipse, even at the corner
        // (4, 5), so no check is needed here.
        const int bx = random.range(4, 11);
        const int by = random.range(6, 12);
        layer.set(bx, by, shade(Ramp::Red, 4));
        layer.set(bx, by - 1, shade(Ramp::Red, 6));
    }
    finish(image, layer, x, y);
}

void rock(IndexedImage& image, int x, int y, Ramp ramp, uint32_t seed) {
    shadowUnder(image, x, y, 8.5, 13, 6.5, 2);
    IndexedImage layer(16, 16);
    // The first polygon is the whole silhouette. The light top and the dark right side are laid
    // over it as facets, so the outline depends mainly on this one.
    layer.fillPolygon({{2, 13}, {3, 7}, {6, 4}, {11, 3.5}, {14, 7}, {14.5, 13}}, shade(ramp, 3));
    layer.fillPolygon({{3, 8}, {6, 4.5}, {11, 4}, {9, 8}}, shade(ramp, 5));
    layer.fillPolygon({{9, 8}, {11, 4}, {14, 7}, {14, 12}}, shade(ramp, 2));
    Random random(seed);
    for (int i = 0; i < 5; ++i) {
        const int cx = random.range(4, 12);
        const int cy = random.range(6, 12);
        // Speckles go only where the rock is. The chance is drawn just for those hits, so a change
        // to the silhouette also changes the speckles that follow.
        if (layer.at(cx, cy) != 0) {
            layer.set(cx, cy, shade(ramp, random.chance(0.5) ? 1 : 6));
        }
    }
    finish(image, layer, x, y);
}

void pebbles(IndexedImage& image, int x, int y, uint32_t seed) {
    IndexedImage layer(16, 16);
    Random random(seed);
    for (int i = 0; i < 5; ++i) {
        // Pebbles are 2 x 2, light above dark. Starting at 12 at most, they end at 13 and leave a
        // rim for the outline.
        const int cx = random.range(3, 12);
        const int cy = random.range(3, 12);
        layer.fillRect(cx, cy, 2, 1, shade(Ramp::Stone, 5));
        layer.fillRect(cx, cy + 1, 2, 1, shade(Ramp::Stone, 3));
    }
    finish(image, layer, x, y);
}

void flowerPatch(IndexedImage& image, int x, int y, Ramp petals, uint32_t seed) {
    IndexedImage layer(16, 16);
    Random random(seed);
    for (int i = 0; i < 5; ++i) {
        const int cx = random.range(3, 12);
        const int cy = random.range(4, 12);
        // The stem goes first, and the lower petal then covers its top pixel. With cy at most 12
        // the stem ends in row 15, the last one of the cell.
        layer.vLine(cx, cy + 1, cy + 3, shade(Ramp::Leaf, 3));
        layer.set(cx - 1, cy, shade(petals, 5));
        layer.set(cx + 1, cy, shade(petals, 4));
        layer.set(cx, cy - 1, shade(petals, 6));
        layer.set(cx, cy + 1, shade(petals, 3));
        layer.set(cx, cy, shade(Ramp::Gold, 6));
    }
    finish(image, layer, x, y, false);
}

void grassTuft(IndexedImage& image, int x, int y, uint32_t seed) {
    IndexedImage layer(16, 16);
    Random random(seed);
    for (int i = 0; i < 9; ++i) {
        const int bx = random.range(3, 12);
        const int height = random.range(3, 7);
        const int lean = random.range(-1, 1);
        for (int t = 0; t < height; ++t) {
            // A blade grows up from row 13, and its upper part moves sideways by lean. With height
            // 5 and lean 1, steps 3 and 4 are shifted, and step 4 is the bright tip.
            layer.set(bx + (t > height / 2 ? lean : 0), 13 - t,
                      shade(Ramp::Grass, t == height - 1 ? 6 : 3 + (t > 1)));
        }
    }
    finish(image, layer, x, y);
}

void stump(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 13, 6, 2);
    IndexedImage layer(16, 16);
    shadedColumn(layer, 3, 7, 10, 6, Ramp::Wood, 3);
    // The cut top covers the upper end of the column, and the smaller, darker ellipses on it read
    // as growth rings.
    layer.fillEllipse(3, 4, 10, 6, shade(Ramp::Wood, 6));
    layer.fillEllipse(5, 5, 6, 4, shade(Ramp::Wood, 5));
    layer.fillEllipse(7, 6, 2, 2, shade(Ramp::Wood, 4));
    layer.set(2, 12, shade(Ramp::Wood, 2));
    layer.set(13, 12, shade(Ramp::Wood, 2));
    finish(image, layer, x, y);
}

void log(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 12.5, 7.5, 1.5);
    IndexedImage layer(16, 16);
    for (int row = 6; row < 12; ++row) {
        // Light, middle and dark rows from top to bottom make the flat bar look round. The pale
        // ellipse painted afterwards closes its right end as the cut face.
        const int level = row < 8 ? 5 : (row < 10 ? 4 : 2);
        layer.hLine(2, 12, row, shade(Ramp::Wood, level));
    }
    layer.fillEllipse(11, 6, 4, 6, shade(Ramp::Wood, 6));
    layer.set(12, 8, shade(Ramp::Wood, 4));
    layer.set(6, 9, shade(Ramp::Wood, 2));
    layer.set(8, 7, shade(Ramp::Wood, 3));
    finish(image, layer, x, y);
}

void mushrooms(IndexedImage& image, int x, int y, Ramp caps) {
    IndexedImage layer(16, 16);
    // Listed from the back to the front, so a nearer mushroom covers the one behind it. Within
    // each one the cap follows the stem and hides its top.
    const struct { int x, y, r; } shrooms[] = {{5, 9, 3}, {11, 11, 2}, {8, 13, 2}};
    for (const auto& m : shrooms) {
        layer.fillRect(m.x - 1, m.y, 2, m.r + 1, shade(Ramp::Sand, 6));
        shadedEllipse(layer, m.x, m.y, m.r + 0.5, m.r * 0.7 + 0.3, caps, 4);
        layer.set(m.x - 1, m.y - 1, white);
    }
    finish(image, layer, x, y);
}

void signpost(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 14.5, 4, 1.5);
    IndexedImage layer(16, 16);
    shadedColumn(layer, 7, 8, 2, 7, Ramp::Wood, 3);
    // The board goes over the upper end of the post, which starts in row 8, the board's last row.
    shadedBox(layer, 2, 2, 12, 7, 1, Ramp::Wood, 4);
    layer.hLine(4, 11, 4, shade(Ramp::Wood, 2));
    layer.hLine(4, 9, 6, shade(Ramp::Wood, 2));
    finish(image, layer, x, y);
}

// Each flag tells whether the fence goes on into that neighbouring cell. Rails then run to column
// 0 or 15, and the upright pieces to row 0 or 15, so adjoining cells meet without a gap. With no
// flag set, a lone post remains.
void fence(IndexedImage& image, int x, int y, bool left, bool right, bool up, bool down) {
    IndexedImage layer(16, 16);
    const uint8_t light = shade(Ramp::Wood, 5);
    const uint8_t plain = shade(Ramp::Wood, 4);
    const uint8_t dark = shade(Ramp::Wood, 2);
    // Rails first, then the post in the middle of the cell.
    for (int rail : {7, 11}) {
        if (left) {
            layer.hLine(0, 7, rail, light);
            layer.hLine(0, 7, rail + 1, dark);
        }
        if (right) {
            layer.hLine(8, 15, rail, light);
            layer.hLine(8, 15, rail + 1, dark);
        }
    }
    if (up) {
        layer.fillRect(7, 0, 2, 6, plain);
        layer.vLine(7, 0, 5, light);
    }
    if (down) {
        layer.fillRect(7, 8, 2, 8, plain);
        layer.vLine(7, 8, 15, light);
    }
    // The post covers the inner ends of the rails and of the upright pieces, so it has to be
    // painted after them.
    layer.fillRect(6, 4, 4, 10, plain);
    layer.vLine(6, 4, 13, light);
    layer.vLine(9, 4, 13, dark);
    layer.hLine(6, 9, 4, shade(Ramp::Wood, 6));
    finish(image, layer, x, y);
}

void stoneWallLow(IndexedImage& image, int x, int y, bool left, bool right) {
    IndexedImage layer(16, 16);
    // A side that joins a neighbour runs to the cell's edge, while a free end stops 2 pixels
    // short.
    const int x0 = left ? 0 : 2;
    const int x1 = right ? 15 : 13;
    for (int row = 6; row < 15; ++row) {
        for (int col = x0; col <= x1; ++col) {
            // Courses are three rows high with the third as mortar, and every other course is
            // shifted by half a stone. Row 7 has upright joints at columns 5 and 11, row 10 at 2,
            // 8 and 14.
            const int course = (row - 6) / 3;
            const int shift = (course % 2) * 3;
            const bool joint = (row - 6) % 3 == 2 || (col + shift) % 6 == 5;
            const int level = row == 6 ? 6 : (joint ? 2 : 4);
            layer.set(col, row, shade(Ramp::Stone, level));
        }
    }
    finish(image, layer, x, y);
}

void barrel(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 14, 6, 1.5);
    IndexedImage layer(16, 16);
    shadedColumn(layer, 3, 3, 10, 11, Ramp::Wood, 4);
    layer.hLine(3, 12, 5, shade(Ramp::Stone, 3));
    layer.hLine(3, 12, 11, shade(Ramp::Stone, 3));
    // The lid hides the flat upper end of the column, and the darker ellipse inside makes the rim
    // stand out.
    layer.fillEllipse(3, 1, 10, 4, shade(Ramp::Wood, 5));
    layer.fillEllipse(5, 2, 6, 2, shade(Ramp::Wood, 3));
    finish(image, layer, x, y);
}

void crate(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 9, 14, 6.5, 1.5);
    IndexedImage layer(16, 16);
    shadedBox(layer, 2, 3, 12, 11, 3, Ramp::Wood, 4);
    layer.line(3, 7, 12, 12, shade(Ramp::Wood, 2));
    layer.line(3, 12, 12, 7, shade(Ramp::Wood, 2));
    // The frame covers rows 6 to 13, the front below the 3 rows of the box's top, and encloses the
    // crossed braces.
    layer.frameRect(2, 6, 12, 8, shade(Ramp::Wood, 3));
    finish(image, layer, x, y);
}

void sack(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 14, 6, 1.5);
    IndexedImage layer(16, 16);
    shadedEllipse(layer, 8, 10, 5.5, 4.5, Ramp::Sand, 4);
    shadedEllipse(layer, 8, 5, 2.5, 2, Ramp::Sand, 4);
    // The cord lies across the join of neck and body and hides it.
    layer.hLine(6, 10, 6, shade(Ramp::Soil, 2));
    finish(image, layer, x, y);
}

// Also used by cupboard, which passes its own layer as the picture, so nothing here may assume a
// full-size target.
void pot(IndexedImage& image, int x, int y, Ramp ramp) {
    shadowUnder(image, x, y, 8.5, 14, 5.5, 1.5);
    IndexedImage layer(16, 16);
    shadedEllipse(layer, 8, 9.5, 5, 4.5, ramp, 4);
    layer.fillRect(5, 3, 6, 3, shade(ramp, 3));
    layer.hLine(4, 11, 3, shade(ramp, 5));
    layer.hLine(6, 9, 4, shade(ramp, 1));
    finish(image, layer, x, y);
}

void bucket(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 14, 5, 1.5);
    IndexedImage layer(16, 16);
    shadedColumn(layer, 4, 7, 8, 7, Ramp::Wood, 4);
    layer.hLine(4, 11, 9, shade(Ramp::Stone, 3));
    layer.fillEllipse(4, 5, 8, 3, shade(Ramp::Water, 4));
    // Two lines that meet at (8, 2) form the raised handle.
    layer.line(4, 6, 8, 2, shade(Ramp::Stone, 3));
    layer.line(8, 2, 11, 6, shade(Ramp::Stone, 3));
    finish(image, layer, x, y);
}

void well(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 17, 29, 13, 2.5);
    IndexedImage layer(32, 32);
    // Stone ring with dark water, a little roof on two posts.
    for (int row = 16; row < 29; ++row) {
        for (int col = 4; col < 28; ++col) {
            // Four-row courses with mortar in the last row, every second course shifted by 3, half
            // the stone length of 6.
            const bool joint = (row - 16) % 4 == 3 || (col + ((row - 16) / 4 % 2) * 3) % 6 == 5;
            layer.set(col, row, shade(Ramp::Stone, joint ? 2 : (col < 10 ? 5 : 4)));
        }
    }
    // The order builds the depth: the rim hides the top of the stones, the water lies within the
    // rim, and posts and roof stand in front. The rope hangs from the beam in row 10 and ends in
    // row 15, just inside the water.
    layer.fillEllipse(4, 12, 24, 9, shade(Ramp::Stone, 5));
    layer.fillEllipse(7, 14, 18, 5, shade(Ramp::Water, 1));
    layer.fillRect(5, 5, 2, 13, shade(Ramp::Wood, 4));
    layer.fillRect(25, 5, 2, 13, shade(Ramp::Wood, 3));
    layer.fillPolygon({{1, 7}, {6, 1}, {26, 1}, {31, 7}}, shade(Ramp::Brick, 4));
    layer.hLine(6, 25, 2, shade(Ramp::Brick, 6));
    layer.hLine(1, 30, 6, shade(Ramp::Brick, 2));
    layer.hLine(7, 24, 10, shade(Ramp::Wood, 3));
    layer.vLine(16, 10, 15, shade(Ramp::Stone, 4));
    finish(image, layer, x, y);
}

void lampPost(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 30, 4, 1.5);
    IndexedImage layer(16, 32);
    shadedColumn(layer, 7, 9, 3, 21, Ramp::Navy, 3);
    layer.fillRect(5, 29, 7, 2, shade(Ramp::Navy, 2));
    // The smaller and brighter rectangle inside the first makes the glass glow from its middle.
    // The cap and the lower bar close the lantern.
    layer.fillRect(5, 3, 7, 6, shade(Ramp::Gold, 6));
    layer.fillRect(6, 4, 5, 4, shade(Ramp::Gold, 7));
    layer.fillPolygon({{4, 3}, {8.5, 0}, {13, 3}}, shade(Ramp::Navy, 3));
    layer.hLine(5, 11, 9, shade(Ramp::Navy, 2));
    finish(image, layer, x, y);
}

// A flag that is true means the table goes on in that direction: the top then reaches the cell's
// edge and the leg on that side is left out. Any number of cells in a row thus gives one long
// table with legs at its free ends.
void table(IndexedImage& image, int x, int y, bool left, bool right) {
    IndexedImage layer(16, 16);
    const int x0 = left ? 0 : 1;
    const int x1 = right ? 15 : 14;
    layer.fillRect(x0, 4, x1 - x0 + 1, 7, shade(Ramp::Wood, 5));
    layer.hLine(x0, x1, 4, shade(Ramp::Wood, 6));
    layer.fillRect(x0, 10, x1 - x0 + 1, 2, shade(Ramp::Wood, 3));
    if (!left) {
        layer.fillRect(2, 12, 2, 3, shade(Ramp::Wood, 2));
    }
    if (!right) {
        layer.fillRect(12, 12, 2, 3, shade(Ramp::Wood, 2));
    }
    finish(image, layer, x, y);
}

void chair(IndexedImage& image, int x, int y, int facing) {
    IndexedImage layer(16, 16);
    const uint8_t seat = shade(Ramp::Wood, 5);
    const uint8_t back = shade(Ramp::Wood, 3);
    layer.fillRect(4, 8, 8, 4, seat);
    layer.fillRect(4, 12, 2, 3, back);
    layer.fillRect(10, 12, 2, 3, back);
    // The value decides where the backrest goes: 0 puts it over the front of the seat and the
    // legs, 1 at the left, 2 above the seat, and every other value at the right.
    switch (facing) {
    case 0:
        layer.fillRect(4, 10, 8, 5, back);
        layer.hLine(4, 11, 10, shade(Ramp::Wood, 4));
        break;
    case 1:
        layer.fillRect(3, 2, 2, 11, back);
        break;
    case 2:
        layer.fillRect(4, 2, 8, 6, back);
        layer.hLine(4, 11, 2, shade(Ramp::Wood, 5));
        break;
    default:
        layer.fillRect(11, 2, 2, 11, back);
        break;
    }
    finish(image, layer, x, y);
}

void stool(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    layer.fillEllipse(4, 6, 8, 4, shade(Ramp::Wood, 5));
    layer.fillRect(5, 9, 2, 5, shade(Ramp::Wood, 3));
    layer.fillRect(9, 9, 2, 5, shade(Ramp::Wood, 2));
    finish(image, layer, x, y);
}

void bed(IndexedImage& image, int x, int y, Ramp blanket) {
    IndexedImage layer(16, 32);
    shadedBox(layer, 1, 1, 14, 29, 2, Ramp::Wood, 3);
    layer.fillRect(3, 4, 10, 6, white);
    layer.hLine(3, 12, 9, shade(Ramp::Stone, 5));
    for (int row = 11; row < 28; ++row) {
        for (int col = 2; col < 14; ++col) {
            // The sum of column and row gives slanting darker threads every 6 pixels. Row 11 is
            // the bright edge where the blanket is turned down.
            const int level = row == 11 ? 6 : ((col + row) % 6 == 0 ? 3 : 4);
            layer.set(col, row, shade(blanket, level));
        }
    }
    // Repaints row 12 without threads, so it must follow the loop.
    layer.hLine(2, 13, 12, shade(blanket, 5));
    finish(image, layer, x, y);
}

void bookshelf(IndexedImage& image, int x, int y, uint32_t seed) {
    IndexedImage layer(16, 32);
    shadedBox(layer, 1, 1, 14, 30, 2, Ramp::Wood, 3);
    Random random(seed);
    constexpr Ramp spines[] = {Ramp::Red,  Ramp::Blue,   Ramp::Leaf,
                               Ramp::Gold, Ramp::Purple, Ramp::Brick};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Shelves repeat every 7 rows: five for the books, one for the board and one of the case.
        // The last board lands in row 30.
        const int top = 4 + shelf * 7;
        layer.fillRect(2, top, 12, 5, shade(Ramp::Wood, 1));
        // The books set the step themselves. Each is at least one pixel wide, so the loop always
        // moves on.
        for (int col = 2; col < 14;) {
            const int w = random.range(1, 2);
            const int h = random.range(3, 5);
            // The range has to match the six entries of the list above.
            const Ramp ramp = spines[random.range(0, 5)];
            // Books differ in height but share their lower edge: on the first shelf one of height
            // 3 fills rows 6 to 8, right above the board in row 9.
            layer.fillRect(col, top + 5 - h, w, h, shade(ramp, 4));
            layer.vLine(col, top + 5 - h, top + 4, shade(ramp, 5));
            col += w + (random.chance(0.15) ? 1 : 0);
        }
        layer.hLine(2, 13, top + 5, shade(Ramp::Wood, 5));
    }
    finish(image, layer, x, y);
}

void cupboard(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 32);
    shadedBox(layer, 1, 4, 14, 27, 3, Ramp::Wood, 4);
    layer.frameRect(3, 9, 5, 19, shade(Ramp::Wood, 2));
    layer.frameRect(8, 9, 5, 19, shade(Ramp::Wood, 2));
    layer.set(6, 18, shade(Ramp::Gold, 5));
    layer.set(9, 18, shade(Ramp::Gold, 5));
    // The pot is painted into this layer, so it is outlined and copied along with the cupboard.
    // Its drawing begins at its own row 3, so with -3 it starts in row 0; what lies above that
    // falls outside the layer.
    pot(layer, 3, -3, Ramp::Blue);
    finish(image, layer, x, y);
}

void pottedPlant(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    shadedColumn(layer, 5, 10, 6, 5, Ramp::Brick, 4);
    layer.hLine(4, 11, 10, shade(Ramp::Brick, 5));
    // The fixed seed makes each potted plant alike. The foliage comes last and hangs over the rim.
    crownCluster(layer, 8, 6, 5, 4.5, Ramp::Leaf, 3);
    finish(image, layer, x, y);
}

void window(IndexedImage& image, int x, int y, bool lit) {
    IndexedImage layer(16, 16);
    layer.fillRect(2, 2, 12, 12, shade(Ramp::Wood, 3));
    // Light behind the window changes both the colour family and the shades of the glass. The bars
    // are painted afterwards and split the one pane into four.
    const Ramp glass = lit ? Ramp::Gold : Ramp::Sky;
    layer.fillRect(3, 3, 10, 10, shade(glass, lit ? 6 : 4));
    layer.fillRect(3, 3, 4, 4, shade(glass, lit ? 7 : 6));
    layer.vLine(7, 3, 12, shade(Ramp::Wood, 3));
    layer.vLine(8, 3, 12, shade(Ramp::Wood, 4));
    layer.hLine(3, 12, 8, shade(Ramp::Wood, 4));
    layer.hLine(1, 14, 14, shade(Ramp::Wood, 5));
    finish(image, layer, x, y);
}

void door(IndexedImage& image, int x, int y, Ramp ramp) {
    IndexedImage layer(16, 32);
    layer.fillRect(1, 8, 14, 24, shade(Ramp::Stone, 3));
    for (int row = 10; row < 32; ++row) {
        for (int col = 3; col < 13; ++col) {
            // Boards are three columns wide and the last column of each is a dark groove. Only the
            // first board, left of column 6, has the lighter shade.
            layer.set(col, row, shade(ramp, (col - 3) % 3 == 2 ? 2 : (col < 6 ? 4 : 3)));
        }
    }
    // Rounds off the top and covers the grooves there, so the iron bands have to be drawn after
    // it.
    layer.fillEllipse(3, 7, 10, 7, shade(ramp, 3));
    layer.fillRect(10, 21, 2, 2, shade(Ramp::Gold, 6));
    layer.hLine(3, 12, 14, shade(Ramp::Stone, 2));
    layer.hLine(3, 12, 26, shade(Ramp::Stone, 2));
    finish(image, layer, x, y);
}

void chest(IndexedImage& image, int x, int y, Ramp trim, bool open) {
    shadowUnder(image, x, y, 8.5, 14, 7, 1.5);
    IndexedImage layer(16, 16);
    // Open or closed, the box ends in row 13: 7 + 7 and 4 + 10 both give 14. The chest therefore
    // keeps its place when one picture replaces the other.
    shadedBox(layer, 2, open ? 7 : 4, 12, open ? 7 : 10, open ? 1 : 4, Ramp::Wood, 4);
    if (open) {
        layer.fillRect(3, 2, 10, 5, shade(Ramp::Wood, 2));
        layer.fillRect(4, 6, 8, 2, shade(Ramp::Gold, 6));
    } else {
        layer.hLine(2, 13, 8, shade(trim, 5));
        layer.fillRect(7, 8, 2, 3, shade(trim, 6));
    }
    // The side bands start in row 4 in both states, so they also run along the raised lid.
    layer.vLine(2, 4, 13, shade(trim, 4));
    layer.vLine(13, 4, 13, shade(trim, 3));
    finish(image, layer, x, y);
}

void gravestone(IndexedImage& image, int x, int y, bool cross) {
    shadowUnder(image, x, y, 8.5, 14, 6, 1.5);
    IndexedImage layer(16, 16);
    if (cross) {
        layer.fillRect(7, 2, 3, 12, shade(Ramp::Stone, 4));
        layer.fillRect(4, 5, 9, 3, shade(Ramp::Stone, 4));
        layer.vLine(7, 2, 13, shade(Ramp::Stone, 6));
        layer.hLine(4, 12, 5, shade(Ramp::Stone, 6));
    } else {
        layer.fillRect(4, 5, 9, 9, shade(Ramp::Stone, 4));
        layer.fillEllipse(4, 2, 9, 6, shade(Ramp::Stone, 4));
        layer.vLine(4, 4, 13, shade(Ramp::Stone, 6));
        layer.hLine(6, 10, 7, shade(Ramp::Stone, 2));
        layer.hLine(6, 9, 9, shade(Ramp::Stone, 2));
    }
    // The strip of earth goes last and hides the foot of either shape, so the stone seems sunk in
    // the ground.
    layer.fillRect(3, 13, 11, 2, shade(Ramp::Soil, 3));
    finish(image, layer, x, y);
}

void statue(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 9, 30, 7, 1.5);
    IndexedImage layer(16, 32);
    shadedBox(layer, 2, 22, 12, 9, 2, Ramp::Stone, 3);
    // A cloaked figure holding a staff.
    shadedEllipse(layer, 8, 6, 3, 3.2, Ramp::Stone, 4);
    // The robe ends in row 21, directly on the pedestal that starts in row 22. The narrower,
    // lighter polygon over its left half is the lit side.
    layer.fillPolygon({{4, 21}, {5, 11}, {8, 9}, {11, 11}, {12, 21}}, shade(Ramp::Stone, 4));
    layer.fillPolygon({{5, 21}, {6, 12}, {8, 10}, {7, 21}}, shade(Ramp::Stone, 5));
    layer.vLine(12, 4, 21, shade(Ramp::Stone, 3));
    layer.fillCircle(12.5, 4, 1.5, shade(Ramp::Stone, 6));
    finish(image, layer, x, y);
}

void fountain(IndexedImage& image, int x, int y) {
    IndexedImage layer(32, 32);
    // Two ellipses of equal size, two rows apart: what still shows of the lower, darker one is the
    // outer wall of the basin.
    layer.fillEllipse(1, 12, 30, 18, shade(Ramp::Stone, 3));
    layer.fillEllipse(1, 10, 30, 18, shade(Ramp::Stone, 5));
    layer.fillEllipse(4, 12, 24, 13, shade(Ramp::Water, 4));
    layer.fillEllipse(7, 14, 14, 6, shade(Ramp::Water, 5));
    shadedColumn(layer, 14, 6, 4, 13, Ramp::Stone, 4);
    layer.fillEllipse(10, 5, 12, 4, shade(Ramp::Stone, 5));
    // Water spouting up and falling back.
    layer.vLine(16, 0, 4, shade(Ramp::Sky, 6));
    // Both falling jets start from the spout in column 16, and a white pixel just beyond each end
    // is the splash.
    layer.line(16, 1, 12, 5, shade(Ramp::Sky, 6));
    layer.line(16, 1, 20, 5, shade(Ramp::Sky, 6));
    layer.set(11, 6, white);
    layer.set(21, 6, white);
    finish(image, layer, x, y);
}

void clock(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 32);
    shadedBox(layer, 3, 2, 10, 29, 2, Ramp::Wood, 3);
    layer.fillCircle(8, 8, 3.5, shade(Ramp::Sand, 7));
    layer.vLine(8, 6, 8, black);
    layer.hLine(8, 10, 8, black);
    // The dark recess comes before the pendulum that hangs in it. The rod ends in row 21 and the
    // bob is centred in row 22.
    layer.fillRect(6, 15, 4, 11, shade(Ramp::Wood, 1));
    layer.vLine(8, 15, 21, shade(Ramp::Gold, 5));
    layer.fillCircle(8, 22, 1.5, shade(Ramp::Gold, 6));
    finish(image, layer, x, y);
}

void counter(IndexedImage& image, int x, int y, bool left, bool right) {
    IndexedImage layer(16, 16);
    const int x0 = left ? 0 : 1;
    const int x1 = right ? 15 : 14;
    layer.fillRect(x0, 2, x1 - x0 + 1, 5, shade(Ramp::Wood, 6));
    layer.fillRect(x0, 7, x1 - x0 + 1, 8, shade(Ramp::Wood, 3));
    layer.hLine(x0, x1, 7, shade(Ramp::Wood, 2));
    // The grooves start two columns in from the near end: at 3, 8 and 13 with a free left end, at
    // 2, 7 and 12 with a joined one.
    for (int col = x0 + 2; col < x1; col += 5) {
        layer.vLine(col, 8, 14, shade(Ramp::Wood, 4));
    }
    finish(image, layer, x, y);
}

void fireplace(IndexedImage& image, int x, int y) {
    IndexedImage layer(32, 32);
    for (int row = 2; row < 31; ++row) {
        for (int col = 1; col < 31; ++col) {
            // Courses are counted from the layer's row 0 while the wall starts in row 2, so the
            // topmost course has just two rows, and the mantel covers them.
            const int course = row / 4;
            const bool joint = row % 4 == 3 || (col + (course % 2) * 3) % 6 == 5;
            layer.set(col, row, shade(Ramp::Brick, joint ? 2 : (col < 8 ? 5 : 4)));
        }
    }
    layer.fillRect(0, 2, 32, 3, shade(Ramp::Stone, 5));
    // The rectangle and the ellipse above it together form an arched opening, which has to be
    // black before the fire is set into it.
    layer.fillRect(8, 14, 16, 17, black);
    layer.fillEllipse(8, 10, 16, 9, black);
    layer.fillPolygon({{10, 30}, {13, 19}, {16, 24}, {19, 17}, {22, 30}}, shade(Ramp::Orange, 5));
    layer.fillPolygon({{13, 30}, {15, 23}, {17, 26}, {19, 22}, {20, 30}}, shade(Ramp::Gold, 6));
    // The logs come last and cover the straight lower edge of the flames.
    layer.fillRect(10, 29, 12, 2, shade(Ramp::Wood, 2));
    finish(image, layer, x, y);
}

void torch(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    layer.fillRect(7, 7, 2, 7, shade(Ramp::Wood, 3));
    layer.fillRect(5, 12, 6, 2, shade(Ramp::Stone, 3));
    // The flame covers the upper end of the handle, and the smaller gold shape inside it is the
    // hot core.
    layer.fillPolygon({{5, 8}, {6, 4}, {8, 1}, {10, 4}, {11, 8}}, shade(Ramp::Orange, 5));
    layer.fillPolygon({{6.5, 8}, {7.5, 5}, {8.5, 3}, {9.5, 8}}, shade(Ramp::Gold, 7));
    finish(image, layer, x, y);
}

void pillar(IndexedImage& image, int x, int y, Ramp ramp) {
    shadowUnder(image, x, y, 9, 30, 7, 1.5);
    IndexedImage layer(16, 32);
    // The shaft ends in row 27, where the base begins, so no gap opens between them. Capital and
    // base are painted over its ends.
    shadedColumn(layer, 3, 4, 10, 24, ramp, 4);
    shadedBox(layer, 1, 1, 14, 4, 2, ramp, 4);
    shadedBox(layer, 1, 27, 14, 4, 2, ramp, 4);
    // Grooves at columns 5, 8 and 11 stop short of the capital and the base.
    for (int col = 5; col < 12; col += 3) {
        layer.vLine(col, 6, 26, shade(ramp, 2));
    }
    finish(image, layer, x, y);
}

void stalagmite(IndexedImage& image, int x, int y, uint32_t seed) {
    shadowUnder(image, x, y, 8.5, 14, 6, 1.5);
    IndexedImage layer(16, 16);
    Random random(seed);
    // The tip height, 1 to 3, is the single thing the seed changes. The light side starts one row
    // lower so that the tip itself keeps the darker shade.
    const int tip = random.range(1, 3);
    layer.fillPolygon({{3, 15}, {8, double(tip)}, {13, 15}}, shade(Ramp::Soil, 3));
    layer.fillPolygon({{4, 15}, {8, double(tip) + 1}, {7, 15}}, shade(Ramp::Soil, 5));
    layer.fillPolygon({{10, 15}, {12, 9}, {14, 15}}, shade(Ramp::Soil, 3));
    finish(image, layer, x, y);
}

void crystal(IndexedImage& image, int x, int y, Ramp ramp) {
    IndexedImage layer(16, 16);
    layer.fillPolygon({{6, 15}, {5, 6}, {8, 1}, {11, 6}, {10, 15}}, shade(ramp, 4));
    // The light polygon repeats the left edge and the tip of the one before and so forms its lit
    // half. The two side crystals are then painted over its foot.
    layer.fillPolygon({{6, 15}, {5, 6}, {8, 1}, {8, 15}}, shade(ramp, 6));
    layer.fillPolygon({{2, 15}, {2, 10}, {4, 8}, {6, 10}, {6, 15}}, shade(ramp, 3));
    layer.fillPolygon({{10, 15}, {11, 9}, {13, 7}, {14, 11}, {13, 15}}, shade(ramp, 5));
    layer.set(7, 4, white);
    finish(image, layer, x, y);
}

void skull(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    shadedEllipse(layer, 8, 8, 4.5, 4, Ramp::Sand, 6);
    layer.fillRect(6, 11, 5, 3, shade(Ramp::Sand, 5));
    layer.fillRect(6, 8, 2, 2, black);
    layer.fillRect(9, 8, 2, 2, black);
    layer.set(8, 10, shade(Ramp::Sand, 2));
    // Two dark lines split the jaw into teeth.
    layer.vLine(7, 12, 13, shade(Ramp::Sand, 3));
    layer.vLine(9, 12, 13, shade(Ramp::Sand, 3));
    finish(image, layer, x, y);
}

void bonePile(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    const uint8_t bone = shade(Ramp::Sand, 6);
    layer.line(3, 12, 11, 8, bone);
    layer.line(4, 8, 12, 13, bone);
    layer.line(6, 14, 13, 11, bone);
    // These are the end points of the three lines above, each given a knob. A bone that is moved
    // needs its pair here changed too.
    for (const auto& [bx, by] : {std::pair{3, 12}, {11, 8}, {4, 8}, {12, 13}, {6, 14}, {13, 11}}) {
        layer.fillCircle(bx + 0.5, by + 0.5, 1.2, bone);
    }
    finish(image, layer, x, y);
}

void cobweb(IndexedImage& image, int x, int y, bool right) {
    IndexedImage layer(16, 16);
    const uint8_t silk = shade(Ramp::Stone, 6);
    const int cx = right ? 15 : 0;
    for (int i = 0; i < 4; ++i) {
        // The threads fan out over a quarter turn from the top corner. For the right-hand corner
        // the angles start at 90 degrees, so the cosine is negative and the web spreads to the
        // left instead.
        const double angle = (right ? 1.5708 : 0.0) + i * 0.52;
        layer.line(cx, 0, cx + int(std::round(std::cos(angle) * 14)),
                   int(std::round(std::sin(angle) * 14)), silk);
    }
    // Three arcs at radii 4, 8 and 12. The angle step is the same for each, so the pixels lie
    // about half a pixel apart on the inner arc and about 1.6 apart on the outer one, which looks
    // thinner.
    for (int r = 4; r <= 12; r += 4) {
        for (int t = 0; t <= 12; ++t) {
            const double angle = (right ? 1.5708 : 0.0) + t * 0.13;
            layer.set(cx + int(std::round(std::cos(angle) * r)),
                      int(std::round(std::sin(angle) * r)), silk);
        }
    }
    finish(image, layer, x, y, false);
}

void chains(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    for (int link = 0; link < 4; ++link) {
        const int top = link * 4;
        // Links are seen in turn from the front, as a ring, and from the side, as a line. The
        // second chain hangs two rows lower and changes its shade instead.
        if (link % 2 == 0) {
            layer.frameRect(6, top, 3, 4, shade(Ramp::Stone, 5));
        } else {
            layer.vLine(7, top, top + 3, shade(Ramp::Stone, 4));
        }
        layer.frameRect(10, top + 2, 3, 4, shade(Ramp::Stone, link % 2 ? 5 : 3));
    }
    finish(image, layer, x, y);
}

void brazier(IndexedImage& image, int x, int y) {
    shadowUnder(image, x, y, 8.5, 14.5, 5, 1.5);
    IndexedImage layer(16, 16);
    layer.line(5, 15, 8, 10, shade(Ramp::Navy, 3));
    layer.line(11, 15, 8, 10, shade(Ramp::Navy, 3));
    // The bowl covers the point (8, 10) where the legs meet, and the flames then rise out of the
    // bowl.
    layer.fillEllipse(3, 7, 10, 5, shade(Ramp::Navy, 3));
    layer.fillPolygon({{4, 8}, {6, 3}, {8, 0}, {10, 4}, {12, 8}}, shade(Ramp::Orange, 5));
    layer.fillPolygon({{6, 8}, {7.5, 4}, {9, 2}, {10, 8}}, shade(Ramp::Gold, 7));
    finish(image, layer, x, y);
}

void ironBars(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    // A step of 4 divides the cell width of 16, so the bars keep their spacing across neighbouring
    // cells. The gaps are only two pixels wide, and an outline would fill them.
    for (int col = 1; col < 16; col += 4) {
        layer.vLine(col, 0, 15, shade(Ramp::Stone, 4));
        layer.vLine(col + 1, 0, 15, shade(Ramp::Stone, 2));
    }
    layer.hLine(0, 15, 3, shade(Ramp::Stone, 3));
    layer.hLine(0, 15, 12, shade(Ramp::Stone, 3));
    finish(image, layer, x, y, false);
}

void coffin(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 32);
    layer.fillPolygon({{5, 1}, {11, 1}, {14, 9}, {12, 30}, {4, 30}, {2, 9}}, shade(Ramp::Wood, 2));
    // A smaller copy of the shape, one shade lighter, leaves a dark rim around the lid.
    layer.fillPolygon({{6, 3}, {10, 3}, {12, 9}, {11, 28}, {5, 28}, {4, 9}}, shade(Ramp::Wood, 3));
    layer.fillRect(7, 7, 2, 12, shade(Ramp::Gold, 5));
    layer.fillRect(5, 10, 6, 2, shade(Ramp::Gold, 5));
    finish(image, layer, x, y);
}

void altar(IndexedImage& image, int x, int y) {
    IndexedImage layer(32, 16);
    shadedBox(layer, 1, 3, 30, 12, 4, Ramp::Stone, 4);
    // The cloth hangs over the front of the box, with a gold line as its upper hem.
    layer.fillRect(4, 8, 24, 6, shade(Ramp::Red, 3));
    layer.hLine(4, 27, 8, shade(Ramp::Gold, 5));
    layer.fillRect(14, 0, 4, 4, shade(Ramp::Gold, 6));
    finish(image, layer, x, y);
}

void lever(IndexedImage& image, int x, int y) {
    IndexedImage layer(16, 16);
    shadedBox(layer, 4, 10, 8, 4, 1, Ramp::Stone, 3);
    layer.line(8, 10, 11, 3, shade(Ramp::Stone, 5));
    // The knob sits on the upper end of the rod, so both have to move together.
    layer.fillCircle(11.5, 3, 1.5, shade(Ramp::Red, 4));
    finish(image, layer, x, y);
}

// Writes straight onto the picture, with no layer or outline, and darkens every second pixel in a
// strip 6 deep. Side 0 puts the strip along the top, any other value along the left. Both use the
// same check, so calling it twice for an inner corner adds no extra pixels where the strips cross.
void shadowOverlay(IndexedImage& image, int x, int y, int side) {
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            const int depth = side == 0 ? row : col;
            if (depth < 6 && ((col + row) & 1) == 0) {
                image.set(x + col, y + row, shade(Ramp::Navy, 0));
            }
        }
    }
}

} // namespace basekit::object
