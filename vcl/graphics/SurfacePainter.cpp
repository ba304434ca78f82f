/*
 * Draws lines, shapes, flood fills and bitmap copies onto a PixelSurface, one row or one pixel at
 * a time. Shapes arrive from the raster functions as spans or path pixels; brush areas go through
 * fillSpans and pen pixels through plotPen, which combines them with the surface in mix. Colours
 * are turned into the surface's own pixel values before any combining, so the bit operations work
 * on values, not on colours. The pen, brush and background are read when a drawing call runs, so
 * they must be set before it. Every write is limited to clip_, which lies within the surface.
 * Dashes follow a phase that counts path pixels, and line leaves that count with its caller.
 */
#include "vcl/graphics/SurfacePainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vcl {
namespace {

using raster::Box;
using raster::Point;
using raster::RowShape;
using raster::Span;
using raster::Spans;

// The remainder in [0, divisor) for a positive divisor. The % operator keeps the sign of the
// value, so a pixel left of the brush origin needs the correction: -2 % 8 is -2, which becomes 6.
int positiveMod(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// Tells whether a pixel of the 8 by 8 hatch cell carries the brush colour. px and py must already
// be reduced to 0..7; the rising diagonal relies on it, as its pixels are those with px + py == 7.
// Styles without a hatch give false.
bool hatchSet(TBrushStyle style, int px, int py) {
    switch (style) {
    case bsHorizontal:
        return py == 0;
    case bsVertical:
        return px == 0;
    case bsFDiagonal:
        return px == py;
    case bsBDiagonal:
        return px + py == 7;
    case bsCross:
        return px == 0 || py == 0;
    case bsDiagCross:
        return px == py || px + py == 7;
    default:
        return false;
    }
}

// On and off lengths of the dashed and dotted pens, starting with "on".
std::pair<const int*, int> dashPattern(TPenStyle style) {
    // Lengths are in path pixels, and even indexes are "on". The null pointer returned for the
    // other styles is how penOn and strokeShape recognise a pen without a pattern.
    static constexpr int Dash[] = {18, 6};
    static constexpr int Dot[] = {3, 3};
    static constexpr int DashDot[] = {9, 6, 3, 6};
    static constexpr int DashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case psDash:
        return {Dash, 2};
    case psDot:
        return {Dot, 2};
    case psDashDot:
        return {DashDot, 4};
    case psDashDotDot:
        return {DashDotDot, 6};
    default:
        return {nullptr, 0};
    }
}

// Packs a position into one key for the hash sets. Each coordinate passes through uint32_t first,
// so that a negative y is not sign-extended over the half that holds x.
uint64_t pointKey(int x, int y) {
    return uint64_t(uint32_t(x)) << 32 | uint32_t(y);
}

// One pixel of a stroked path with its place in the dash pattern.
struct PathPixel {
    int x;
    int y;
    // The pixel's index along the path, reduced by the pattern's period only in penOn.
    int phase;
};

} // namespace

// Intersecting with the surface bounds here is what lets the other methods test clip_ alone before
// they touch a pixel. A clip wholly outside the surface leaves nothing to draw on.
SurfacePainter::SurfacePainter(PixelSurface& surface, const Box& clip)
    : surface_(surface), clip_(clip.intersected(Box{0, 0, surface.width(), surface.height()})) {}

// Combines a pen or brush value p with the present pixel value d, bit by bit. A mode not listed
// leaves d as it is.
uint32_t SurfacePainter::mix(TPenMode mode, uint32_t p, uint32_t d) const {
    uint32_t r = d;
    switch (mode) {
    case pmBlack:
        r = 0;
        break;
    case pmWhite:
        r = ~0u;
        break;
    case pmNop:
        r = d;
        break;
    case pmNot:
        r = ~d;
        break;
    case pmCopy:
        r = p;
        break;
    case pmNotCopy:
        r = ~p;
        break;
    case pmMergePenNot:
        r = p | ~d;
        break;
    case pmMaskPenNot:
        r = p & ~d;
        break;
    case pmMergeNotPen:
        r = ~p | d;
        break;
    case pmMaskNotPen:
        r = ~p & d;
        break;
    case pmMerge:
        r = p | d;
        break;
    case pmNotMerge:
        r = ~(p | d);
        break;
    case pmMask:
        r = p & d;
        break;
    case pmNotMask:
        r = ~(p & d);
        break;
    case pmXor:
        r = p ^ d;
        break;
    case pmNotXor:
        r = ~(p ^ d);
        break;
    }
    // The complements set bits beyond the width of a pixel, so the result is cut back to the bits
    // the format has.
    return r & surface_.valueMask();
}

