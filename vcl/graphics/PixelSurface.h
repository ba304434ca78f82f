#pragma once

#include "vcl/graphics/Colors.h"
#include "vcl/graphics/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** One palette colour, as the system's palette entries hold it. */
struct TPaletteEntry {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;

    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

namespace vcl {

/**
 * A rectangle of pixels in one of the formats pf1bit .. pf32bit, with its palette. Row 0 is the
 * top row; rows are rowStrideFor(width) bytes apart, as stored files lay them out. A surface owns
 * its pixels (zero-filled at creation) or views memory someone else owns, with any row step
 * (negative for memory laid out bottom-up).
 *
 * Pixel values are the raw stored numbers: a palette index, a 5-5-5 or 5-6-5 word, or $RRGGBB for
 * 24 and 32 bits (the unused byte of a 32-bit pixel is left as it is).
 */
class PixelSurface {
public:
    /** An empty pf32bit surface. */
    PixelSurface() = default;
    /** A zero-filled surface; a paletted one gets defaultPalette(format). */
    PixelSurface(int width, int height, TPixelFormat format);
    /**
     * A surface over memory the caller owns and keeps alive: firstRow is row 0 (the top row),
     * rowStep the signed distance in bytes from a row to the next one below it.
     */
    static PixelSurface wrap(uint8_t* firstRow, int width, int height, TPixelFormat format,
                             ptrdiff_t rowStep);

    /** Copies always own their pixels. */
    PixelSurface(const PixelSurface& other);
    PixelSurface& operator=(const PixelSurface& other);
    PixelSurface(PixelSurface&& other) noexcept;
    PixelSurface& operator=(PixelSurface&& other) noexcept;
    ~PixelSurface() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    TPixelFormat format() const { return format_; }
    int bitsPerPixel() const { return vcl::bitsPerPixel(format_); }
    /** Signed bytes from the start of a row to the start of the row below it. */
    ptrdiff_t rowStep() const { return rowStep_; }
    bool ownsPixels() const { return owning_; }

    uint8_t* scanLine(int row) { return first_ + row * rowStep_; }
    const uint8_t* scanLine(int row) const { return first_ + row * rowStep_; }

    /** The bits a pixel value can have (0xFF for pf8bit, 0x7FFF for pf15bit, ...). */
    uint32_t valueMask() const;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    /** The raw value of a pixel inside the surface. */
    uint32_t pixel(int x, int y) const;
    /** Stores a raw value (masked to the format) at a pixel inside the surface. */
    void setPixel(int x, int y, uint32_t value);
    /** Sets every pixel to a raw value. */
    void fill(uint32_t value);
    /** Stores a raw value (masked to the format) at pixels left .. right - 1 of a row inside. */
    void fillRun(int y, int left, int right, uint32_t value);
    /**
     * For pixels left .. right - 1 of a row inside, out[i] := 1 when the pixel at left + i
     * holds `value` (raw, as pixel() reads it) and `matching` is set, or when it does not and
     * `matching` is clear; otherwise 0.
     */
    void matchRun(int y, int left, int right, uint32_t value, bool matching, uint8_t* out) const;

    /** Entries in use: 1 to 2^bits for a paletted surface; kept but unused by the others. */
    const std::vector<TPaletteEntry>& palette() const { return palette_; }
    /** Replaces the palette; entries beyond what the format can index are dropped. */
    void setPalette(std::vector<TPaletteEntry> entries);

    /** The palette index nearest to a colour (squared distance, first of equals); 0 when empty. */
    int nearestPaletteIndex(TColorRef color) const;
    /** The raw value that shows a colour: the nearest palette index or the packed channels. */
    uint32_t valueOf(TColorRef color) const;
    /** The colour a raw value shows; an index beyond the palette shows black. */
    TColorRef colorOf(uint32_t value) const;
    TColorRef colorAt(int x, int y) const { return colorOf(pixel(x, y)); }

    /**
     * The same picture in another format. A paletted result keeps this palette when it has at
     * most as many entries as the result can index, and then keeps the indexes that fit; other
     * pixels take the nearest entry of the kept or the default palette.
     */
    PixelSurface converted(TPixelFormat format) const;

    /** Same size, format, palette and pixel values (the unused bits of a row are not compared). */
    bool samePixels(const PixelSurface& other) const;

private:
    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = pf32bit;
    ptrdiff_t rowStep_ = 0;
    uint8_t* first_ = nullptr;
    std::vector<uint8_t> owned_;
    bool owning_ = true;
    std::vector<TPaletteEntry> palette_;
};

/**
 * The palette a new paletted surface starts with: black and white for pf1bit, the sixteen
 * standard colours for pf4bit, and for pf8bit the sixteen standard colours, a 6 x 6 x 6 colour
 * cube (levels 0, 51, ..., 255, red varying slowest) and 24 greys (8, 18, ..., 238).
 */
std::vector<TPaletteEntry> defaultPalette(TPixelFormat format);

/** The colour of a palette entry as $00BBGGRR. */
constexpr TColorRef colorOfEntry(const TPaletteEntry& entry) {
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}
constexpr TPaletteEntry entryOfColor(TColorRef color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color), 0};
}

} // namespace vcl
