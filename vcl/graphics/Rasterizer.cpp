/*
 * Turns shapes, lines, curves and flood areas into pixel positions or horizontal spans, without
 * touching a pixel itself. A span includes its left column and excludes its right one. Rectangles
 * and ellipses become a RowShape with one span for each row, which can be shrunk by eroded and cut
 * out of another by minus; a shape minus its eroded self is an outline. Polygons and floods can
 * have several spans in a row, so they answer plain lists. A flood first samples its callback into
 * a grid of bytes and then grows over that grid.
 */
#include "vcl/graphics/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vcl::raster {

// Corners given in any order come out sorted: left 10 and right 4 become 4 and 10.
Box Box::normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

Box Box::intersected(const Box& other) const {
    Box result{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
    // Boxes that do not meet give crossed edges, such as left 20 and right 10; these are replaced
    // by a default box.
    if (result.empty()) {
        return {};
    }
    return result;
}

bool RowShape::contains(int x, int y) const {
    // Relies on rows[i] describing row top + i, so empty rows have to stay in the list as
    // placeholders.
    const int index = y - top;
    if (index < 0 || index >= int(rows.size())) {
        return false;
    }
    return x >= rows[size_t(index)].left && x < rows[size_t(index)].right;
}

// Each pass keeps a pixel only if its neighbours to the left, right, above and below are in the
// shape. A 5 x 5 square from 0 becomes columns 1 to 3 of rows 1 to 3, then the single pixel (2,
// 2). Reading current while writing next keeps one pass from eating into its own result.
RowShape RowShape::eroded(int times) const {
    RowShape current = *this;
    for (int pass = 0; pass < times; ++pass) {
        RowShape next{current.top, current.rows};
        const int count = int(current.rows.size());
        for (int i = 0; i < count; ++i) {
            Span& row = next.rows[size_t(i)];
            if (i == 0 || i == count - 1) {
                // The outer rows lack a neighbour on one side, so they vanish; they stay as empty
                // spans to keep the row indexes in step.
                row.right = row.left;
                continue;
            }
            const Span& above = current.rows[size_t(i - 1)];
            const Span& here = current.rows[size_t(i)];
            const Span& below = current.rows[size_t(i + 1)];
            row.left = std::max({here.left + 1, above.left, below.left});
            row.right = std::min({here.right - 1, above.right, below.right});
            if (row.right < row.left) {
                // Narrow rows would end up with crossed edges; they collapse to width zero
                // instead.
                row.right = row.left;
            }
        }
        current = std::move(next);
    }
    return current;
}

Spans RowShape::minus(const RowShape& inner) const {
    Spans result;
    for (const Span& row : rows) {
        if (row.right <= row.left) {
            continue;
        }
        const int index = row.y - inner.top;
        // An empty hole stands for a row that the inner shape does not have, which leaves the
        // whole outer row.
        Span hole{row.y, row.left, row.left};
        if (index >= 0 && index < int(inner.rows.size())) {
            hole = inner.rows[size_t(index)];
        }
        // Limiting the hole to the row keeps an inner shape that sticks out from adding pixels.
        // Row 0 to 10 with hole 3 to 7 gives 0 to 3 and 7 to 10; with hole -2 to 7 just 7 to 10 is
        // left.
        hole.left = std::clamp(hole.left, row.left, row.right);
        hole.right = std::clamp(hole.right, hole.left, row.right);
        if (hole.right <= hole.left) {
            result.push_back(row);
            continue;
        }
        if (hole.left > row.left) {
            result.push_back({row.y, row.left, hole.left});
        }
        if (row.right > hole.right) {
            result.push_back({row.y, hole.right, row.right});
        }
    }
    return result;
}

Spans RowShape::spans() const {
    Spans result;
    for (const Span& row : rows) {
        if (row.right > row.left) {
            result.push_back(row);
        }
    }
    return result;
}

RowShape rectangleShape(const Box& box) {
    RowShape shape{box.top, {}};
    if (box.empty()) {
        return shape;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        shape.rows.push_back({y, box.left, box.right});
    }
    return shape;
}

// Works in doubled coordinates around the centre, so pixel centres are whole numbers, and covers a
// centre when x²h² + y²w² <= w²h². A 4 x 4 box gives columns 1 to 2 in its outer rows and 0 to 3
// in the two middle ones.
RowShape ellipseShape(const Box& box) {
    RowShape shape{box.top, {}};
    if (box.empty()) {
        return shape;
    }
    using Wide = __int128;
    const int64_t w = box.width();
    const int64_t h = box.height();
    // The product outgrows 64 bits for a square of 60,000 pixels a side, hence the wide type.
    const Wide limit = Wide(w * w) * Wide(h * h);
    const int64_t middleColumn = (w - 1) / 2; // the left one of two for an even width
    for (int64_t j = 0; j < h; ++j) {
        const int64_t y = 2 * j + 1 - h;
        // Middle rows are made to reach both sides of the box. In a 100 x 2 box the test alone
        // would refuse column 0, as 39,204 + 10,000 exceeds 40,000.
        const bool middleRow = (h % 2 == 1) ? j == (h - 1) / 2 : (j == h / 2 - 1 || j == h / 2);
        int64_t first = 0; // leftmost covered column, counted from the box's left
        if (!middleRow) {
            // The covered columns of a row form a run around the centre: find its left end.
            int64_t low = 0;
            // One past the middle column stands for no covered column at all.
            int64_t high = middleColumn + 1;
            const Wide rowPart = Wide(y * y) * Wide(w * w);
            while (low < high) {
                const int64_t i = (low + high) / 2;
                const int64_t x = 2 * i + 1 - w;
                if (Wide(x * x) * Wide(h * h) + rowPart <= limit) {
                    high = i;
                } else {
                    low = i + 1;
                }
            }
            // Where no centre is covered, the row still gets its middle column, or the middle two
            // for an even width, so the shape has no gaps.
            first = std::min(low, middleColumn);
        }
        shape.rows.push_back({box.top + int(j), box.left + int(first), box.right - int(first)});
    }
    return shape;
}

// Steps along the longer axis and leaves out the end point, so joined segments visit a shared
// corner once. Equal points visit nothing, which also avoids a division by zero.
void forEachLinePixel(Point from, Point to, const std::function<void(int x, int y)>& visit) {
    const int64_t dx = int64_t(to.x) - from.x;
    const int64_t dy = int64_t(to.y) - from.y;
    const int64_t adx = std::llabs(dx);
    const int64_t ady = std::llabs(dy);
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    if (adx >= ady) {
        for (int64_t step = 0; step < adx; ++step) {
            // Rounds step * ady / adx to the nearest, halves away from the start. From (0, 0) to
            // (4, 2) this visits (0, 0), (1, 1), (2, 1) and (3, 2).
            const int64_t minor = (2 * step * ady + adx) / (2 * adx);
            visit(from.x + int(step) * sx, from.y + int(minor) * sy);
        }
    } else {
        for (int64_t step = 0; step < ady; ++step) {
            const int64_t minor = (2 * step * adx + ady) / (2 * ady);
            visit(from.x + int(minor) * sx, from.y + int(step) * sy);
        }
    }
}

Spans polygonSpans(const std::vector<Point>& points) {
    Spans result;
    if (points.size() < 3) {
        return result;
    }
    int top = points[0].y;
    int bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> crossings;
    for (int y = top; y < bottom; ++y) {
        // Rows are sampled at half heights, which no corner can have, so a closed outline crosses
        // each row an even number of times.
        const double cy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // A level edge crosses no sample line, and its zero height would be a divisor below.
            if (a.y == b.y) {
                continue;
            }
            // Taking the edge from top to bottom gives two polygons that share it the same
            // crossing, whichever way each runs along it.
            const Point& upper = a.y < b.y ? a : b;
            const Point& lower = a.y < b.y ? b : a;
            if (cy < upper.y || cy >= lower.y) {
                continue;
            }
            crossings.push_back(upper.x + (cy - upper.y) * double(lower.x - upper.x) /
                                              double(lower.y - upper.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Pairs of crossings bound the inside, so parts that the outline covers twice stay empty.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel belongs to the span when its centre is at or past the left crossing and
            // before the right one: crossings 2.5 and 6 give columns 2 to 5.
            const int left = int(std::ceil(crossings[i] - 0.5));
            const int right = int(std::ceil(crossings[i + 1] - 0.5));
            if (right > left) {
                result.push_back({y, left, right});
            }
        }
    }
    return result;
}

// The step count keeps neighbouring points within one pixel of each other on both axes: a longest
// leg of 10 gives 30 steps. Four equal points answer a single point.
std::vector<Point> bezierPoints(Point p0, Point p1, Point p2, Point p3) {
    const auto reach = [](Point a, Point b) {
        return std::max(std::abs(int64_t(a.x) - b.x), std::abs(int64_t(a.y) - b.y));
    };
    const int64_t longest = std::max({reach(p0, p1), reach(p1, p2), reach(p2, p3)});
    // The curve moves at most three times the longest control leg per unit of t.
    const int64_t steps = std::max<int64_t>(1, 3 * longest);
    std::vector<Point> points;
    points.push_back(p0);
    for (int64_t i = 1; i <= steps; ++i) {
        const double t = double(i) / double(steps);
        const double u = 1 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        const Point p{int(std::floor(a * p0.x + b * p1.x + c * p2.x + d * p3.x + 0.5)),
                      int(std::floor(a * p0.y + b * p1.y + c * p2.y + d * p3.y + 0.5))};
        // Small steps often round to the same pixel, which is listed once in a row.
        if (!(p == points.back())) {
            points.push_back(p);
        }
    }
    if (!(points.back() == p3)) {
        points.push_back(p3);
    }
    return points;
}

Spans floodRegion(const Box& clip, Point start, const std::function<bool(int x, int y)>& fillable) {
    // Testing the start first spares sampling the whole clip when there is nothing to fill.
    if (clip.empty() || !clip.contains(start.x, start.y) || !fillable(start.x, start.y)) {
        return {};
    }
    std::vector<uint8_t> grid(size_t(clip.width()) * size_t(clip.height()));
    uint8_t* cell = grid.data();
    for (int y = clip.top; y < clip.bottom; ++y) {
        for (int x = clip.left; x < clip.right; ++x) {
            *cell++ = fillable(x, y) ? 1 : 0;
        }
    }
    return floodGrid(grid, clip, start);
}

namespace {

static_assert(std::endian::native == std::endian::little, "the runs are read a word at a time");

/** The first position of [from, to) whose byte is not `value`, or `to`. */
int endOfRun(const uint8_t* line, int from, int to, uint8_t value) {
    // Multiplying copies the byte into all eight places, so one XOR compares eight cells and
    // leaves zero bytes where they agree.
    const uint64_t pattern = 0x0101010101010101ull * value;
    for (; from + 8 <= to; from += 8) {
        uint64_t word;
        std::memcpy(&word, line + from, 8);
        if (const uint64_t differs = word ^ pattern; differs != 0) {
            // The lowest byte of the word is the first cell, so trailing zeros count the agreeing
            // cells: a difference in the third byte gives 16 to 23 zeros, hence 2.
            return from + std::countr_zero(differs) / 8;
        }
    }
    while (from < to && line[from] == value) {
        ++from;
    }
    return from;
}

/** The least position p >= to with every byte of [p, from) equal to `value`. */
int startOfRun(const uint8_t* line, int from, int to, uint8_t value) {
    const uint64_t pattern = 0x0101010101010101ull * value;
    for (; from - 8 >= to; from -= 8) {
        uint64_t word;
        std::memcpy(&word, line + from - 8, 8);
        if (const uint64_t differs = word ^ pattern; differs != 0) {
            // Going backwards, the highest byte is the cell nearest to from, so leading zeros are
            // counted.
            return from - std::countl_zero(differs) / 8;
        }
    }
    while (from > to && line[from - 1] == value) {
        --from;
    }
    return from;
}

/** The first position of [from, to) whose byte is `value`, or `to`. */
int nextOf(const uint8_t* line, int from, int to, uint8_t value) {
    if (from >= to) {
        return to;
    }
    const void* found = std::memchr(line + from, value, size_t(to - from));
    return found != nullptr ? int(static_cast<const uint8_t*>(found) - line) : to;
}

} // namespace

// The grid holds the clip row by row without gaps, 1 for open cells; filled ones are changed to 2.
// Both start and the answered spans are in the coordinates of the clip, not of the grid.
Spans floodGrid(std::vector<uint8_t>& grid, const Box& clip, Point start) {
    // Scanline fill: a seed grows into the whole open run of its row, which is marked filled,
    // and seeds the first pixel of every open run beside it in the rows above and below.
    // Filled runs are whole runs, so no two of them touch in a row and each is one span.
    constexpr uint8_t open = 1;
    constexpr uint8_t filled = 2;
    Spans result;
    if (clip.empty() || !clip.contains(start.x, start.y)) {
        return result;
    }
    const int width = clip.width();
    const int height = clip.height();
    const auto row = [&](int y) { return grid.data() + size_t(y) * size_t(width); };
    if (row(start.y - clip.top)[start.x - clip.left] != open) {
        return result;
    }
    std::vector<Span> found;
    // Counts are kept one place further on, so that the running sum below turns them into the
    // start of each row's spans.
    std::vector<int> perRow(size_t(height) + 1, 0);
    std::vector<Point> seeds{{start.x - clip.left, start.y - clip.top}};
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        uint8_t* line = row(seed.y);
        // Another seed may have filled this run since the seed was pushed.
        if (line[seed.x] != open) {
            continue;
        }
        const int left = startOfRun(line, seed.x, 0, open);
        const int right = endOfRun(line, seed.x + 1, width, open);
        // Marking the run is what ends the search; otherwise neighbouring rows would seed each
        // other without end.
        std::memset(line + left, filled, size_t(right - left));
        found.push_back({seed.y, left, right});
        ++perRow[size_t(seed.y) + 1];
        for (const int y : {seed.y - 1, seed.y + 1}) {
            if (y < 0 || y >= height) {
                continue;
            }
            const uint8_t* beside = row(y);
            // Looks at the columns of the run itself, so areas that touch just at a corner stay
            // separate. The seeded run may reach beyond left and right; it is followed to its full
            // length when the seed is taken.
            for (int x = nextOf(beside, left, right, open); x < right;
                 x = nextOf(beside, x, right, open)) {
                seeds.push_back({x, y});
                x = endOfRun(beside, x, right, open);
            }
        }
    }
    // In order of rows, and within a row of columns.
    for (size_t y = 1; y < perRow.size(); ++y) {
        // Rows with 2, 0 and 3 spans turn 0, 2, 0, 3 into 0, 2, 2, 5.
        perRow[y] += perRow[y - 1];
    }
    result.resize(found.size());
    // A copy serves as the write positions because perRow must still bound the rows for the sort.
    std::vector<int> next(perRow.begin(), perRow.end() - 1);
    for (const Span& span : found) {
        result[size_t(next[size_t(span.y)]++)] = {span.y + clip.top, span.left + clip.left,
                                                  span.right + clip.left};
    }
    // Spans arrive in the order the seeds were taken, so each row still has to be sorted by
    // column.
    for (size_t y = 0; y + 1 < perRow.size(); ++y) {
        std::sort(result.begin() + perRow[y], result.begin() + perRow[y + 1],
                  [](const Span& a, const Span& b) { return a.left < b.left; });
    }
    return result;
}

} // namespace vcl::raster