// Walks through the on and off lengths until the phase falls into one. For psDashDot the period is
// 24; phase 16 passes 9 (7 left) and 6 (1 left) and lands in the 3 at index 2, which is even, so
// the pen is on. Pens wider than one pixel ignore the pattern and are on throughout.
bool SurfacePainter::penOn(int phase) const {
    const auto [lengths, count] = dashPattern(pen.style);
    if (lengths == nullptr || pen.width > 1) {
        return true;
    }
    int period = 0;
    for (int i = 0; i < count; ++i) {
        period += lengths[i];
    }
    int position = positiveMod(phase, period);
    for (int i = 0; i < count; ++i) {
        if (position < lengths[i]) {
            return i % 2 == 0;
        }
        position -= lengths[i];
    }
    // The position is below the period, so the loop has returned by now; this only completes the
    // function.
    return true;
}

// Reads the pixel before writing it, so painting the same pixel twice can differ from painting it
// once: with pmXor the second time restores the old value. Callers that stroke and fill one shape
// therefore keep the two areas apart.
void SurfacePainter::plotPen(int x, int y, uint32_t value) {
    if (clip_.contains(x, y)) {
        surface_.setPixel(x, y, mix(pen.mode, value, surface_.pixel(x, y)));
    }
}

void SurfacePainter::plotPenStyled(int x, int y, int phase, uint32_t penValue) {
    if (penOn(phase)) {
        plotPen(x, y, penValue);
    } else if (background.opaque) {
        // The gaps of a dashed line also go through the pen mode, but with the background colour.
        // With a transparent background they are left untouched.
        plotPen(x, y, surface_.valueOf(background.color));
    }
}

// The value the brush gives to a pixel, or nothing where the surface must stay as it is. A
// non-empty pattern takes precedence over the style, even over bsClear. Patterns and hatches are
// anchored at brush.origin and not at the shape, so neighbouring areas filled with one origin join
// without a seam.
std::optional<uint32_t> SurfacePainter::brushValueAt(int x, int y) const {
    if (brush.pattern != nullptr && !brush.pattern->empty()) {
        const int px = positiveMod(x - brush.origin.x, brush.pattern->width());
        const int py = positiveMod(y - brush.origin.y, brush.pattern->height());
        return surface_.valueOf(brush.pattern->colorAt(px, py));
    }
    switch (brush.style) {
    case bsSolid:
        return surface_.valueOf(brush.color);
    case bsClear:
        return std::nullopt;
    default:
        if (hatchSet(brush.style, positiveMod(x - brush.origin.x, 8),
                     positiveMod(y - brush.origin.y, 8))) {
            return surface_.valueOf(brush.color);
        }
        if (background.opaque) {
            return surface_.valueOf(background.color);
        }
        return std::nullopt;
    }
}

// Paints spans with the brush, cutting each to the clip since the raster shapes know nothing of
// it. With throughPenMode the brush value is combined with the surface by pen.mode, as the insides
// of stroked shapes need; without it the value replaces the pixel.
void SurfacePainter::fillSpans(const Spans& spans, bool throughPenMode) {
    const bool plainSolid =
        (brush.pattern == nullptr || brush.pattern->empty()) && brush.style == bsSolid;
    if ((brush.pattern == nullptr || brush.pattern->empty()) && brush.style == bsClear) {
        return;
    }
    const uint32_t solid = surface_.valueOf(brush.color);
    // Only a solid brush that replaces pixels can go in whole runs; a pen mode has to read each
    // pixel first.
    if (plainSolid && !throughPenMode) {
        for (const Span& span : spans) {
            const int left = std::max(span.left, clip_.left);
            const int right = std::min(span.right, clip_.right);
            if (span.y >= clip_.top && span.y < clip_.bottom && left < right) {
                surface_.fillRun(span.y, left, right, solid);
            }
        }
        return;
    }
    // Pattern colours are looked up once per pattern pixel, not once per painted pixel.
    std::unordered_map<uint32_t, uint32_t> patternValues;
    for (const Span& span : spans) {
        if (span.y < clip_.top || span.y >= clip_.bottom) {
            continue;
        }
        const int left = std::max(span.left, clip_.left);
        const int right = std::min(span.right, clip_.right);
        for (int x = left; x < right; ++x) {
            std::optional<uint32_t> value;
            if (plainSolid) {
                value = solid;
            } else if (brush.pattern != nullptr && !brush.pattern->empty()) {
                const int px = positiveMod(x - brush.origin.x, brush.pattern->width());
                const int py = positiveMod(span.y - brush.origin.y, brush.pattern->height());
                // The key holds the position within the pattern, row in the high half and column
                // in the low half, so repeats of the pattern across the area share one entry.
                const uint32_t key = uint32_t(py) << 16 | uint32_t(px);
                auto found = patternValues.find(key);
                if (found == patternValues.end()) {
                    found =
                        patternValues.emplace(key, surface_.valueOf(brush.pattern->colorAt(px, py)))
                            .first;
                }
                value = found->second;
            } else {
                value = brushValueAt(x, span.y);
            }
            // A gap of a hatch over a transparent background has no value and keeps the pixel.
            if (!value) {
                continue;
            }
            const uint32_t result =
                throughPenMode ? mix(pen.mode, *value, surface_.pixel(x, span.y)) : *value;
            surface_.setPixel(x, span.y, result);
        }
    }
}

