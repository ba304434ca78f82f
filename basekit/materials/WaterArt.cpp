#include "basekit/materials/WaterArt.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/materials/AutotileShape.h"
#include "basekit/materials/ChipSetLayout.h"

#include <cmath>

namespace basekit {

namespace {

constexpr double pi = 3.14159265358979;

/** Open water of one frame: the plain shade with crests that drift with the frame. */
uint8_t waterSurface(int x, int y, int frame, uint8_t base, uint32_t seed) {
    const int fx = (x + frame * 5) & 15;
    const int fy = (y + frame * 2) & 15;
    const double n =
        valueNoise(fx, fy, 8, seed, 2, 2) * 0.6 + valueNoise(fx, fy, 4, seed + 3, 4, 4) * 0.4;
    // Crests: a few thin bands of the noise, light on top.
    const double band = std::fmod(n * 2.6 + 10.0, 1.0);
    if (band < 0.06) {
        return shifted(base, 2);
    }
    if (band < 0.16) {
        return shifted(base, 1);
    }
    if (band > 0.55 && band < 0.62) {
        return shifted(base, -1);
    }
    return base;
}

/** A shore: ground outside, a wet rim, foam at the water line, lighter water along it. */
uint8_t shore(const QuarterPixel& p, int frame, uint8_t water, const GroundTexture& ground,
              uint32_t seed) {
    if (p.dist < -1.0) {
        return ground(p.tx, p.ty);
    }
    if (p.dist < 0) {
        return shifted(ground(p.tx, p.ty), -2);
    }
    // The foam line breaks up and moves a little from frame to frame.
    const double foam = hash01((p.tx + p.ty * 3 + frame * 4) & 15, 0, seed);
    if (p.dist < 1.0) {
        return foam < 0.75 ? white : shifted(water, 2);
    }
    if (p.dist < 2.0) {
        return foam < 0.25 ? shifted(white, -1) : shifted(water, 1);
    }
    return waterSurface(p.tx, p.ty, frame, water, seed);
}

/** A rocky bank: ground, a dark ledge face, then water splashing against it. */
uint8_t rockyShore(const QuarterPixel& p, int frame, uint8_t water, const GroundTexture& ground,
                   uint32_t seed) {
    if (p.dist < -1.5) {
        return ground(p.tx, p.ty);
    }
    if (p.dist < 0) {
        return p.ny < -0.5 ? shade(Ramp::Stone, 2) : shade(Ramp::Stone, 1);
    }
    if (p.dist < 1.0) {
        const double splash = hash01((p.tx * 5 + p.ty + frame * 3) & 15, 1, seed);
        return splash < 0.5 ? shifted(white, -1) : shifted(water, -1);
    }
    if (p.dist < 2.0) {
        return shifted(water, -1);
    }
    return waterSurface(p.tx, p.ty, frame, water, seed);
}

/**
 * Whether a pixel of a cell lies in the rounded corner notch of radius R: near one of the
 * cell's corners and outside the quarter circle that rounds it. Used by the deep-water corner
 * pieces, where deep and shallow water meet at a corner of three cells.
 */
bool inCornerNotch(int x, int y, double r) {
    const double cx = x < 8 ? x + 0.5 : 16 - (x + 0.5);
    const double cy = y < 8 ? y + 0.5 : 16 - (y + 0.5);
    return cx < r && cy < r && std::hypot(r - cx, r - cy) > r;
}

bool nearCornerNotch(int x, int y, double r) {
    const double cx = x < 8 ? x + 0.5 : 16 - (x + 0.5);
    const double cy = y < 8 ? y + 0.5 : 16 - (y + 0.5);
    return cx < r + 1 && cy < r + 1 && std::hypot(r - cx, r - cy) > r - 1;
}

} // namespace

void drawWater(IndexedImage& image, const WaterStyle& style) {
    const EdgeStyle edge{1.5, 1, 4, style.seed};
    for (int frame = 0; frame < 3; ++frame) {
        const int fx = frame * 16;
        // Water A (and the rows deep water borrows): rows 0..4 of the left column.
        drawWaterShapes(image, fx, 0, edge, [&](const QuarterPixel& p) {
            return shore(p, frame, style.shallow, style.shoreA, style.seed);
        });
        // Water B's banks, rows 0..3 six units to the right (its open water is water A's).
        IndexedImage banksB(16, 80);
        const EdgeStyle edgeB{2, style.rockyB ? 0 : 1, 3, style.seed + 17};
        drawWaterShapes(banksB, 0, 0, edgeB, [&](const QuarterPixel& p) {
            return style.rockyB ? rockyShore(p, frame, style.shallow, style.shoreB, style.seed)
                                : shore(p, frame, style.shallow, style.shoreB, style.seed);
        });
        image.blit(banksB, 0, 0, 16, 64, 48 + fx, 0, false);
        // Deep water: corner pieces in shallow cells (row 5), in deep cells (row 6), centre.
        const double r = 5;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const uint8_t shallow = waterSurface(x, y, frame, style.shallow, style.seed);
                const uint8_t deep = waterSurface(x, y, frame, style.deep, style.seed + 40);
                const bool notch = inCornerNotch(x, y, r);
                const bool near = nearCornerNotch(x, y, r);
                uint8_t row5 = notch ? deep : shallow;
                uint8_t row6 = notch ? shallow : deep;
                if (!notch && near) {
                    row5 = shifted(style.shallow, -1);
                    row6 = shifted(style.deep, 1);
                }
                image.set(fx + x, 80 + y, row5);
                image.set(fx + x, 96 + y, row6);
                image.set(fx + x, 112 + y, deep);
            }
        }
    }
}

