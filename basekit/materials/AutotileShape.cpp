/*
 * Computes, for a pixel of an 8 x 8 quarter, how far it lies from a kind's edge and which way is
 * out, then lets a painter turn that into a colour. The block and water layouts just choose border
 * flags and positions for each quarter; the geometry is in quarterPixel alone. Since the edge
 * depends on the style, the side and the position in the 16-pixel cell, quarters drawn by
 * different layouts meet.
 */
#include "basekit/materials/AutotileShape.h"

#include "basekit/art/Noise.h"

#include <algorithm>
#include <cmath>

namespace basekit {

namespace {

/** The edge's offset along one side, repeating every 16 pixels; Side 0..3 left, right, top,
 *  bottom. */
double profile(const EdgeStyle& style, int side, int along) {
    if (style.wobble == 0) {
        return 0;
    }
    // The side enters both the sample row and the seed, so the four sides wander differently.
    // Rounding keeps the offset in whole pixels: with wobble 2, noise of 0.8 gives 1.2 and so 1.
    const double n = valueNoise(along & 15, side * 5, 4, style.seed + uint32_t(side) * 101, 4, 0);
    return std::round((n - 0.5) * 2.0 * style.wobble);
}

} // namespace

QuarterPixel quarterPixel(const EdgeStyle& style, int qx, int qy, bool sideBorder, bool endBorder,
                          bool diagonalBorder, int lx, int ly) {
    QuarterPixel p;
    p.tx = qx * 8 + lx;
    p.ty = qy * 8 + ly;
    const double sx = qx == 0 ? -1 : 1;
    const double sy = qy == 0 ? -1 : 1;
    // Distances from the side edge and the end edge, as if both were borders.
    const double dh =
        (qx == 0 ? lx + 0.5 : 8 - (lx + 0.5)) - style.inset - profile(style, qx == 0 ? 0 : 1, p.ty);
    const double dv =
        (qy == 0 ? ly + 0.5 : 8 - (ly + 0.5)) - style.inset - profile(style, qy == 0 ? 2 : 3, p.tx);
    const double r = style.radius;
    if (sideBorder && endBorder) {
        // The corner is an arc whose centre lies r inside both edges. With r = 4 and dh = dv = 1,
        // the distance to that centre is 4.24, so dist is -0.24: ground, although the pixel is
        // inside both straight edges.
        if (dh < r && dv < r) {
            const double ax = r - dh;
            const double ay = r - dv;
            const double len = std::hypot(ax, ay);
            p.dist = r - len;
            if (len > 0) {
                p.nx = sx * ax / len;
                p.ny = sy * ay / len;
            }
        } else if (dh < dv) {
            p.dist = dh;
            p.nx = sx;
        } else {
            p.dist = dv;
            p.ny = sy;
        }
    } else if (sideBorder) {
        p.dist = dh;
        p.nx = sx;
    } else if (endBorder) {
        p.dist = dv;
        p.ny = sy;
    } else if (diagonalBorder) {
        // The notch where the two neighbouring edges meet.
        if (dh < 0 && dv < 0) {
            p.dist = std::max(dh, dv);
            p.nx = sx;
            p.ny = sy;
        } else if (dh >= 0 && dv >= 0) {
            // Inside both edges, the nearest ground is the notch's corner point.
            const double len = std::hypot(dh, dv);
            p.dist = len;
            if (len > 0) {
                p.nx = sx * dh / len;
                p.ny = sy * dv / len;
            }
        } else if (dh >= 0) {
            p.dist = dh;
            p.nx = sx;
        } else {
            p.dist = dv;
            p.ny = sy;
        }
    }
    // With no border at all the defaults stay: a huge distance and a zero normal, which painters
    // see as plain surface.
    return p;
}

void drawQuarter(IndexedImage& image, int x, int y, int qx, int qy, bool sideBorder, bool endBorder,
                 bool diagonalBorder, const EdgeStyle& style, const PiecePainter& painter) {
    for (int ly = 0; ly < 8; ++ly) {
        for (int lx = 0; lx < 8; ++lx) {
            const QuarterPixel p =
                quarterPixel(style, qx, qy, sideBorder, endBorder, diagonalBorder, lx, ly);
            image.set(x + lx, y + ly, painter(p));
        }
    }
}

void drawCell(IndexedImage& image, int x, int y, bool bordered, const EdgeStyle& style,
              const PiecePainter& painter) {
    for (int qy = 0; qy < 2; ++qy) {
        for (int qx = 0; qx < 2; ++qx) {
            drawQuarter(image, x + qx * 8, y + qy * 8, qx, qy, bordered, bordered, false, style,
                        painter);
        }
    }
}

void drawAutotileBlock(IndexedImage& image, int x, int y, const EdgeStyle& style,
                       const PiecePainter& painter) {
    drawCell(image, x, y, true, style, painter);
    drawCell(image, x + 16, y, false, style, painter);
    for (int qy = 0; qy < 2; ++qy) {
        for (int qx = 0; qx < 2; ++qx) {
            drawQuarter(image, x + 32 + qx * 8, y + qy * 8, qx, qy, false, false, true, style,
                        painter);
        }
    }
    for (int row = 1; row <= 3; ++row) {
        for (int col = 0; col <= 2; ++col) {
            for (int qy = 0; qy < 2; ++qy) {
                for (int qx = 0; qx < 2; ++qx) {
                    // A quarter has a border where it touches the patch's rim: the upper-left
                    // quarter of the first cell has both, the centre cell none.
                    const bool side = qx == 0 ? col == 0 : col == 2;
                    const bool end = qy == 0 ? row == 1 : row == 3;
                    drawQuarter(image, x + col * 16 + qx * 8, y + row * 16 + qy * 8, qx, qy, side,
                                end, false, style, painter);
                }
            }
        }
    }
}

void drawWaterShapes(IndexedImage& image, int x, int y, const EdgeStyle& style,
                     const PiecePainter& painter) {
    struct Borders {
        bool side;
        bool end;
        bool diagonal;
    };
    // Side and end are relative to the quarter, so the second row has an edge on its left and its
    // right.
    constexpr Borders rows[5] = {{true, true, false},
                                 {true, false, false},
                                 {false, true, false},
                                 {false, false, true},
                                 {false, false, false}};
    for (int row = 0; row < 5; ++row) {
        for (int qy = 0; qy < 2; ++qy) {
            for (int qx = 0; qx < 2; ++qx) {
                drawQuarter(image, x + qx * 8, y + row * 16 + qy * 8, qx, qy, rows[row].side,
                            rows[row].end, rows[row].diagonal, style, painter);
            }
        }
    }
}

} // namespace basekit
