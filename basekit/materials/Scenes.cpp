/*
 * Paints whole pictures as palette-index images: title and game-over screens, battle backdrops,
 * panoramas, screen frames and small pictures. Each public function makes its own image, paints it
 * from back to front with the scene, shape and text helpers, and returns it, so no picture depends
 * on another. Later layers simply overwrite earlier ones, and steps that lighten existing pixels,
 * such as the sun's halo and the forest's light rays, must run after the layers they lighten.
 * Seeds are fixed numbers in the code, and pixels left at index 0 are the transparent ones.
 */
#include "basekit/materials/Scenes.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/art/PixelFont.h"
#include "basekit/art/Shapes.h"
#include "basekit/materials/SceneArt.h"
#include "basekit/materials/TileObjects.h"
#include "basekit/materials/TileTextures.h"

#include <cmath>

namespace basekit {

using scene::Stop;

namespace {

// The canvas size of the full-screen pictures. The panoramas also pass W as the repeat period, so
// a skyline meets itself exactly at the picture's edge.
constexpr int W = 320;
constexpr int H = 240;

/** A field of grass seen at a low angle: darker and finer towards the horizon. */
void meadow(IndexedImage& image, int top, uint32_t seed) {
    // Depth runs from 0 at the horizon to just under 1 at the bottom row: with top = 128, row 239
    // gives 111 / 112. It drives the noise size, the shade and later the blade height together.
    for (int y = top; y < H; ++y) {
        const double depth = double(y - top) / (H - top);
        for (int x = 0; x < W; ++x) {
            // Multiplying y by 3 squeezes the noise vertically, so patches come out as wide, flat
            // streaks, as on ground seen from a low angle.
            const double n = valueNoise(x, y * 3.0, 10 + depth * 20, seed);
            // With noise between 0 and 1 the last term moves the shade by at most 0.7 either way,
            // so the horizon spans about 1.9 to 3.3 and the bottom about 4.1 to 5.5.
            const double level = 2.6 + depth * 2.2 + (n - 0.5) * 1.4;
            image.set(x, y, shade(Ramp::Grass, dithered(level, x, y)));
        }
    }
    Random random(seed);
    // Single blades over the noise. They start at least 8 rows below the horizon and are at most 4
    // pixels tall, so none sticks up into the sky. This needs top + 8 to stay within the picture.
    for (int i = 0; i < 260; ++i) {
        const int x = random.range(0, W - 1);
        const int y = random.range(top + 8, H - 1);
        const double depth = double(y - top) / (H - top);
        const int h = 1 + int(depth * 4);
        // The comparison adds 1 in the nearer half, giving shade 6 there and 5 farther away.
        image.vLine(x, y - h, y, shade(Ramp::Grass, 5 + (depth > 0.5)));
    }
}

// Paints a two-tone disc and a halo around it. The halo raises the shade of pixels already there,
// so the sky has to be painted first, and anything meant to stand before the sun afterwards. The
// box of 2 r on each side holds the whole halo, which ends at 1.8 r.
void sun(IndexedImage& image, double cx, double cy, double r) {
    for (int y = int(cy - r * 2); y <= int(cy + r * 2); ++y) {
        for (int x = int(cx - r * 2); x <= int(cx + r * 2); ++x) {
            // Distance from the centre in radii, measured at the pixel's middle. Between 1.0 and
            // 1.8 the dither threshold climbs from 0 to 1, so at 1.4 it is 0.5 and about half the
            // pixels are lightened.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d <= 1.0) {
                image.set(x, y, shade(Ramp::Gold, d < 0.7 ? 7 : 6));
            } else if (d < 1.8 && bayer4(x, y) > (d - 1.0) / 0.8) {
                // A halo dithered out into the sky.
                image.set(x, y, shifted(image.at(x, y), 1));
            }
        }
    }
}

} // namespace

