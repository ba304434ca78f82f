#pragma once

#include "basekit/art/IndexedImage.h"

#include <string_view>

namespace basekit {

/**
 * The Basekit's own small pixel font: ASCII letters, digits and common punctuation, 5 pixels
 * wide, capitals 7 pixels high, descenders 2 more; one pixel between letters.
 */
class PixelFont {
public:
    static constexpr int glyphWidth = 5;
    static constexpr int capHeight = 7;
    static constexpr int lineHeight = 9;

    /** Width in pixels of Text at Scale (no spacing after the last letter). */
    static int textWidth(std::string_view text, int scale = 1);
    /** Whether the pixel (Col, Row) of the letter is set; false for unknown letters. */
    static bool pixel(char letter, int col, int row);

    /** Draws Text with its top-left at (X, Y), each font pixel a Scale x Scale block. */
    static void draw(IndexedImage& image, int x, int y, std::string_view text, uint8_t colour,
                     int scale = 1);
    /**
     * Draws Text as a title: every font pixel a block, coloured from Top to Bottom by the
     * row inside the letter (the indexes are shades; Steps shades from Top), outlined with
     * Outline and with a shadow one block down-right.
     */
    static void drawTitle(IndexedImage& image, int x, int y, std::string_view text, uint8_t top,
                          int steps, uint8_t outline, uint8_t shadow, int scale);
};

} // namespace basekit