// Unlike rectangle, this does not normalize the box: one with swapped edges counts as empty and
// paints nothing.
void SurfacePainter::fillRect(const Box& box) {
    if (box.empty()) {
        return;
    }
    fillSpans(raster::rectangleShape(box).spans(), false);
}

// A frame one pixel thick in the brush, not the pen: the box without the pixels whose four
// neighbours all lie in it. A box one or two pixels across has no such inner pixels and is painted
// whole.
void SurfacePainter::frameRect(const Box& box) {
    if (box.empty()) {
        return;
    }
    const RowShape shape = raster::rectangleShape(box);
    fillSpans(shape.minus(shape.eroded(1)), false);
}

// Inverts every second pixel of the box's edge, so a second call with the same box and clip
// restores the surface if nothing was drawn there in between. The choice depends on x + y on the
// surface, not on the box: (10, 4) is inverted and (11, 4) is not, wherever the box begins.
void SurfacePainter::invertFocusFrame(const Box& box) {
    if (box.empty()) {
        return;
    }
    const RowShape shape = raster::rectangleShape(box);
    const uint32_t mask = surface_.valueMask();
    for (const Span& span : shape.minus(shape.eroded(1))) {
        for (int x = span.left; x < span.right; ++x) {
            if (((x + span.y) & 1) == 0 && clip_.contains(x, span.y)) {
                surface_.setPixel(x, span.y, ~surface_.pixel(x, span.y) & mask);
            }
        }
    }
}

void SurfacePainter::drawOutline(const RowShape& shape, const Box& box, bool ellipse) {
    // The pattern of a dashed outline runs clockwise from the top-left corner for a rectangle,
    // and counter-clockwise from the right end of the middle row for an ellipse.
    const Spans outline = shape.minus(shape.eroded(1));
    // The spans come row by row, but the dashes must run around the shape, so each pixel gets a
    // sort key for its place on the way round.
    std::vector<std::pair<double, Point>> ordered;
    const int w = box.width();
    const int h = box.height();
    for (const Span& span : outline) {
        for (int x = span.left; x < span.right; ++x) {
            const int y = span.y;
            double key = 0;
            if (ellipse) {
                // Doubled coordinates keep the pixel centres whole numbers. Y is negated because
                // rows grow downwards, which makes the angle grow counter-clockwise; atan2 gives
                // negative angles for the lower half, and adding a full turn puts these after the
                // upper half.
                key = std::atan2(-double(2 * y + 1 - (box.top + box.bottom)),
                                 double(2 * x + 1 - (box.left + box.right)));
                if (key < 0) {
                    key += 2 * std::numbers::pi;
                }
            } else if (y == box.top) {
                // The key is the distance walked from the top-left corner. In a box 4 wide and 3
                // high the top row has 0 to 3, the right column 4 and 5, the rest of the bottom
                // row 6 to 8 and the left column 9. The order of the tests gives each corner to
                // one side only.
                key = x - box.left;
            } else if (x == box.right - 1) {
                key = (w - 1) + (y - box.top);
            } else if (y == box.bottom - 1) {
                key = (w - 1) + (h - 1) + (box.right - 1 - x);
            } else {
                key = 2 * (w - 1) + (h - 1) + (box.bottom - 1 - y);
            }
            ordered.push_back({key, Point{x, y}});
        }
    }
    // Stable, so that ellipse pixels at the same angle keep their row order and the dashes come
    // out the same each time.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const uint32_t penValue = surface_.valueOf(pen.color);
    int phase = 0;
    for (const auto& [key, point] : ordered) {
        // The phase advances for clipped pixels too, so the dashes do not shift when only part of
        // the outline is visible.
        plotPenStyled(point.x, point.y, phase++, penValue);
    }
}

