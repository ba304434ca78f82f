/*
 * Paints the building blocks of a landscape into an image the caller owns: sky, hills, clouds,
 * stars, trees and a castle. The functions do not call one another; the caller layers them, and
 * since ridge and forestEdge fill down to the bottom of the image, distant layers have to come
 * first. Scattered shapes draw from a generator seeded by the caller, so adding or reordering
 * draws changes the picture for a given seed. Where a period is accepted, a value above 0 makes
 * the shapes repeat at that width and 0 turns this off.
 */
#include "basekit/materials/SceneArt.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace basekit::scene {

// The stops must not be empty and must be ordered by position, where 0 is the first row and 1 the
// last. A single stop gives a flat colour.
void gradient(IndexedImage& image, int x, int y, int w, int h, const std::vector<Stop>& stops) {
    for (int row = 0; row < h; ++row) {
        const double t = h > 1 ? double(row) / (h - 1) : 0;
        size_t i = 0;
        // Finds the pair of stops around t and halts at the last pair. With stops at 0, 0.5 and 1,
        // a t of 0.6 moves on to the second pair while 0.5 stays in the first.
        while (i + 2 < stops.size() && t > stops[i + 1].at) {
            ++i;
        }
        const Stop& a = stops[i];
        const Stop& b = stops[std::min(i + 1, stops.size() - 1)];
        const double span = b.at - a.at;
        // Two stops at the same position would divide by zero, so the upper one is used there.
        // Clamping keeps rows outside the stops at the nearest stop's colour.
        const double u = span > 0 ? std::clamp((t - a.at) / span, 0.0, 1.0) : 0.0;
        for (int col = 0; col < w; ++col) {
            uint8_t colour;
            if (a.ramp == b.ramp) {
                colour =
                    shade(a.ramp, dithered(a.level + (b.level - a.level) * u, x + col, y + row));
            } else {
                // Two ramps have no levels in between, so the pixels are mixed instead: the larger
                // u is, the more of them take the lower stop's colour. The pattern uses image
                // coordinates, so neighbouring areas line up.
                colour = u > bayer4(x + col, y + row) ? shade(b.ramp, int(std::lround(b.level)))
                                                      : shade(a.ramp, int(std::lround(a.level)));
            }
            image.set(x + col, y + row, colour);
        }
    }
}

void ridge(IndexedImage& image, int base, int height, double roughness, Ramp ramp, int level,
           uint32_t seed, int period) {
    // A whole number of noise cells must fit into the period or the skyline would jump at the
    // seam. A period of 100 gives 2 cells of 50 pixels instead of 40.
    const int cells = period > 0 ? std::max(1, int(period / 40)) : 0;
    const auto skyline = [&](int x) {
        const double cell = period > 0 ? double(period) / cells : 40.0;
        // Broad hills weigh 0.7 and detail at a quarter of their size 0.3; roughness scales only
        // the detail.
        const double n = valueNoise(x, 0, cell, seed, cells, 0) * 0.7 +
                         valueNoise(x, 0, cell / 4, seed + 1, cells * 4, 0) * 0.3 * roughness;
        return base - n * height;
    };
    for (int x = 0; x < image.width(); ++x) {
        const double top = skyline(x);
        const double slope = skyline(x + 1) - top;
        for (int y = int(std::ceil(top)); y < image.height(); ++y) {
            const double depth = y - top;
            // Rows count downwards, so a positive slope is ground falling to the right, and that
            // side is lit. The light then fades by up to one level over the first 60 rows.
            double lit = level + (slope > 0.15 ? 1.0 : (slope < -0.15 ? -0.6 : 0.2));
            lit -= std::min(depth / 60.0, 1.0);
            image.set(x, y, shade(ramp, dithered(lit, x, y)));
        }
    }
}

void clouds(IndexedImage& image, int top, int bottom, int count, uint32_t seed, int period) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double cx = random.unit() * image.width();
        const double cy = top + random.unit() * (bottom - top);
        const double w = 18 + random.unit() * 30;
        for (int puff = 0; puff < 5; ++puff) {
            const double px = cx + (puff - 2) * w * 0.28 + random.unit() * 4;
            // The sine lifts the middle puff most and leaves the outer two almost level, giving a
            // domed cloud.
            const double py = cy - std::sin(puff * 0.78) * w * 0.12;
            const double r = w * (0.22 + random.unit() * 0.12);
            // Copies one period to the left and right carry a puff over the seam. Without a period
            // they would all land on the same spot, so only the middle one is drawn.
            for (int copy = -1; copy <= 1; ++copy) {
                if (period == 0 && copy != 0) {
                    continue;
                }
                const double ox = px + copy * period;
                for (int y = int(py - r); y <= int(py + r); ++y) {
                    for (int x = int(ox - r * 1.3); x <= int(ox + r * 1.3); ++x) {
                        const double nx = (x + 0.5 - ox) / (r * 1.3);
                        const double ny = (y + 0.5 - py) / r;
                        // Besides the corners outside the ellipse, this cuts off the part well
                        // below the cloud's centre line to give a flat base.
                        if (nx * nx + ny * ny > 1.0 || y > cy + r * 0.4) {
                            continue;
                        }
                        const double light = 6.4 - (ny + 1) * 1.1;
                        image.set(x, y, shade(Ramp::Ice, dithered(light, x, y)));
                    }
                }
            }
        }
    }
}