// The order sets the depth: sky, stars, sun, two ridges, castle, trees, ground and then the
// lettering. The last two sky stops are equal, so the sky stays one flat orange from about row 163
// down.
IndexedImage paintTitle() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, H,
                    {{0.0, Ramp::Navy, 2},
                     {0.35, Ramp::Purple, 3},
                     {0.55, Ramp::Pink, 4.5},
                     {0.68, Ramp::Orange, 5.5},
                     {1.0, Ramp::Orange, 5.5}});
    scene::stars(image, 60, 70, 3);
    sun(image, 230, 150, 16);
    scene::ridge(image, 168, 70, 1.4, Ramp::Plum, 3, 11);
    scene::ridge(image, 186, 40, 1.0, Ramp::Purple, 2, 12);
    scene::castle(image, 90, 190, 2, Ramp::Navy, true);
    scene::forestEdge(image, 206, 14, Ramp::Navy, 2, 13);
    // The ground covers everything the earlier layers left from row 206 down. It darkens towards
    // the viewer, from level 1.4 to about 0.6 at the last row.
    for (int y = 206; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            image.set(x, y, shade(Ramp::Navy, dithered(1.4 - (y - 206) / 40.0, x, y)));
        }
    }
    // The name, large, with a subtitle under it.
    const int scale = 4;
    const std::string_view name = "Questloom";
    // Measured at the same scale as the drawing, since otherwise the centring would be off.
    const int width = PixelFont::textWidth(name, scale);
    PixelFont::drawTitle(image, (W - width) / 2, 28, name, shade(Ramp::Gold, 7), 4,
                         shade(Ramp::Navy, 0), shade(Ramp::Plum, 1), scale);
    const std::string_view tagline = "A Tale Woven by You";
    // The dark copy, one pixel right and down, is the shadow and must come before the light one,
    // or it would cover the letters.
    PixelFont::draw(image, (W - PixelFont::textWidth(tagline)) / 2 + 1, 75, tagline,
                    shade(Ramp::Navy, 1));
    PixelFont::draw(image, (W - PixelFont::textWidth(tagline)) / 2, 74, tagline,
                    shade(Ramp::Ice, 6));
    return image;
}

// Night sky, low hills and ground come first, then the moon and the sword, and the lettering on
// top.
IndexedImage paintGameOver() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, H,
                    {{0.0, Ramp::Navy, 0}, {0.6, Ramp::Navy, 2}, {1.0, Ramp::Plum, 2}});
    scene::stars(image, 140, 40, 21);
    scene::ridge(image, 190, 30, 0.3, Ramp::Navy, 1, 22);
    for (int y = 190; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            image.set(x, y, shade(Ramp::Navy, dithered(1.0 + (y - 190) / 80.0, x, y)));
        }
    }
    // A sword left standing in the ground under a pale moon.
    image.fillCircle(262, 122, 16, shade(Ramp::Ice, 5));
    // A smaller disc in a night-sky shade, moved up and left, bites into the moon and leaves a
    // crescent at the lower right.
    image.fillCircle(256, 118, 14, shade(Ramp::Navy, 1));
    // The sword gets a layer of its own so that the outline follows its shape alone and not the
    // scenery behind it.
    IndexedImage sword(40, 90);
    sword.fillRect(18, 22, 4, 62, shade(Ramp::Stone, 5));
    sword.vLine(18, 22, 83, shade(Ramp::Stone, 6));
    sword.vLine(21, 22, 83, shade(Ramp::Stone, 3));
    sword.fillRect(8, 18, 24, 4, shade(Ramp::Gold, 4));
    sword.fillRect(18, 4, 4, 14, shade(Ramp::Brick, 3));
    sword.fillCircle(20, 4, 3.5, shade(Ramp::Gold, 5));
    sword.outline(0, 0, 40, 90, black);
    image.blit(sword, 140, 122);
    // The blade ends at layer row 83, which is picture row 205. This strip of soil covers rows 204
    // to 206 and so hides the tip, which makes the sword look stuck in the ground.
    image.fillRect(130, 204, 60, 3, shade(Ramp::Soil, 2));
    const std::string_view text = "GAME OVER";
    const int scale = 4;
    PixelFont::drawTitle(image, (W - PixelFont::textWidth(text, scale)) / 2, 52, text,
                         shade(Ramp::Red, 6), 4, black, shade(Ramp::Plum, 0), scale);
    return image;
}

// The sky box is 130 rows high while the meadow starts at row 128, so the two overlap and no
// unpainted row can show between them. The meadow comes last and cuts off the feet of both ridges.
IndexedImage paintGrasslandBackdrop() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, 130,
                    {{0.0, Ramp::Sky, 3}, {0.7, Ramp::Sky, 5.5}, {1.0, Ramp::Ice, 6}});
    scene::clouds(image, 20, 80, 6, 31);
    scene::ridge(image, 120, 45, 1.2, Ramp::Sky, 3, 32);
    scene::ridge(image, 128, 18, 0.6, Ramp::Leaf, 3, 33);
    meadow(image, 128, 34);
    return image;
}