// Draws the border with the pen and the inside with the brush, both through the pen mode. The two
// areas are disjoint, so each pixel is combined with the surface once.
void SurfacePainter::strokeShape(const Box& givenBox, bool ellipse) {
    const Box box = givenBox.normalized();
    const auto shapeOf = [ellipse](const Box& b) {
        return ellipse ? raster::ellipseShape(b) : raster::rectangleShape(b);
    };
    // Without a border the brush covers the whole box, including the edge pixels a pen would have
    // taken.
    if (pen.style == psClear) {
        fillSpans(shapeOf(box).spans(), true);
        return;
    }
    const int width = std::max(1, pen.width);
    // A wide border straddles the edge of the box, with the odd pixel inside: width 4 goes 1 pixel
    // outward and 3 inward. A psInsideFrame pen keeps the box as the outer limit, so its full
    // width lies inside.
    const int outward = (width > 1 && pen.style != psInsideFrame) ? (width - 1) / 2 : 0;
    const Box outer = box.inflated(outward);
    const RowShape shape = shapeOf(outer);
    // Eroding the outer shape as many times as the pen is wide leaves the brush area; what was
    // peeled off is the border. If the pen is too wide for the box, nothing is left for the brush.
    const RowShape inside = shape.eroded(width);
    fillSpans(inside.spans(), true);
    // Only one-pixel patterned pens need the pixels in order around the shape. Solid and wide ones
    // can be plotted row by row.
    if (width == 1 && dashPattern(pen.style).first != nullptr) {
        drawOutline(shape, outer, ellipse);
        return;
    }
    const uint32_t penValue = surface_.valueOf(pen.color);
    for (const Span& span : shape.minus(inside)) {
        for (int x = span.left; x < span.right; ++x) {
            plotPen(x, span.y, penValue);
        }
    }
}

void SurfacePainter::rectangle(const Box& box) {
    strokeShape(box, false);
}

void SurfacePainter::ellipse(const Box& box) {
    strokeShape(box, true);
}

namespace {

// The pixels of consecutive segments (each without its end pixel) with their dash phases.
std::vector<PathPixel> pathPixels(const std::vector<Point>& points, bool closed, int& phase) {
    std::vector<PathPixel> pixels;
    // An open path needs at least one point here, as the subtraction is unsigned and would wrap on
    // an empty list; the callers pass two or more. A closed path has one more segment, from the
    // last point back to the first.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        raster::forEachLinePixel(points[i], points[(i + 1) % points.size()], [&](int x, int y) {
            // The phase runs on from segment to segment, so dashes continue around corners. As
            // each segment leaves out its end pixel, a shared corner comes only from the segment
            // that starts there.
            pixels.push_back({x, y, phase++});
        });
    }
    return pixels;
}

// A wide pen stamps a square of its width on every pixel of the path, each pixel once.
std::vector<PathPixel> stamped(const std::vector<PathPixel>& pixels, int width) {
    if (width <= 1) {
        return pixels;
    }
    std::vector<PathPixel> result;
    std::unordered_set<uint64_t> seen;
    // For an even width the square extends one pixel further right and down: width 4 covers
    // offsets -1 to 2.
    const int before = (width - 1) / 2;
    for (const PathPixel& p : pixels) {
        for (int dy = -before; dy < width - before; ++dy) {
            for (int dx = -before; dx < width - before; ++dx) {
                // Where stamps overlap, the first one keeps the pixel and its phase. Without the
                // set, neighbouring stamps would combine most pixels several times, and a mode
                // such as pmXor would cancel itself out.
                if (seen.insert(pointKey(p.x + dx, p.y + dy)).second) {
                    result.push_back({p.x + dx, p.y + dy, p.phase});
                }
            }
        }
    }
    return result;
}

} // namespace