void drawAnimatedTile(IndexedImage& image, int number,
                      const std::function<uint8_t(int, int, int)>& frames) {
    const chipset::Point base = chipset::animatedTile(number);
    for (int frame = 0; frame < 4; ++frame) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                image.set(base.x + x, base.y + frame * 16 + y, frames(x, y, frame));
            }
        }
    }
}

namespace animated {

uint8_t waterfall(int x, int y, int frame, uint8_t water) {
    // Streaks fall four pixels a frame: four frames make the 16-pixel loop.
    const int fy = (y - frame * 4) & 15;
    const double streak = hash01(x, fy / 4, 91);
    const double column = hash01(x, 0, 92);
    if (column < 0.25) {
        return shifted(water, fy % 8 < 5 ? 3 : 2);
    }
    if (streak < 0.3) {
        return shifted(water, 2);
    }
    if (streak < 0.6) {
        return shifted(water, 1);
    }
    return x % 5 == 0 ? shifted(water, -1) : water;
}

uint8_t whirlpool(int x, int y, int frame, uint8_t water) {
    const double dx = x + 0.5 - 8;
    const double dy = y + 0.5 - 8;
    const double r = std::hypot(dx, dy);
    if (r > 7.5) {
        return waterSurface(x, y, frame, water, 5);
    }
    const double angle = std::atan2(dy, dx);
    // Three arms that turn a quarter of their spacing every frame.
    const double arm = std::fmod(angle * 3 / (2 * pi) + r * 0.18 + frame * 0.25 + 10.0, 1.0);
    if (r < 1.6) {
        return shifted(water, -3);
    }
    if (arm < 0.22) {
        return shifted(water, r < 4 ? 1 : 2);
    }
    if (arm < 0.4) {
        return shifted(water, -1);
    }
    return shifted(water, r < 4 ? -2 : 0);
}

uint8_t shoal(int x, int y, int frame, uint8_t water) {
    // Two rocks with foam that swells and ebbs.
    struct Rock {
        double x, y, r;
    };
    constexpr Rock rocks[2] = {{5, 6, 3.2}, {11.5, 11, 2.4}};
    const int swell = frame == 3 ? 1 : frame;
    for (const Rock& rock : rocks) {
        const double d = std::hypot(x + 0.5 - rock.x, y + 0.5 - rock.y);
        if (d < rock.r) {
            const bool lit = (x + 0.5 - rock.x) + (y + 0.5 - rock.y) < -0.8;
            return shade(Ramp::Stone, lit ? 5 : 3);
        }
        if (d < rock.r + 0.8 + swell * 0.5) {
            return hash01(x, y, uint32_t(frame)) < 0.7 ? white : shifted(water, 2);
        }
    }
    return waterSurface(x, y, frame, water, 9);
}

uint8_t lavaFlow(int x, int y, int frame) {
    // Three layers of noise on lattices shifted against each other, so that no lattice point
    // falls on every cell's corner and the cells do not show as squares.
    const int fx = (x + frame * 4) & 15;
    const double n = valueNoise(fx + 4, y + 2, 8, 77, 2, 2) * 0.5 +
                     valueNoise(fx, y, 4, 78, 4, 4) * 0.32 +
                     valueNoise(fx + 1, y + 3, 2, 79, 8, 8) * 0.18;
    if (n < 0.36) {
        return shade(Ramp::Brick, n < 0.28 ? 1 : 2);
    }
    const double glow = (n - 0.36) * 9;
    return shade(Ramp::Lava, dithered(2.5 + glow, x, y));
}

uint8_t bubblingSwamp(int x, int y, int frame) {
    const uint8_t base = shade(Ramp::Mint, 2);
    // A bubble rises at two places, one frame apart.
    struct Bubble {
        double x, y;
        int offset;
    };
    constexpr Bubble bubbles[2] = {{5, 10, 0}, {11, 5, 2}};
    for (const Bubble& bubble : bubbles) {
        const int phase = (frame + bubble.offset) % 4;
        const double radius = 0.8 + phase * 0.8;
        const double d = std::hypot(x + 0.5 - bubble.x, y + 0.5 - bubble.y);
        if (phase < 3 && d < radius) {
            return d > radius - 1 ? shade(Ramp::Mint, 5) : shade(Ramp::Mint, 3);
        }
        if (phase == 3 && std::fabs(d - 2.8) < 0.6) {
            return shade(Ramp::Mint, 4);
        }
    }
    const double n = valueNoise(x, y, 4, 55, 4, 4);
    return n > 0.62 ? shifted(base, 1) : (n < 0.3 ? shifted(base, -1) : base);
}

} // namespace animated

} // namespace basekit