IndexedImage paintForestBackdrop() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, 110, {{0.0, Ramp::Teal, 4}, {1.0, Ramp::Mint, 6}});
    scene::forestEdge(image, 80, 30, Ramp::Teal, 2, 41);
    scene::forestEdge(image, 110, 34, Ramp::Leaf, 2, 42);
    meadow(image, 140, 43);
    // Trunks of the near trees at the sides.
    for (int x : {14, 60, 262, 300}) {
        // The trunk covers rows 70 to 159 and so stands 20 rows deep in the meadow, which starts
        // at 140. The crown is centred on the trunk's middle, x + 7, and comes second to hide its
        // top end.
        shadedColumn(image, x, 70, 14, 90, Ramp::Wood, 2);
        shadedEllipse(image, x + 7, 60, 36, 30, Ramp::Leaf, 2, 1.5);
    }
    // Light falling through the leaves.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The fraction repeats every 90 pixels along a row and slants with y. Values under
            // 0.08 give rays about 7 pixels wide: in row 0, x = 90 to 97 is inside and 98 is
            // outside. Since the rays lighten what is there, this pass has to be last.
            const double band = std::fmod((x + y * 0.6) / 90.0 + 10, 1.0);
            if (band < 0.08 && bayer4(x, y) < 0.3) {
                image.set(x, y, shifted(image.at(x, y), 1));
            }
        }
    }
    return image;
}

IndexedImage paintCaveBackdrop() {
    IndexedImage image(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double n = fractalNoise(x, y, 40, 3, 51);
            // Darker at the top and the sides, a faint glow in the middle.
            const double dx = (x - W / 2.0) / (W / 2.0);
            // A parabola that is 1 in the middle column and 0 at the left edge, so the centre is
            // up to 1.2 shades lighter than the sides.
            const double glow = 1.0 - dx * dx;
            const double level = 0.6 + n * 2.0 + glow * 1.2 + (y > 150 ? (y - 150) / 50.0 : 0);
            image.set(x, y, shade(Ramp::Soil, dithered(level, x, y)));
        }
    }
    // Stalactites above, rocks and a floor below.
    Random random(52);
    for (int i = 0; i < 22; ++i) {
        const double x = random.unit() * W;
        const double len = 16 + random.unit() * 40;
        const double w = 4 + random.unit() * 6;
        image.fillPolygon({{x - w, 0}, {x, len}, {x + w, 0}}, shade(Ramp::Soil, 1));
        // The highlight is a narrower and shorter spike within the left half of the first one, so
        // the light seems to come from the left.
        image.fillPolygon({{x - w * 0.6, 0}, {x - 1, len * 0.8}, {x, 0}}, shade(Ramp::Soil, 3));
    }
    // The floor replaces the wall from row 170 down. Its noise is squeezed by 4 in y to look flat,
    // and it grows lighter towards the viewer.
    for (int y = 170; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double n = valueNoise(x, y * 4.0, 16, 53);
            image.set(x, y, shade(Ramp::Soil, dithered(2.4 + n + (y - 170) / 40.0, x, y)));
        }
    }
    for (int i = 0; i < 7; ++i) {
        const double x = random.unit() * W;
        const double y = 175 + random.unit() * 50;
        shadedEllipse(image, x, y, 10 + random.unit() * 10, 6 + random.unit() * 4, Ramp::Soil, 3);
    }
    for (int i = 0; i < 5; ++i) {
        IndexedImage gem(16, 16);
        object::crystal(gem, 0, 0, Ramp::Teal);
        // The 16-pixel crystal is doubled to 32, outline included. Its left edge stays below 280
        // and its top below 180, so it fits whole on the canvas.
        image.blit(gem.scaled(2), int(random.unit() * 280), 150 + int(random.unit() * 30));
    }
    return image;
}