// Draws up to, but not including, the end pixel. The phase is the caller's, so joined lines can
// carry one dash pattern on and do not paint the joint twice.
void SurfacePainter::line(Point from, Point to, int& phase) {
    if (pen.style == psClear) {
        // A clear pen still advances the phase by the number of pixels the line would have had,
        // one per step along the longer axis.
        phase += std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        return;
    }
    const uint32_t penValue = surface_.valueOf(pen.color);
    for (const PathPixel& p : stamped(pathPixels({from, to}, false, phase), pen.width)) {
        plotPenStyled(p.x, p.y, p.phase, penValue);
    }
}

void SurfacePainter::polyline(const std::vector<Point>& points) {
    if (points.empty() || pen.style == psClear) {
        return;
    }
    int phase = 0;
    std::vector<PathPixel> pixels;
    if (points.size() >= 2) {
        pixels = pathPixels(points, false, phase);
    }
    // The segments leave out their end pixels, so the last point is added here. This also makes a
    // single point draw one pixel, or one stamp of a wide pen.
    pixels.push_back({points.back().x, points.back().y, phase});
    const uint32_t penValue = surface_.valueOf(pen.color);
    for (const PathPixel& p : stamped(pixels, pen.width)) {
        plotPenStyled(p.x, p.y, p.phase, penValue);
    }
}

// Two points are enough: the closed path then runs there and back. The outline pixels are
// collected first, because the inside has to know which pixels to leave to the pen.
void SurfacePainter::polygon(const std::vector<Point>& points) {
    if (points.size() < 2) {
        return;
    }
    std::vector<PathPixel> outline;
    std::unordered_set<uint64_t> onOutline;
    if (pen.style != psClear) {
        int phase = 0;
        outline = stamped(pathPixels(points, true, phase), pen.width);
        for (const PathPixel& p : outline) {
            onOutline.insert(pointKey(p.x, p.y));
        }
    }
    // The inside is painted apart from the outline so that no pixel is combined twice.
    Spans inside;
    for (const Span& span : raster::polygonSpans(points)) {
        int start = span.left;
        // Splits each inner span at the outline pixels. A span [2, 8) with an outline pixel at 4
        // gives [2, 4) and [5, 8). The loop runs on to span.right itself so that the last run is
        // closed as well.
        for (int x = span.left; x <= span.right; ++x) {
            if (x == span.right || onOutline.count(pointKey(x, span.y)) != 0) {
                if (x > start) {
                    inside.push_back({span.y, start, x});
                }
                start = x + 1;
            }
        }
    }
    fillSpans(inside, true);
    const uint32_t penValue = surface_.valueOf(pen.color);
    for (const PathPixel& p : outline) {
        plotPenStyled(p.x, p.y, p.phase, penValue);
    }
}

// Fills the region around the start with the brush and tells whether there was one. A true result
// does not mean that pixels changed: a clear brush paints nothing.
bool SurfacePainter::floodFill(Point start, TColorRef color, TFillStyle style) {
    if (clip_.empty() || !clip_.contains(start.x, start.y)) {
        return false;
    }
    const uint32_t target = surface_.valueOf(color);
    // One byte for each pixel of the clip. The comparison with the target colour is done for the
    // whole clip before any painting, so freshly filled pixels cannot influence the search.
    std::vector<uint8_t> grid(size_t(clip_.width()) * size_t(clip_.height()));
    for (int y = clip_.top; y < clip_.bottom; ++y) {
        surface_.matchRun(y, clip_.left, clip_.right, target, style == fsSurface,
                          grid.data() + size_t(y - clip_.top) * size_t(clip_.width()));
    }
    const Spans region = raster::floodGrid(grid, clip_, start);
    if (region.empty()) {
        return false;
    }
    fillSpans(region, false);
    return true;
}

// Stores the colour directly, without the pen mode.
void SurfacePainter::setPixel(int x, int y, TColorRef color) {
    if (clip_.contains(x, y)) {
        surface_.setPixel(x, y, surface_.valueOf(color));
    }
}

// Nothing is returned outside the clip, even where the surface has a pixel.
std::optional<TColorRef> SurfacePainter::pixel(int x, int y) const {
    if (!clip_.contains(x, y)) {
        return std::nullopt;
    }
    return surface_.colorAt(x, y);
}

