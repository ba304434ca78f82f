#pragma once

#include "platform/TextOut.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/FontTypes.h"
#include "vcl/graphics/PixelSurface.h"
#include "vcl/graphics/Rasterizer.h"

#include <span>
#include <string_view>

namespace vcl {

/** The font a device context writes with; Height as the class library's font keeps it. */
struct FontSpec {
    String name = "MS Sans Serif";
    int height = -11;
    TFontStyles style;
    TFontCharset charset = DEFAULT_CHARSET;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

/** Measurements of a font in pixels. */
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0; // ascent + descent: the height of every line of text
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// Text is measured and drawn through Qt's fonts (so a Qt GUI application must exist; without
// one these raise std::logic_error), without anti-aliasing: every glyph pixel is either drawn
// in the text colour or left alone.

FontMetrics fontMetrics(const FontSpec& font);
/** Width (the sum of the characters' advances) and height (the font's line height). */
platform::TextExtent textExtent(const FontSpec& font, std::string_view ansi);
/**
 * Draws the glyphs of ANSI text with the top-left corner of its line at (x, y), in `color`,
 * inside `clip` only. With `spacing`, each character is placed at the sum of the distances of
 * the bytes before it.
 */
void drawGlyphs(PixelSurface& surface, const raster::Box& clip, const FontSpec& font, int x, int y,
                std::string_view ansi, std::span<const int> spacing, TColorRef color);

} // namespace vcl
