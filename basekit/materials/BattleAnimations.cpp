/*
 * Paints sheets of animation cells for battle effects. Each public function passes a cell size, a
 * count and a lambda to one sheet builder, which calls the lambda with an empty cell and its index
 * and copies the result into place. The index is the only clock: growth, fading and drift are
 * computed from it, so a cell doesn't depend on the one before. Random details come from
 * generators seeded inside the cell: a fixed seed carries the same particles through the
 * animation, a seed from the index scatters them anew.
 */
#include "basekit/materials/BattleAnimations.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/art/Shapes.h"

#include <cmath>
#include <functional>
#include <vector>

namespace basekit {

namespace {

constexpr double pi = 3.14159265358979;

/** A sheet of Count cells of Size pixels, five a row, each painted by Paint(cell, index). */
IndexedImage cells(int size, int count, const std::function<void(IndexedImage&, int)>& paint) {
    // Rounds up to whole rows: 7, 8 and 10 cells all need two.
    const int rows = (count + 4) / 5;
    IndexedImage sheet(size * 5, size * rows);
    for (int i = 0; i < count; ++i) {
        // Painting on a separate image keeps strokes that run past the border out of the
        // neighbouring cells.
        IndexedImage cell(size, size);
        paint(cell, i);
        sheet.blit(cell, (i % 5) * size, (i / 5) * size);
    }
    return sheet;
}

/** A ring (annulus) of the colour, dithered thin where Density is low. */
void ring(IndexedImage& image, double cx, double cy, double r, double width, uint8_t colour,
          double density = 1.0) {
    for (int y = int(cy - r - width); y <= int(cy + r + width); ++y) {
        for (int x = int(cx - r - width); x <= int(cx + r + width); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Width is the full thickness, half of it on each side of r. The ordered pattern thins
            // the ring evenly, so a density of 0.5 keeps about half the pixels.
            if (std::fabs(d - r) <= width / 2 && bayer4(x, y) < density) {
                image.set(x, y, colour);
            }
        }
    }
}

/** A four-pointed twinkle. */
void twinkle(IndexedImage& image, int x, int y, int size, uint8_t colour) {
    image.hLine(x - size, x + size, y, colour);
    image.vLine(x, y - size, y + size, colour);
    image.set(x, y, white);
    // Small twinkles stay a bare cross; from size 3 on, four diagonal pixels fill out the centre.
    if (size > 2) {
        image.set(x - 1, y - 1, colour);
        image.set(x + 1, y + 1, colour);
        image.set(x + 1, y - 1, colour);
        image.set(x - 1, y + 1, colour);
    }
}

/** A burst of fire: a flickering ball of Radius made of the lava shades. */
void fireball(IndexedImage& image, double cx, double cy, double radius, uint32_t seed) {
    for (int y = int(cy - radius * 1.4); y <= int(cy + radius); ++y) {
        for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
            const double dx = (x + 0.5 - cx) / radius;
            const double dy = (y + 0.5 - cy) / radius;
            // Tongues lick upwards: the ball stretches up where the noise is high.
            const double n = valueNoise(x, y, radius / 3 + 1, seed);
            // Dividing by a reach above 1 pulls pixels back inside the ball, but just in its upper
            // half, so the bottom stays round.
            const double reach = 1.0 + (dy < 0 ? n * 0.5 : 0);
            const double d = std::sqrt(dx * dx + dy * dy) / reach;
            if (d > 1.0) {
                continue;
            }
            // Without noise the level goes from 7 in the middle to 2 at the rim; noise adds up to
            // 1.5.
            const double heat = (1.0 - d) * 5 + n * 1.5;
            image.set(x, y, shade(Ramp::Lava, dithered(2 + heat, x, y)));
        }
    }
}

} // namespace