void stars(IndexedImage& image, int bottom, int count, uint32_t seed) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = random.range(0, image.width() - 1);
        const int y = random.range(0, bottom);
        const double kind = random.unit();
        if (kind < 0.06) {
            image.set(x, y, white);
            image.set(x - 1, y, shade(Ramp::Ice, 5));
            image.set(x + 1, y, shade(Ramp::Ice, 5));
            image.set(x, y - 1, shade(Ramp::Ice, 5));
            image.set(x, y + 1, shade(Ramp::Ice, 5));
        } else {
            image.set(x, y, kind < 0.5 ? shade(Ramp::Ice, 6) : shade(Ramp::Navy, 6));
        }
    }
}

void forestEdge(IndexedImage& image, int base, int height, Ramp ramp, int level, uint32_t seed,
                int period) {
    Random random(seed);
    const int width = period > 0 ? period : image.width();
    // Starts and ends 12 pixels outside the width so that crowns also overlap the edges. Trunks
    // are not drawn, and the gaps vary from 7 to 12 pixels.
    for (int x = -12; x < width + 12; x += 7 + random.range(0, 5)) {
        // A crown's top lies 1.8 r above the base, so trees can rise higher than the height given:
        // with height 40 and r 40 it is 72 pixels up.
        const double r = height * (0.5 + random.unit() * 0.5);
        const double cy = base - r * 0.8;
        for (int copy = -1; copy <= 1; ++copy) {
            if (period == 0 && copy != 0) {
                continue;
            }
            shadedEllipse(image, x + copy * period, cy, r * 0.8, r, ramp, level, 1.6);
        }
    }
    // Covers the crown bottoms, which dip 0.2 r below the base, with darker undergrowth.
    for (int y = base; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.set(x, y, shade(ramp, dithered(level - 1.2, x, y)));
        }
    }
}

void castle(IndexedImage& image, int cx, int base, int scale, Ramp ramp, bool lit) {
    // Castle coordinates are in blocks of scale pixels, with x counted from the centre and y
    // upwards from the base. With cx 100, base 200 and scale 2, the wall's box at -16 with width
    // 32 and height 10 covers x 68 to 131 and y 180 to 199.
    const auto box = [&](int x, int y, int w, int h, int level) {
        image.fillRect(cx + x * scale, base - (y + h) * scale, w * scale, h * scale,
                       shade(ramp, level));
    };
    const auto battlements = [&](int x, int y, int w, int level) {
        for (int i = 0; i < w; i += 2) {
            box(x + i, y, 1, 1, level);
        }
    };
    // The keep, two towers and a wall with a gate.
    box(-16, 0, 32, 10, 3);
    battlements(-16, 10, 32, 3);
    box(-7, 0, 14, 20, 4);
    battlements(-7, 20, 14, 4);
    for (int side : {-1, 1}) {
        const int tx = side < 0 ? -20 : 14;
        box(tx, 0, 6, 24, side < 0 ? 4 : 2);
        // The roof overhangs the tower by one block on either side and rises 7 blocks to its tip.
        image.fillPolygon({{double(cx + (tx - 1) * scale), double(base - 24 * scale)},
                           {double(cx + (tx + 3) * scale), double(base - 31 * scale)},
                           {double(cx + (tx + 7) * scale), double(base - 24 * scale)}},
                          shade(Ramp::Red, side < 0 ? 4 : 3));
    }
    box(-2, 0, 4, 6, 1);
    if (lit) {
        for (const auto& [wx, wy] : {std::pair{-5, 12}, {3, 12}, {-18, 16}, {16, 16}, {-1, 15}}) {
            // A window is two blocks high: both are darkened first, then the upper one is painted
            // gold.
            box(wx, wy, 1, 2, 0);
            image.fillRect(cx + wx * scale, base - (wy + 2) * scale, scale, scale,
                           shade(Ramp::Gold, 6));
        }
    }
}

} // namespace basekit::scene
