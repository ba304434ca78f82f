#pragma once

#include "vcl/graphics/DrawingStyles.h"
#include "vcl/graphics/PixelSurface.h"
#include "vcl/graphics/Rasterizer.h"

#include <optional>
#include <vector>

namespace vcl {

/** The pen as drawing sees it: a colour already resolved to $00BBGGRR. */
struct PenSpec {
    TColorRef color = 0;
    TPenStyle style = psSolid;
    TPenMode mode = pmCopy;
    int width = 1;
};

/** The brush as drawing sees it. A pattern, when given, takes the place of the style. */
struct BrushSpec {
    TColorRef color = 0xFFFFFF;
    TBrushStyle style = bsSolid;
    const PixelSurface* pattern = nullptr;
    raster::Point origin;
};

/**
 * The background of a device: the colour of the gaps of dashed and dotted pens and of the
 * unset pixels of a hatch, used only while `opaque`.
 */
struct BackgroundSpec {
    TColorRef color = 0xFFFFFF;
    bool opaque = true;
};

/**
 * Draws on a pixel surface by the exact rules of raster:: with a pen, a brush and a background,
 * never outside the clip box. This is the drawing engine behind the canvas of bitmaps and
 * controls.
 */
class SurfacePainter {
public:
    /** The clip is cut to the surface. */
    SurfacePainter(PixelSurface& surface, const raster::Box& clip);

    PenSpec pen;
    BrushSpec brush;
    BackgroundSpec background;

    const raster::Box& clip() const { return clip_; }
    PixelSurface& surface() { return surface_; }

    /** The brush over the box, copied (no pen mode). */
    void fillRect(const raster::Box& box);
    /** A one-pixel frame of the box in the brush. */
    void frameRect(const raster::Box& box);
    /** Outline in the pen, inside in the brush, both through the pen mode. */
    void rectangle(const raster::Box& box);
    void ellipse(const raster::Box& box);
    void polygon(const std::vector<raster::Point>& points);
    /**
     * A line without its end pixel. `phase` is the position in the pen's dash pattern; it
     * advances by one for every pixel along the line, drawn or clipped, so a polyline keeps its
     * pattern across segments.
     */
    void line(raster::Point from, raster::Point to, int& phase);
    /** A polyline through every point, the last pixel included. */
    void polyline(const std::vector<raster::Point>& points);
    /**
     * Fills with the brush (copied) the 4-connected area around `start`: up to pixels of
     * `color` (fsBorder) or over pixels of `color` (fsSurface). False when nothing was filled.
     */
    bool floodFill(raster::Point start, TColorRef color, TFillStyle style);
    /** Inverts every other pixel of the box's one-pixel frame: those with x + y even. */
    void invertFocusFrame(const raster::Box& box);

    void setPixel(int x, int y, TColorRef color);
    /** The colour of a pixel, or nothing outside the clip. */
    std::optional<TColorRef> pixel(int x, int y) const;

    /**
     * Copies `source`'s pixels of `sourceBox` into `destBox` through the copy mode (the pattern
     * operand is the brush): a pixel of the destination takes the source pixel at
     * sourceBox.left + (x - destBox.left) * sourceWidth / destWidth (the same for rows, division
     * truncating), so enlarging repeats and shrinking skips pixels. Source pixels outside the
     * source are left out, and so are, when given, pixels of the `transparent` colour and
     * pixels whose `mask` pixel (a surface of the source's size) is not 0. Boxes of no area
     * draw nothing. Source and destination may be the same surface.
     */
    void copyFrom(const PixelSurface& source, const raster::Box& sourceBox,
                  const raster::Box& destBox, TCopyMode mode,
                  std::optional<TColorRef> transparent = std::nullopt,
                  const PixelSurface* mask = nullptr);

private:
    std::optional<uint32_t> brushValueAt(int x, int y) const;
    uint32_t mix(TPenMode mode, uint32_t pen, uint32_t dest) const;
    void plotPen(int x, int y, uint32_t value);
    void plotPenStyled(int x, int y, int phase, uint32_t penValue);
    void fillSpans(const raster::Spans& spans, bool throughPenMode);
    void drawOutline(const raster::RowShape& shape, const raster::Box& box, bool ellipse);
    void strokeShape(const raster::Box& box, bool ellipse);
    bool penOn(int phase) const;

    PixelSurface& surface_;
    raster::Box clip_;
};

} // namespace vcl
