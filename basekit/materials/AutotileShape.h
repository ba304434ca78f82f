#pragma once

#include "basekit/art/IndexedImage.h"

#include <cstdint>
#include <functional>

namespace basekit {

/**
 * Water and autotiles are drawn by the editor from 8 x 8 quarters chosen by which neighbours
 * differ (the borders). A quarter depends only on three borders at its corner: the side edge
 * (left for the left quarters, right for the right ones), the top or bottom edge, and the
 * diagonal. Everything here paints one quarter from those three, so that any arrangement the
 * editor composes joins without seams: textures repeat every 16 pixels, and the kind's edge
 * runs at the same place along a side in every piece that has that side.
 */
struct QuarterPixel {
    /** Position in the 16 x 16 cell, 0..15. */
    int tx = 0;
    int ty = 0;
    /** Pixels from the kind's edge: 0 or more inside, negative outside (the ground). */
    double dist = 1e9;
    /** The direction out of the kind at the nearest edge (0, 0 far from any edge). */
    double nx = 0;
    double ny = 0;
};

using PiecePainter = std::function<uint8_t(const QuarterPixel&)>;

/** Where a kind's edge runs inside a bordered cell. */
struct EdgeStyle {
    /** Ground left between the cell's side and the kind's edge, in pixels. */
    double inset = 1.5;
    /** How far the edge wanders, in pixels (0: straight). */
    int wobble = 1;
    /** Rounding of outer corners, in pixels; inset + wobble + radius stays within 8. */
    double radius = 4;
    uint32_t seed = 1;
};

/** The pixel of a quarter; (Lx, Ly) inside the quarter (0..7), (Qx, Qy) which quarter. */
QuarterPixel quarterPixel(const EdgeStyle& style, int qx, int qy, bool sideBorder, bool endBorder,
                          bool diagonalBorder, int lx, int ly);

/** Paints quarter (Qx, Qy) with the given borders at (X, Y). */
void drawQuarter(IndexedImage& image, int x, int y, int qx, int qy, bool sideBorder, bool endBorder,
                 bool diagonalBorder, const EdgeStyle& style, const PiecePainter& painter);

/**
 * The 48 x 64 block of an autotile kind at (X, Y): the lone piece (the palette shows it), the
 * link cell (the kind's plain surface, which links to no other kind), the inner corners, and
 * the 3 x 3 patch whose quarters make every other shape.
 */
void drawAutotileBlock(IndexedImage& image, int x, int y, const EdgeStyle& style,
                       const PiecePainter& painter);

/**
 * The five border rows of a water column at (X, Y), 16 x 80: outer corners, side edges, top
 * and bottom edges, inner corners, and the open centre.
 */
void drawWaterShapes(IndexedImage& image, int x, int y, const EdgeStyle& style,
                     const PiecePainter& painter);

/** A whole 16 x 16 cell of one kind with every neighbour a border (or none, for Open). */
void drawCell(IndexedImage& image, int x, int y, bool bordered, const EdgeStyle& style,
              const PiecePainter& painter);

} // namespace basekit