namespace {

/** A 5-6-5 pixel as the 8-bit channels of a 32-bit one (bits repeated downwards). */
inline uint32_t widened(uint32_t v) {
    const uint32_t r = v >> 11 & 31;
    const uint32_t g = v >> 5 & 63;
    const uint32_t b = v & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

/** Eight 16-bit words, held in one vector register. */
typedef uint16_t Words8 __attribute__((vector_size(16)));

#if defined(__x86_64__)
/**
 * widenRow's blocks sixteen pixels at a time on processors with 256-bit integer vectors;
 * returns how many pixels it widened. The quarters of the loaded words are reordered first, so
 * that interleaving within each half of the register puts the pixels in order.
 */
[[gnu::target("avx2")]] size_t widenBlocksWide(const uint8_t* in, uint8_t* out, size_t count) {
    const __m256i five = _mm256_set1_epi16(31);
    const __m256i six = _mm256_set1_epi16(63);
    const __m256i fourthByte = _mm256_set1_epi32(int(0xFF000000u));
    constexpr size_t block = 16;
    size_t i = 0;
    for (; i + block <= count; i += block) {
        // 0xD8 puts the quarters in the order 0, 2, 1, 3. The unpack instructions work on each
        // half separately, so the low unpack then takes quarters 0 and 1 (pixels 0 to 7) and the
        // high one quarters 2 and 3 (pixels 8 to 15).
        const __m256i from = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 2 * i)), 0xD8);
        const __m256i r = _mm256_srli_epi16(from, 11);
        const __m256i g = _mm256_and_si256(_mm256_srli_epi16(from, 5), six);
        const __m256i b = _mm256_and_si256(from, five);
        const __m256i high = _mm256_or_si256(_mm256_slli_epi16(r, 3), _mm256_srli_epi16(r, 2));
        // Green goes into the high byte and blue into the low byte. Interleaved with the red word,
        // this gives red << 16 | green << 8 | blue in each 32-bit pixel.
        const __m256i low = _mm256_or_si256(
            _mm256_slli_epi16(_mm256_or_si256(_mm256_slli_epi16(g, 2), _mm256_srli_epi16(g, 4)), 8),
            _mm256_or_si256(_mm256_slli_epi16(b, 3), _mm256_srli_epi16(b, 2)));
        auto* first = reinterpret_cast<__m256i*>(out + 4 * i);
        auto* last = reinterpret_cast<__m256i*>(out + 4 * i + 32);
        const __m256i keptFirst = _mm256_and_si256(_mm256_loadu_si256(first), fourthByte);
        const __m256i keptLast = _mm256_and_si256(_mm256_loadu_si256(last), fourthByte);
        _mm256_storeu_si256(first, _mm256_or_si256(keptFirst, _mm256_unpacklo_epi16(low, high)));
        _mm256_storeu_si256(last, _mm256_or_si256(keptLast, _mm256_unpackhi_epi16(low, high)));
    }
    // A multiple of sixteen; the caller must widen the remaining pixels itself.
    return i;
}
#endif

// The fourth byte of a 32-bit pixel is left as it is. Rows go in blocks of eight pixels on
// 16-bit lanes: the green and blue channels widened into one word, the red one into another,
// and the two interleaved into the low and high words of the 32-bit pixels.
void widenRow(const uint8_t* in, uint8_t* out, size_t count) {
    // The word order of the interleaving and the position of the fourth byte both depend on the
    // low word coming first in memory.
    static_assert(std::endian::native == std::endian::little);
#if defined(__x86_64__)
    // Asked once and kept, since the answer cannot change while the program runs.
    static const bool wideVectors = __builtin_cpu_supports("avx2");
    if (wideVectors) {
        // At most 15 pixels are left after this: one block of eight at most and up to seven single
        // ones below.
        const size_t done = widenBlocksWide(in, out, count);
        in += 2 * done;
        out += 4 * done;
        count -= done;
    }
#endif
    constexpr size_t block = 8;
    // Indexes 0 to 7 pick words from the first operand of the shuffle, 8 to 15 from the second, so
    // each low word is followed by its high word.
    constexpr Words8 firstPixels{0, 8, 1, 9, 2, 10, 3, 11};
    constexpr Words8 lastPixels{4, 12, 5, 13, 6, 14, 7, 15};
    // The fourth byte is the high byte of a pixel's high word.
    constexpr Words8 fourthByte{0, 0xFF00, 0, 0xFF00, 0, 0xFF00, 0, 0xFF00};
    size_t i = 0;
    for (; i + block <= count; i += block) {
        Words8 from;
        Words8 first;
        Words8 last;
        // memcpy allows rows at any alignment, which a cast to a vector pointer would not.
        std::memcpy(&from, in + 2 * i, sizeof(from));
        std::memcpy(&first, out + 4 * i, sizeof(first));
        std::memcpy(&last, out + 4 * i + sizeof(first), sizeof(last));
        const Words8 r = from >> 11;
        const Words8 g = from >> 5 & 63;
        const Words8 b = from & 31;
        const Words8 low = (g << 2 | g >> 4) << 8 | b << 3 | b >> 2;
        const Words8 high = r << 3 | r >> 2;
        first = (first & fourthByte) | __builtin_shuffle(low, high, firstPixels);
        last = (last & fourthByte) | __builtin_shuffle(low, high, lastPixels);
        std::memcpy(out + 4 * i, &first, sizeof(first));
        std::memcpy(out + 4 * i + sizeof(first), &last, sizeof(last));
    }
    for (; i < count; ++i) {
        uint16_t from;
        uint32_t to;
        std::memcpy(&from, in + 2 * i, 2);
        std::memcpy(&to, out + 4 * i, 4);
        to = (to & 0xFF000000u) | widened(from);
        std::memcpy(out + 4 * i, &to, 4);
    }
}