IndexedImage paintCastleBackdrop() {
    IndexedImage image(W, H);
    // Back wall of stone blocks with tall windows, a floor of tiles and a red carpet.
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < W; ++x) {
            const uint8_t brick =
                texture::bricks(x, y, 61, shade(Ramp::Stone, 3), shade(Ramp::Stone, 1));
            image.set(x, y, y < 40 ? shifted(brick, -1) : brick);
        }
    }
    // Each window fills columns wx + 10 to wx + 49, which falls in the gaps between the pillars
    // below: 50 to 89 lies between 43 and 92. The arch is an ellipse over the top of a rectangle,
    // first in the frame colour and then 4 pixels smaller as glass.
    for (int wx : {40, 130, 220}) {
        image.fillRect(wx + 10, 30, 40, 80, shade(Ramp::Navy, 2));
        image.fillEllipse(wx + 10, 10, 40, 40, shade(Ramp::Navy, 2));
        image.fillRect(wx + 14, 34, 32, 76, shade(Ramp::Sky, 4));
        image.fillEllipse(wx + 14, 14, 32, 36, shade(Ramp::Sky, 4));
        image.vLine(wx + 29, 14, 109, shade(Ramp::Navy, 2));
        image.vLine(wx + 30, 14, 109, shade(Ramp::Navy, 2));
        image.hLine(wx + 14, wx + 45, 60, shade(Ramp::Navy, 2));
        image.fillRect(wx + 16, 36, 12, 22, shade(Ramp::Sky, 6));
    }
    // Pillars 44 wide at steps of 92, so the last one ends exactly at column 319.
    for (int px : {0, 92, 184, 276}) {
        shadedColumn(image, px + 4, 0, 36, 150, Ramp::Stone, 4);
        image.fillRect(px, 140, 44, 10, shade(Ramp::Stone, 5));
        image.fillRect(px, 0, 44, 8, shade(Ramp::Stone, 5));
    }
    for (int y = 150; y < H; ++y) {
        const double depth = double(y - 150) / (H - 150);
        for (int x = 0; x < W; ++x) {
            // Floor tiles that widen towards the viewer.
            const double fx = (x - W / 2.0) / (0.6 + depth);
            const bool dark = (int(std::floor(fx / 24)) + int(std::floor(depth * 6))) % 2 == 0;
            image.set(x, y, shade(Ramp::Sand, dark ? 3 : 5));
        }
        // The carpet spreads from 30 pixels on each side of the centre to 99. It is laid over the
        // finished tile row, and its gold edges over its own ends.
        const int half = int(30 + depth * 70);
        image.hLine(W / 2 - half, W / 2 + half, y, shade(Ramp::Red, 3));
        image.set(W / 2 - half, y, shade(Ramp::Gold, 5));
        image.set(W / 2 + half, y, shade(Ramp::Gold, 5));
    }
    return image;
}

IndexedImage paintSkyPanorama() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, H,
                    {{0.0, Ramp::Sky, 3}, {0.8, Ramp::Sky, 5.5}, {1.0, Ramp::Ice, 6}});
    // The gradient changes by height only, so the clouds are what needs the period W to join at
    // the sides.
    scene::clouds(image, 20, 200, 11, 71, W);
    return image;
}

IndexedImage paintSunsetPanorama() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, H,
                    {{0.0, Ramp::Purple, 3},
                     {0.45, Ramp::Pink, 4.5},
                     {0.75, Ramp::Orange, 5.5},
                     {1.0, Ramp::Gold, 6}});
    // The period W makes the skyline at the right edge run on into the left one.
    scene::ridge(image, 210, 60, 1.3, Ramp::Plum, 2, 81, W);
    return image;
}

IndexedImage paintNightPanorama() {
    IndexedImage image(W, H);
    scene::gradient(image, 0, 0, W, H, {{0.0, Ramp::Navy, 0}, {1.0, Ramp::Navy, 3}});
    scene::stars(image, H, 160, 91);
    // The moon comes after the stars so that none shines through it, and it lies well away from
    // both sides, so no part of it is cut at the seam.
    image.fillCircle(240, 56, 14, shade(Ramp::Ice, 6));
    image.fillCircle(236, 52, 4, shade(Ramp::Ice, 4));
    image.fillCircle(246, 62, 3, shade(Ramp::Ice, 5));
    return image;
}

IndexedImage paintWoodFrame() {
    IndexedImage image(W, H);
    constexpr int border = 10;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Distance to the nearest edge, 0 on the outermost pixels. From 10 inwards nothing is
            // painted, which leaves the middle transparent.
            const int d = std::min(std::min(x, y), std::min(W - 1 - x, H - 1 - y));
            if (d >= border) {
                continue;
            }
            // Compares the distances to the nearest horizontal and vertical edge, so the plank
            // direction changes along the diagonals and the corners look mitred.
            const bool horizontal = std::min(y, H - 1 - y) < std::min(x, W - 1 - x);
            uint8_t colour = texture::planks(x, y, 101, !horizontal);
            if (d == 0 || d == border - 1) {
                colour = shade(Ramp::Wood, 1);
            } else if (d == 1) {
                colour = shade(Ramp::Wood, 5);
            }
            image.set(x, y, colour);
        }
    }
    // W - 6 and H - 6 mirror 5. The small bright disc sits one pixel up and left of the stud's
    // centre as its glint.
    for (const auto& [cx, cy] : {std::pair{5, 5}, {W - 6, 5}, {5, H - 6}, {W - 6, H - 6}}) {
        image.fillCircle(cx + 0.5, cy + 0.5, 3.5, shade(Ramp::Gold, 4));
        image.fillCircle(cx - 0.5, cy - 0.5, 1.5, shade(Ramp::Gold, 7));
    }
    return image;
}