IndexedImage paintSlashAnimation() {
    return cells(96, 8, [](IndexedImage& cell, int i) {
        // A blade's arc sweeping from the upper right to the lower left, then fading.
        const double progress = std::min(1.0, (i + 1) / 4.0);
        const double fade = i < 4 ? 1.0 : 1.0 - (i - 3) / 5.0;
        for (int k = 0; k < 3; ++k) {
            const double r = 34 - k * 6;
            // Angles grow clockwise, since y points down: the sweep starts at the upper right,
            // passes below the centre and ends at the left.
            const double start = -0.2 * pi;
            const double end = start + progress * 1.1 * pi;
            // At radius 34 a step of 0.01 moves a third of a pixel, so the circles join without
            // gaps.
            for (double a = start; a < end; a += 0.01) {
                const double x = 48 + std::cos(a) * r - 8;
                const double y = 48 + std::sin(a) * r - 8;
                const double tipward = (a - start) / (end - start + 1e-9);
                // The stroke swells towards its leading end: the outer arc from 1 to 4, the
                // innermost to 2.2.
                const double w = 1 + tipward * 3 * (1 - k * 0.3);
                if (bayer4(int(x), int(y)) < fade) {
                    cell.fillCircle(x, y, w, k == 0 ? white : shade(Ramp::Sky, 6 - k));
                }
            }
        }
        if (i >= 3 && i < 6) {
            // A glint where the blade ends, with sizes 6, 4 and 2 over cells 3 to 5.
            twinkle(cell, 30, 76, 6 - (i - 3) * 2, shade(Ramp::Ice, 6));
        }
    });
}

IndexedImage paintStrikeAnimation() {
    return cells(96, 7, [](IndexedImage& cell, int i) {
        // An impact: a star of spikes that grows, a ring that spreads, then sparks.
        const double size = 10 + i * 7;
        const double fade = i < 3 ? 1.0 : 1.0 - (i - 2) / 5.0;
        std::vector<std::pair<double, double>> star;
        for (int p = 0; p < 16; ++p) {
            const double a = p * pi / 8 + i * 0.2;
            // Even points reach the full size and odd ones 45 percent of it, which makes eight
            // spikes; the 0.2 above turns the star a little per cell.
            const double r = p % 2 == 0 ? size : size * 0.45;
            star.emplace_back(48 + std::cos(a) * r, 48 + std::sin(a) * r);
        }
        if (i < 5) {
            cell.fillPolygon(star, shade(Ramp::Gold, 6));
            cell.fillCircle(48, 48, size * 0.35, white);
        }
        ring(cell, 48, 48, size * 1.2, 3, shade(Ramp::Orange, 6), fade);
        // The seed changes with the cell, so the sparks jump about, yet a repaint gives the same
        // sheet.
        Random random{uint32_t(i + 1)};
        for (int s = 0; s < 6 + i * 2; ++s) {
            const double a = random.unit() * 2 * pi;
            const double r = size * (0.8 + random.unit() * 0.6);
            cell.set(int(48 + std::cos(a) * r), int(48 + std::sin(a) * r), shade(Ramp::Gold, 7));
        }
    });
}

IndexedImage paintFireAnimation() {
    return cells(96, 10, [](IndexedImage& cell, int i) {
        // Flames rise from the ground, swell into a blaze and die down to embers.
        const double grow = i < 5 ? (i + 1) / 5.0 : 1.0 - (i - 4) / 6.0;
        for (int f = 0; f < 3; ++f) {
            const double cx = 30 + f * 18;
            // The middle flame is the bigger one: radius 22 at full growth against 16 for its
            // neighbours.
            const double r = (14 + f % 2 * 6) * grow + 2;
            // The centre rises with the radius, which keeps the foot near the ground: the bottom
            // is at 70 + 0.4r, so it moves just a few pixels while the top shoots up.
            fireball(cell, cx, 70 - r * 0.6, r, uint32_t(i * 7 + f));
        }
        Random random{uint32_t(40 + i)};
        for (int e = 0; e < 8; ++e) {
            const int x = random.range(16, 80);
            const int y = random.range(10, 60) - i * 2;
            cell.set(x, y, shade(Ramp::Gold, 7));
            cell.set(x, y + 1, shade(Ramp::Lava, 5));
        }
    });
}