// Not one memcpy of the row, because the fourth byte of each target pixel has to survive, as it
// does in widenRow.
void copyRow32(const uint8_t* in, uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t from;
        uint32_t to;
        std::memcpy(&from, in + 4 * i, 4);
        std::memcpy(&to, out + 4 * i, 4);
        to = (to & 0xFF000000u) | (from & 0x00FFFFFFu);
        std::memcpy(out + 4 * i, &to, 4);
    }
}

/**
 * An unscaled plain copy between the true-colour formats the map views paint with (16-bit
 * boards onto 32-bit windows, and boards onto boards), row by row: each pixel becomes what
 * setPixel(valueOf(colorOf(value))) makes of it, so the result equals the general copy's.
 * False for other formats.
 */
bool copyRowsUnscaled(const PixelSurface& source, PixelSurface& dest, int offsetX, int offsetY,
                      const Box& target) {
    const TPixelFormat from = source.format();
    const TPixelFormat to = dest.format();
    const bool widen = from == pf16bit && to == pf32bit;
    const bool same = from == to && (from == pf16bit || from == pf32bit);
    if (!widen && !same) {
        return false;
    }
    // Only the pixels whose source lies in the source surface are copied.
    const int left = std::max(target.left, -offsetX);
    // A target pixel x reads source pixel x + offsetX, so x must lie in [-offsetX, width -
    // offsetX). With an offset of -4 and a source 10 wide, that is 4 to 13.
    const int right = std::min(target.right, source.width() - offsetX);
    const int top = std::max(target.top, -offsetY);
    const int bottom = std::min(target.bottom, source.height() - offsetY);
    if (left >= right || top >= bottom) {
        // Nothing overlaps the source, which still counts as done: the general copy would skip all
        // these pixels too.
        return true;
    }
    const auto count = size_t(right - left);
    for (int y = top; y < bottom; ++y) {
        const uint8_t* in =
            source.scanLine(y + offsetY) + size_t(left + offsetX) * (from == pf16bit ? 2 : 4);
        uint8_t* out = dest.scanLine(y) + size_t(left) * (to == pf16bit ? 2 : 4);
        if (from == pf16bit && to == pf16bit) {
            // Here the whole pixel is taken over, so the bytes can be copied directly. The rows
            // cannot overlap, because copyFrom replaces a source that is the target surface by a
            // copy.
            std::memcpy(out, in, count * 2);
            continue;
        }
        if (widen) {
            widenRow(in, out, count);
        } else {
            copyRow32(in, out, count);
        }
    }
    return true;
}

} // namespace

