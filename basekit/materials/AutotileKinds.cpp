/*
 * Supplies the colouring side of autotiles: three builders pair an edge style with a painter, and
 * a set of surface functions gives the colour at a pixel. A painter receives a pixel's distance
 * from the edge and the outward direction there, picks ground, rim or surface from them, and calls
 * the texture functions it captured by value. The surfaces reduce coordinates to a 16-pixel cell,
 * mostly by masking with 15, and take their variation from hashes of position and seed, so the
 * same arguments give the same colour.
 */
#include "basekit/materials/AutotileKinds.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/materials/TileTextures.h"

#include <cmath>
#include <vector>

namespace basekit {

AutotileKind flatKind(GroundTexture surface, GroundTexture ground, uint32_t seed, bool edgeLine) {
    AutotileKind kind;
    // Inset, wobble and radius add up to 6.5 here, within the limit of 8 that a quarter allows.
    kind.edge = {1.0, 2, 3.5, seed};
    kind.painter = [surface, ground, edgeLine](const QuarterPixel& p) {
        if (p.dist < 0) {
            return ground(p.tx, p.ty);
        }
        if (p.dist < 1.0 && edgeLine) {
            return shifted(surface(p.tx, p.ty), -1);
        }
        return surface(p.tx, p.ty);
    };
    return kind;
}

AutotileKind raisedKind(GroundTexture surface, GroundTexture ground, uint8_t outline,
                        uint32_t seed) {
    AutotileKind kind;
    kind.edge = {1.5, 1, 4, seed};
    kind.painter = [surface, ground, outline](const QuarterPixel& p) {
        if (p.dist < 0) {
            // The shadow falls below and to the right.
            if (p.dist > -2.0 && (p.ny > 0.3 || p.nx > 0.5)) {
                return shifted(ground(p.tx, p.ty), -2);
            }
            return ground(p.tx, p.ty);
        }
        if (p.dist < 1.0) {
            return outline;
        }
        const uint8_t colour = surface(p.tx, p.ty);
        if (p.dist < 2.0) {
            // The sum of the normal's parts tells the lit side: a left or top edge gives -1, a
            // right or bottom edge 1. At an upper-right corner the two cancel, near (0.7, -0.7),
            // and the surface keeps its own shade.
            if (p.nx + p.ny < -0.3) {
                return shifted(colour, 1);
            }
            if (p.nx + p.ny > 0.3) {
                return shifted(colour, -1);
            }
        }
        return colour;
    };
    return kind;
}

AutotileKind pitKind(GroundTexture ground, uint8_t face, uint32_t seed) {
    AutotileKind kind;
    kind.edge = {0.5, 1, 3, seed};
    kind.painter = [ground, face](const QuarterPixel& p) {
        if (p.dist < 0) {
            return ground(p.tx, p.ty);
        }
        if (p.dist < 1.0) {
            return shifted(ground(p.tx, p.ty), -2);
        }
        // The far (lower) wall of the pit faces the viewer and catches the light.
        if (p.ny < -0.5 && p.dist < 5.0) {
            // The face darkens downwards: full shade for distances 1 to 2, one level less up to 4,
            // two levels less up to 5.
            return p.dist < 2.0 ? face : shifted(face, -1 - int(p.dist - 2) / 2);
        }
        return (p.tx + p.ty) % 7 == 0 ? gray(1) : black;
    };
    return kind;
}

namespace surface {

namespace {

struct Crown {
    double x, y, r;
};

/** The crowns of one 16 x 16 cell and their copies in the neighbouring cells. */
std::vector<Crown> tiledCrowns(const std::vector<Crown>& crowns) {
    std::vector<Crown> all;
    for (int dy = -16; dy <= 16; dy += 16) {
        for (int dx = -16; dx <= 16; dx += 16) {
            for (const Crown& crown : crowns) {
                all.push_back({crown.x + dx, crown.y + dy, crown.r});
            }
        }
    }
    return all;
}

/**
 * Round crowns lit from the upper left; the lowest crown that covers a pixel is in front.
 * Answers the light level (0..1) and false where no crown covers the pixel.
 */
bool crownLight(const std::vector<Crown>& crowns, int x, int y, double& light, double& edge) {
    // The half moves the sample to the pixel's centre.
    const double px = (x & 15) + 0.5;
    const double py = (y & 15) + 0.5;
    const Crown* front = nullptr;
    for (const Crown& crown : crowns) {
        const double d = std::hypot(px - crown.x, py - crown.y);
        if (d <= crown.r && (front == nullptr || crown.y > front->y)) {
            front = &crown;
        }
    }
    if (front == nullptr) {
        return false;
    }
    const double dx = (px - front->x) / front->r;
    const double dy = (py - front->y) / front->r;
    // On the rim, the upper-left point (-0.707, -0.707) gives about 0.995 and the lower-right one
    // about 0.005; the crown's middle gives 0.5.
    light = 0.5 - (dx + dy) * 0.35;
    edge = front->r - std::hypot(px - front->x, py - front->y);
    return true;
}

} // namespace

uint8_t forest(int x, int y, uint32_t seed) {
    // The crowns are built once, on the first call, and don't depend on the seed; the seed moves
    // just the leaf speckles.
    static const std::vector<Crown> crowns =
        tiledCrowns({{4, 4, 4.6}, {12, 3, 4.2}, {8, 9.5, 4.8}, {0, 11, 4.4}, {15.5, 13, 4.0}});
    double light = 0;
    double edge = 0;
    if (!crownLight(crowns, x, y, light, edge)) {
        return shade(Ramp::Leaf, 0);
    }
    if (edge < 0.8) {
        return shade(Ramp::Leaf, 1);
    }
    const double leaves = hash01(x & 15, y & 15, seed);
    // With light from 0 to 1 the level runs from 2.0 to 5.2 before dithering, above the 0 and 1
    // used for gaps and rims.
    int level = dithered(2.0 + light * 3.2, x, y);
    if (leaves < 0.12) {
        level += 1;
    }
    return shade(Ramp::Leaf, level);
}

uint8_t pineForest(int x, int y, uint32_t seed) {
    // Cone-shaped firs, two per cell row, staggered.
    const double px = (x & 15) + 0.5;
    const double py = (y & 15) + 0.5;
    struct Fir {
        double x, top;
    };
    // Some entries are wrapped copies: {20, -1} and {4, 15} repeat {4, -1} one cell to the right
    // and one cell down. Moving a fir means moving its copies too.
    constexpr Fir firs[] = {{4, -1}, {12, 7}, {-4, 7}, {20, -1}, {4, 15}, {12, -9}};
    const Fir* front = nullptr;
    double across = 0;
    for (const Fir& fir : firs) {
        const double h = py - fir.top;
        if (h < 0 || h > 11) {
            continue;
        }
        const double half = 0.5 + h * 0.45;
        const double dx = px - fir.x;
        // The fir with the lowest top wins, so nearer trees overlap those behind, whatever their
        // order in the list.
        if (std::fabs(dx) <= half && (front == nullptr || fir.top > front->top)) {
            front = &fir;
            across = dx / half;
        }
    }
    if (front == nullptr) {
        return shade(Ramp::Teal, 0);
    }
    if (std::fabs(across) > 0.82) {
        return shade(Ramp::Teal, 1);
    }
    // Bands of branches, lit on the left.
    const int band = int(py - front->top) % 3;
    int level = across < 0 ? 4 : 2;
    if (band == 0) {
        level -= 1;
    }
    if (hash01(x & 15, y & 15, seed) < 0.1) {
        level += 1;
    }
    return shade(Ramp::Leaf, level);
}

uint8_t hills(int x, int y, uint32_t seed) {
    // A rounded rocky peak per cell with grass at its foot.
    const double px = (x & 15) + 0.5;
    const double py = (y & 15) + 0.5;
    const double dx = px - 8;
    const double top = 2.0;
    const double h = py - top;
    // The slope widens by 0.75 pixel to each side per row, so by row 13 the peak fills the cell's
    // whole width.
    const double half = h * 0.75;
    if (h >= 0 && std::fabs(dx) <= half && py < 14) {
        if (std::fabs(dx) > half - 1) {
            return shade(Ramp::Soil, 1);
        }
        // The outline test comes first, which leaves a cap of two pixels: in row 4, h is 2.5 and
        // half is 1.875, so dx of -0.5 and 0.5 pass while -1.5 and 1.5 are outline.
        if (h < 3 && std::fabs(dx) < 1.6) {
            return shade(Ramp::Stone, 6);
        }
        const int level = dx < -0.5 ? 5 : (dx > 1.5 ? 2 : 3);
        if (hash01(x & 15, y & 15, seed) < 0.1) {
            return shade(Ramp::Soil, level - 1);
        }
        return shade(Ramp::Soil, level);
    }
    return texture::grass(x, y, seed + 4);
}

uint8_t hedge(int x, int y, uint32_t seed) {
    static const std::vector<Crown> crowns = tiledCrowns({{3, 3, 3.3},
                                                          {9, 2.5, 3.4},
                                                          {14, 5, 3.2},
                                                          {5, 9, 3.4},
                                                          {11, 10, 3.5},
                                                          {2, 14, 3.2},
                                                          {15, 15, 3}});
    double light = 0;
    double edge = 0;
    if (!crownLight(crowns, x, y, light, edge)) {
        return shade(Ramp::Grass, 1);
    }
    if (edge < 0.7) {
        return shade(Ramp::Grass, 2);
    }
    int level = dithered(2.6 + light * 3, x, y);
    // A speckle sets a fixed bright level instead of adding to it, so it stands out equally in
    // light and shade.
    if (hash01(x & 15, y & 15, seed) < 0.08) {
        level = 6;
    }
    return shade(Ramp::Grass, level);
}

uint8_t rockMass(int x, int y, uint32_t seed) {
    // The two layers weigh 0.6 and 0.4, and the sample to the right must use the same weights and
    // seeds or the slope would be meaningless.
    const double n = valueNoise(x & 15, y & 15, 8, seed, 2, 2) * 0.6 +
                     valueNoise(x & 15, y & 15, 4, seed + 1, 4, 4) * 0.4;
    // Facets: the noise's slope decides light or shade.
    const double right = valueNoise((x + 1) & 15, y & 15, 8, seed, 2, 2) * 0.6 +
                         valueNoise((x + 1) & 15, y & 15, 4, seed + 1, 4, 4) * 0.4;
    const double slope = right - n;
    // The slope between neighbours is small, hence the factor: a rise of 0.05 lifts the level by
    // 1.5.
    int level = dithered(3 + slope * 30 + (n - 0.5) * 2, x, y);
    // Pixels where the noise passes near its middle value form thin dark cracks along that
    // contour.
    if (std::fabs(n - 0.5) < 0.02) {
        level = 1;
    }
    return shade(Ramp::Stone, level);
}

uint8_t crystals(int x, int y, uint32_t seed) {
    // Pointed shards standing on a dark rock bed.
    const double px = (x & 15) + 0.5;
    const double py = (y & 15) + 0.5;
    struct Shard {
        double x, base, height, width;
    };
    constexpr Shard shards[] = {{4, 9, 8, 2.4},  {11, 15, 9, 2.8}, {14.5, 6, 6, 2},
                                {-1.5, 6, 6, 2}, {7.5, 17, 5, 2},  {17.5, 6, 6, 2}};
    // The first shard that covers the pixel wins, so the list's order is the order from front to
    // back.
    for (const Shard& shard : shards) {
        const double h = shard.base - py;
        if (h < 0 || h > shard.height) {
            continue;
        }
        // The shard keeps its full width until 1.6 pixels below its tip, then narrows to a fifth
        // of it.
        const double half = shard.width * std::min(1.0, (shard.height - h) / 2.0 + 0.2);
        const double dx = px - shard.x;
        if (std::fabs(dx) <= half) {
            if (std::fabs(dx) > half - 0.8) {
                return shade(Ramp::Purple, 1);
            }
            return shade(Ramp::Purple, dx < 0 ? 6 : 4);
        }
    }
    return hash01(x & 15, y & 15, seed) < 0.2 ? shade(Ramp::Stone, 2) : shade(Ramp::Stone, 1);
}

uint8_t bones(int x, int y, uint32_t seed) {
    const double n = valueNoise(x & 15, y & 15, 4, seed, 4, 4);
    const double m = hash01(x & 15, y & 15, seed + 1);
    // High noise forms pale patches, the band from 0.45 to 0.55 a darker rim around them, and the
    // rest is speckled soil.
    if (n > 0.55) {
        return shade(Ramp::Sand, n > 0.7 ? 6 : 5);
    }
    if (n > 0.45) {
        return shade(Ramp::Sand, 3);
    }
    return m < 0.3 ? shade(Ramp::Soil, 2) : shade(Ramp::Soil, 1);
}

uint8_t flowers(int x, int y, uint32_t seed) {
    // A blossom is a plus of petals around a yellow eye, on a 6-pixel lattice.
    const int cx = (x & 15);
    const int cy = (y & 15);
    for (int i = 0; i < 5; ++i) {
        const int fx = int(hash01(i, 1, seed) * 16);
        const int fy = int(hash01(i, 2, seed) * 16);
        // The offset wraps into -8..7, so petals continue across the cell's side: with cx = 0 and
        // fx = 15 it is 1, directly right of the eye.
        const int dx = ((cx - fx + 24) & 15) - 8;
        const int dy = ((cy - fy + 24) & 15) - 8;
        const Ramp petals = i % 3 == 0 ? Ramp::Pink : (i % 3 == 1 ? Ramp::Gold : Ramp::Sky);
        if (dx == 0 && dy == 0) {
            // Gold blossoms get an orange eye, since a gold one would vanish among their petals.
            return i % 3 == 1 ? shade(Ramp::Orange, 4) : shade(Ramp::Gold, 6);
        }
        if (std::abs(dx) + std::abs(dy) == 1) {
            return shade(petals, dy < 0 || dx < 0 ? 6 : 5);
        }
        // One dark pixel at the lower right serves as the blossom's shadow.
        if (dy == 1 && dx == 1) {
            return shade(Ramp::Grass, 2);
        }
    }
    return texture::grass(x, y, seed + 8);
}

} // namespace surface

} // namespace basekit