IndexedImage paintIceAnimation() {
    return cells(96, 10, [](IndexedImage& cell, int i) {
        // Shards grow inward to a crystal, which bursts into glittering pieces.
        if (i < 6) {
            const double grow = (i + 1) / 6.0;
            for (int s = 0; s < 6; ++s) {
                const double a = s * pi / 3 + 0.3;
                const double len = 10 + grow * 28;
                // The shards' bases close in from 36 pixels off the centre to 16 horizontally,
                // while the shards themselves lengthen from about 15 to 38.
                const double bx = 48 + std::cos(a) * 40 * (1 - grow * 0.6);
                const double by = 52 + std::sin(a) * 34 * (1 - grow * 0.6);
                const double tx = bx - std::cos(a) * len * 0.5;
                // The extra 0.3 of the length lifts the tips, so the shards lean upwards as well
                // as inwards.
                const double ty = by - std::sin(a) * len * 0.5 - len * 0.3;
                const double nx = -std::sin(a) * 5;
                const double ny = std::cos(a) * 5;
                cell.fillPolygon({{bx + nx, by + ny}, {tx, ty}, {bx - nx, by - ny}},
                                 shade(Ramp::Ice, 5));
                // A lighter face covers most of the shard and leaves a darker strip along one
                // side.
                cell.fillPolygon({{bx + nx * 0.3, by + ny * 0.3}, {tx, ty}, {bx - nx, by - ny}},
                                 shade(Ramp::Ice, 6));
            }
            cell.outline(0, 0, 96, 96, shade(Ramp::Sky, 3));
        } else {
            Random random{uint32_t(i)};
            // The burst begins 10 pixels from the centre in cell 6 and reaches 40 in cell 9, plus
            // up to 12 of scatter.
            const double spread = (i - 5) * 10.0;
            for (int p = 0; p < 18; ++p) {
                const double a = random.unit() * 2 * pi;
                const double r = spread + random.unit() * 12;
                const int x = int(48 + std::cos(a) * r);
                const int y = int(50 + std::sin(a) * r);
                if (p % 3 == 0) {
                    twinkle(cell, x, y, 2, shade(Ramp::Ice, 6));
                } else {
                    cell.fillRect(x, y, 2, 2, shade(Ramp::Ice, 5));
                }
            }
        }
    });
}

IndexedImage paintThunderAnimation() {
    return cells(96, 8, [](IndexedImage& cell, int i) {
        // A bolt strikes down (cells 1..4 flicker), then crackles away.
        Random random{uint32_t(i < 5 ? i % 2 + 1 : i)};
        if (i < 5) {
            double x = 48 + random.range(-8, 8);
            std::vector<std::pair<int, int>> points{{int(x), 0}};
            for (int y = 10; y <= 80; y += 10) {
                x += random.range(-9, 9);
                points.emplace_back(int(x), y);
            }
            for (size_t p = 0; p + 1 < points.size(); ++p) {
                // Five lines side by side make the bolt: purple outside, gold next to it and white
                // in the middle.
                for (int w = -2; w <= 2; ++w) {
                    const uint8_t colour = std::abs(w) == 2
                                               ? shade(Ramp::Purple, 5)
                                               : (w == 0 ? white : shade(Ramp::Gold, 7));
                    cell.line(points[p].first + w, points[p].second, points[p + 1].first + w,
                              points[p + 1].second, colour);
                }
            }
            ring(cell, points.back().first, 82, 10 + i * 3, 2, shade(Ramp::Gold, 6), 0.7);
        } else {
            for (int s = 0; s < 10; ++s) {
                const int x = random.range(20, 76);
                const int y = random.range(50, 86);
                cell.line(x, y, x + random.range(-5, 5), y + random.range(-5, 5),
                          shade(Ramp::Gold, 7 - (i - 5)));
            }
        }
    });
}