// Copies a box of the source, stretched to the destination box, and combines source, brush and
// target as the mode says. Pixels are skipped when they fall outside the source, when the mask is
// non-zero at the source position or when the source has the transparent colour. Positions outside
// the mask's bounds are copied.
void SurfacePainter::copyFrom(const PixelSurface& source, const Box& sourceBox, const Box& destBox,
                              TCopyMode mode, std::optional<TColorRef> transparent,
                              const PixelSurface* mask) {
    if (sourceBox.empty() || destBox.empty() || source.empty()) {
        return;
    }
    if (&source == &surface_) {
        // Overlapping copies within one surface read the pixels as they were before.
        const PixelSurface before = source;
        // The copy is a different object, so the nested call does not come back here.
        copyFrom(before, sourceBox, destBox, mode, transparent, mask);
        return;
    }
    const Box target = destBox.intersected(clip_);
    if (target.empty()) {
        return;
    }
    // Bits 16 to 23 of the mode form a truth table over brush, source and target. 0xCC has the
    // bits 2, 3, 6 and 7 set, the entries where the source bit is 1, so its result is the source
    // alone and needs neither brush nor target.
    const uint32_t rop = (mode >> 16) & 0xFF;
    const int64_t sw = sourceBox.width();
    const int64_t sh = sourceBox.height();
    const int64_t dw = destBox.width();
    const int64_t dh = destBox.height();
    if (rop == 0xCC && !transparent && mask == nullptr && sw == dw && sh == dh &&
        copyRowsUnscaled(source, surface_, sourceBox.left - destBox.left,
                         sourceBox.top - destBox.top, target)) {
        return;
    }
    const bool samePalette = isPaletted(source.format()) && isPaletted(surface_.format()) &&
                             source.palette() == surface_.palette();
    const uint32_t valueMask = surface_.valueMask();

    // Source values in this surface's terms: as they are, through a table for a paletted
    // source, computed for true colours, and looked up once per colour for a paletted target.
    const bool direct =
        samePalette || (source.format() == surface_.format() && !isPaletted(source.format()));
    std::vector<uint32_t> table;
    if (!direct && isPaletted(source.format())) {
        // One entry for each value a source pixel can have. A non-empty table also marks the
        // source as paletted for the choices below.
        table.resize(size_t(source.valueMask()) + 1);
        for (uint32_t value = 0; value < table.size(); ++value) {
            table[value] = surface_.valueOf(source.colorOf(value));
        }
    }
    const bool computed = !direct && table.empty() && !isPaletted(surface_.format());
    std::unordered_map<uint32_t, uint32_t> nearest;
    const auto toDest = [&](uint32_t value) {
        if (direct) {
            return value;
        }
        if (!table.empty()) {
            return table[value];
        }
        if (computed) {
            return surface_.valueOf(source.colorOf(value));
        }
        auto found = nearest.find(value);
        if (found == nearest.end()) {
            found = nearest.emplace(value, surface_.valueOf(source.colorOf(value))).first;
        }
        return found->second;
    };

    // The column mapping is the same for every row, so it is worked out once. It starts from the
    // whole destination box and not from the clipped one, so clipping does not shift the picture.
    // Stretching 2 columns to 4 reads 0, 0, 1, 1; shrinking 4 to 2 reads 0 and 2. The 64-bit
    // product keeps large boxes from overflowing.
    std::vector<int> columns(size_t(target.width()));
    for (int x = target.left; x < target.right; ++x) {
        columns[size_t(x - target.left)] =
            int(sourceBox.left + (int64_t(x) - destBox.left) * sw / dw);
    }
    for (int y = target.top; y < target.bottom; ++y) {
        const int sy = int(sourceBox.top + (int64_t(y) - destBox.top) * sh / dh);
        if (sy < 0 || sy >= source.height()) {
            continue;
        }
        for (int x = target.left; x < target.right; ++x) {
            const int sx = columns[size_t(x - target.left)];
            if (sx < 0 || sx >= source.width()) {
                continue;
            }
            if (mask != nullptr && mask->contains(sx, sy) && mask->pixel(sx, sy) != 0) {
                continue;
            }
            const uint32_t raw = source.pixel(sx, sy);
            // Compared as a colour of the source, before conversion, since different source
            // colours may become the same value on the target.
            if (transparent && source.colorOf(raw) == *transparent) {
                continue;
            }
            const uint32_t s = toDest(raw);
            if (rop == 0xCC) {
                surface_.setPixel(x, y, s);
                continue;
            }
            // Where the brush has no value, it counts as all zero bits.
            const uint32_t p = brushValueAt(x, y).value_or(0);
            const uint32_t d = surface_.pixel(x, y);
            uint32_t result = 0;
            // Each set bit of the code adds the pixel bits with one combination of brush (4),
            // source (2) and target (1). The code 0x66 has the bits 1, 2, 5 and 6 set: exactly one
            // of source and target is 1, whatever the brush, which is their exclusive or.
            for (uint32_t term = 0; term < 8; ++term) {
                if ((rop >> term) & 1) {
                    result |= ((term & 4) ? p : ~p) & ((term & 2) ? s : ~s) & ((term & 1) ? d : ~d);
                }
            }
            surface_.setPixel(x, y, result & valueMask);
        }
    }
}

} // namespace vcl
