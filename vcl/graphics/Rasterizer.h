#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vcl::raster {

// The exact pixel rules of the shapes the canvas draws. Coordinates are pixel positions: pixel
// (x, y) covers the unit square from (x, y) to (x + 1, y + 1), its centre is (x + 0.5, y + 0.5).
// Boxes have exclusive right and bottom edges.

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    /** The same box with left <= right and top <= bottom. */
    Box normalized() const;
    Box intersected(const Box& other) const;
    Box inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    friend bool operator==(const Box&, const Box&) = default;
};

/** The pixels x in [left, right) of row y. */
struct Span {
    int y = 0;
    int left = 0;
    int right = 0;
    friend bool operator==(const Span&, const Span&) = default;
};
using Spans = std::vector<Span>;

/** A shape of at most one run per row, rows from `top` down (empty runs allowed). */
struct RowShape {
    int top = 0;
    std::vector<Span> rows; // rows[i].y == top + i

    bool contains(int x, int y) const;
    /** Pixels whose four neighbours all belong to the shape, `times` times over. */
    RowShape eroded(int times) const;
    /** The pixels of this shape that are not in `inner` (at most two runs per row). */
    Spans minus(const RowShape& inner) const;
    Spans spans() const;
};

/** A filled rectangle covers its box: [left, right) x [top, bottom). */
RowShape rectangleShape(const Box& box);

/**
 * A filled ellipse of a box covers the pixels whose centres lie inside or on the ellipse
 * inscribed in the box, and besides every pixel of the middle row (one row for an odd height,
 * two for an even one) and of the middle column(s). So the shape is symmetric left-right and
 * top-bottom, each row is one run, the middle row(s) span the whole box width and the middle
 * column(s) the whole box height. In doubled coordinates relative to the box centre,
 * X = 2x + 1 - (left + right) and Y = 2y + 1 - (top + bottom), a pixel is inside when
 * X^2 h^2 + Y^2 w^2 <= w^2 h^2 (w, h the box size); this is computed exactly in integers.
 */
RowShape ellipseShape(const Box& box);

/**
 * The pixels of a line from `from` to `to`, the end pixel excluded, in drawing order: one pixel
 * per step along the longer axis; the other coordinate is from + round(step * d / n) with halves
 * rounded away from `from` (d the shorter, n the longer extent).
 */
void forEachLinePixel(Point from, Point to, const std::function<void(int x, int y)>& visit);

/**
 * The inside of a polygon by the alternate (even-odd) rule: a pixel belongs to it when its centre
 * is crossed an odd number of times by a ray to the left. Edges count for rows whose centre lies
 * in [top, bottom) of the edge; a pixel whose centre lies exactly on a left edge is inside, on a
 * right edge outside.
 */
Spans polygonSpans(const std::vector<Point>& points);

/**
 * Points along a cubic Bezier curve, the first and last control points included, close enough
 * that consecutive points are at most one pixel apart on each axis after rounding.
 */
std::vector<Point> bezierPoints(Point p0, Point p1, Point p2, Point p3);

/**
 * The 4-connected region around `start` of the pixels inside `clip` for which `fillable` holds;
 * empty when the start pixel is outside `clip` or not fillable. Sorted by row, then by column;
 * each span is a whole run of the row's region.
 */
Spans floodRegion(const Box& clip, Point start, const std::function<bool(int x, int y)>& fillable);

/**
 * floodRegion over a grid of the clip's pixels, clip.width() bytes a row from the clip's top-left,
 * in which 1 marks a fillable pixel and 0 one that is not. The grid is scratch: it is left changed.
 */
Spans floodGrid(std::vector<uint8_t>& grid, const Box& clip, Point start);

} // namespace vcl::raster