IndexedImage paintHealAnimation() {
    return cells(96, 10, [](IndexedImage& cell, int i) {
        // Rings of light rise around the target with sparkles drifting up.
        for (int r = 0; r < 3; ++r) {
            // Ring r starts in cell 2r and needs seven cells to rise from row 80 to row 20. The
            // third, starting in cell 4, is still on its way when the animation ends.
            const double t = (i - r * 2) / 7.0;
            if (t < 0 || t > 1) {
                continue;
            }
            const double y = 80 - t * 60;
            for (int x = 16; x < 80; ++x) {
                const double dx = (x + 0.5 - 48) / 32;
                // Half the height of a flat ellipse, 32 wide and 8 high to each side. The lower
                // half is drawn lighter, as the part nearer to the viewer.
                const int dy = int(std::sqrt(std::max(0.0, 1 - dx * dx)) * 8);
                cell.set(x, int(y) + dy, shade(Ramp::Mint, 6));
                cell.set(x, int(y) - dy, shade(Ramp::Mint, 5));
            }
        }
        // With one seed for all cells the sparkles keep their columns and climb five pixels per
        // cell.
        Random random(77);
        for (int s = 0; s < 12; ++s) {
            const int x = random.range(20, 76);
            const int y = random.range(30, 90) - i * 5;
            if (y > 4 && y < 92) {
                twinkle(cell, x, y, s % 3 == 0 ? 3 : 1,
                        s % 2 ? shade(Ramp::Gold, 7) : shade(Ramp::Mint, 6));
            }
        }
    });
}

IndexedImage paintExplosionAnimation() {
    return cells(128, 10, [](IndexedImage& cell, int i) {
        // A flash, a fireball that swells, a shock ring and rolling smoke.
        if (i == 0) {
            cell.fillCircle(64, 64, 10, white);
            // The first cell is just the flash; the rest of the painting starts with cell 1.
            return;
        }
        const double grow = std::min(1.0, i / 5.0);
        if (i < 7) {
            // The radius grows from 24 in cell 1 to 56 in cell 5 and holds there for one more
            // cell.
            fireball(cell, 64, 70, 16 + grow * 40, uint32_t(100 + i));
        }
        if (i >= 4) {
            // The fixed seed gives each of the nine puffs the same angle in every cell, so they
            // drift outwards by 8 pixels and up by 4 per cell instead of jumping. They are drawn
            // after the fireball and so cover it.
            Random random{uint32_t(200)};
            for (int p = 0; p < 9; ++p) {
                const double a = random.unit() * 2 * pi;
                const double r = 20 + (i - 4) * 8 + random.unit() * 10;
                shadedEllipse(cell, 64 + std::cos(a) * r, 64 + std::sin(a) * r * 0.7 - (i - 4) * 4,
                              12, 10, Ramp::Stone, i < 7 ? 3 : 2, 1.2);
            }
        }
        // The shock ring outruns the fire, from radius 27 in cell 1 to 83 in cell 9, and thins to
        // half once cell 6 is reached.
        ring(cell, 64, 70, 20 + i * 7, 3, shade(Ramp::Gold, 6), i < 6 ? 1.0 : 0.5);
    });
}

IndexedImage paintHolyAnimation() {
    return cells(128, 10, [](IndexedImage& cell, int i) {
        // A pillar of light descends, widens, and leaves a halo of feathers of light.
        const double grow = i < 5 ? (i + 1) / 5.0 : 1.0;
        const double fade = i < 6 ? 1.0 : 1.0 - (i - 5) / 5.0;
        const double half = 6 + grow * 20;
        // The pillar reaches 38 rows down in the first cell and the full 128 from cell 4 on.
        for (int y = 0; y < int(112 * grow) + 16 && y < 128; ++y) {
            for (int x = int(64 - half); x <= int(64 + half); ++x) {
                const double d = std::fabs(x + 0.5 - 64) / half;
                // At full fade the pillar is solid in its inner fifth and thins towards the sides,
                // where the threshold drops to 0.2. From cell 6 on, the falling fade thins the
                // core too.
                if (bayer4(x, y) < fade * (1.2 - d)) {
                    cell.set(x, y, d < 0.35 ? white : shade(Ramp::Gold, d < 0.7 ? 7 : 6));
                }
            }
        }
        ring(cell, 64, 104, 20 + grow * 30, 3, shade(Ramp::Gold, 6), fade);
        Random random{uint32_t(i + 300)};
        for (int s = 0; s < 10; ++s) {
            twinkle(cell, random.range(20, 108), random.range(10, 118), 2, shade(Ramp::Ice, 6));
        }
    });
}

} // namespace basekit