IndexedImage paintVignetteFrame() {
    IndexedImage image(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double dx = (x + 0.5 - W / 2.0) / (W / 2.0);
            const double dy = (y + 0.5 - H / 2.0) / (H / 2.0);
            // Reaches about 0.89 at the middle of a side and 1.26 in a corner. The dark share
            // passes 1 from about 1.13 on, so corners are solid while the sides stay dithered.
            const double d = std::sqrt(dx * dx * 0.8 + dy * dy * 0.8);
            // Ever denser dark pixels towards the edge; the middle stays clear.
            if (d > 0.75 && (d - 0.75) * 2.6 > bayer4(x, y)) {
                image.set(x, y, shade(Ramp::Navy, 0));
            }
        }
    }
    return image;
}

IndexedImage paintSunPicture() {
    IndexedImage image(64, 64);
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * 3.14159265 / 6;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Each ray is a triangle with its base at radius 20, 4 pixels to each side of the axis,
        // and its tip at 31. Twelve steps of 30 degrees close the circle, and odd rays are one
        // shade darker.
        image.fillPolygon({{32 + c * 20 - s * 4, 32 + s * 20 + c * 4},
                           {32 + c * 31, 32 + s * 31},
                           {32 + c * 20 + s * 4, 32 + s * 20 - c * 4}},
                          shade(Ramp::Orange, ray % 2 ? 5 : 6));
    }
    shadedEllipse(image, 32, 32, 19, 19, Ramp::Gold, 6, 1.4);
    image.fillRect(25, 29, 3, 3, shade(Ramp::Brick, 3));
    image.fillRect(36, 29, 3, 3, shade(Ramp::Brick, 3));
    image.hLine(27, 37, 38, shade(Ramp::Brick, 3));
    // The two pixels one row above the ends of the line turn it up into a smile.
    image.set(26, 37, shade(Ramp::Brick, 3));
    image.set(38, 37, shade(Ramp::Brick, 3));
    image.outline(0, 0, 64, 64, shade(Ramp::Brick, 1));
    return image;
}

IndexedImage paintCloudPicture() {
    IndexedImage image(96, 48);
    // Centre x, centre y and radius of each puff. The puffs stay a few pixels inside the 96 x 48
    // picture even when stretched by 1.1, which leaves room for the outline.
    constexpr double puffs[5][3] = {
        {22, 30, 14}, {42, 22, 18}, {62, 26, 15}, {76, 32, 11}, {34, 34, 12}};
    for (const auto& puff : puffs) {
        shadedEllipse(image, puff[0], puff[1], puff[2] * 1.1, puff[2], Ramp::Ice, 5, 1.2);
    }
    image.fillRect(14, 36, 70, 6, shade(Ramp::Ice, 4));
    image.outline(0, 0, 96, 48, shade(Ramp::Sky, 3));
    return image;
}

IndexedImage paintLetterPicture() {
    IndexedImage image(160, 120);
    for (int y = 4; y < 116; ++y) {
        for (int x = 4; x < 156; ++x) {
            const double n = valueNoise(x, y, 12, 111);
            image.set(x, y, shade(Ramp::Sand, dithered(5.2 + n * 1.2, x, y)));
        }
    }
    // Lines of handwriting: wavy strokes of varied length.
    Random random(112);
    for (int line = 0; line < 8; ++line) {
        const int y = 18 + line * 11;
        int x = 16;
        // The last line stops at 90, like the end of a paragraph, and so leaves the space where
        // the seal goes.
        const int end = line == 7 ? 90 : 140;
        while (x < end) {
            const int word = random.range(6, 18);
            // A word that would pass the line's end is cut off there. The wave depends on x + i
            // and not on i alone: at column 16, sin(14.4) * 1.5 is about 1.45, so the pixel drops
            // by one row.
            for (int i = 0; i < word && x + i < end; ++i) {
                const int dy = int(std::lround(std::sin((x + i) * 0.9) * 1.5));
                image.set(x + i, y + dy, shade(Ramp::Navy, 2));
            }
            x += word + 4;
        }
    }
    image.fillCircle(128, 100, 8, shade(Ramp::Red, 3));
    image.fillCircle(127, 99, 5, shade(Ramp::Red, 4));
    image.outline(0, 0, 160, 120, shade(Ramp::Wood, 1));
    return image;
}

} // namespace basekit
