/*
 * Keeps a rectangle of packed pixels, reads and writes their raw values, and translates between
 * these and colours. Rows are reached through first_ and rowStep_, so an owned buffer and a view
 * of foreign memory run through the same code. The methods pixel and setPixel define the layout of
 * each format; fillRun and matchRun do the same for a stretch of a row, by whole words where the
 * format allows. Colours enter through valueOf and leave through colorOf, and converted chains the
 * two for each pixel. Coordinates are checked by assertions alone, so callers must clip first.
 */
#include "vcl/graphics/PixelSurface.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

namespace vcl {
namespace {

// Repeats the top bits at the bottom so that the range is filled: 31 gives 248 | 7 = 255, where a
// plain shift would stop at 248.
constexpr uint8_t expand5(uint32_t v) {
    return uint8_t(v << 3 | v >> 2);
}
// The six-bit counterpart: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
constexpr uint8_t expand6(uint32_t v) {
    return uint8_t(v << 2 | v >> 4);
}

// For a format without indexes, 256 is just the limit on a palette it carries along.
size_t paletteCapacity(TPixelFormat format) {
    return isPaletted(format) ? size_t(1) << bitsPerPixel(format) : 256;
}

// Both ways of making a surface with a chosen format pass through here, so the default branches of
// the switches below stand for 24 and 32 bits.
void checkFormat(TPixelFormat format) {
    if (format == pfCustom || format == pfDevice) {
        throw std::invalid_argument("a pixel surface needs a concrete pixel format");
    }
}

} // namespace

std::vector<TPaletteEntry> defaultPalette(TPixelFormat format) {
    static constexpr TPaletteEntry Standard16[16] = {
        {0, 0, 0, 0},       {128, 0, 0, 0},   {0, 128, 0, 0},   {128, 128, 0, 0},
        {0, 0, 128, 0},     {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0},
        {128, 128, 128, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},   {255, 255, 0, 0},
        {0, 0, 255, 0},     {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
    };
    switch (format) {
    case pf1bit:
        return {{0, 0, 0, 0}, {255, 255, 255, 0}};
    case pf4bit:
        return {std::begin(Standard16), std::end(Standard16)};
    case pf8bit: {
        std::vector<TPaletteEntry> entries(std::begin(Standard16), std::end(Standard16));
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 6; ++g) {
                for (int b = 0; b < 6; ++b) {
                    // The cube follows the sixteen standard colours, so a level triple sits at
                    // index 16 + 36r + 6g + b; r = 1, g = 0, b = 0 is entry 52.
                    entries.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51), 0});
                }
            }
        }
        // These greys bring the total to 16 + 216 + 24 = 256, exactly what eight bits can index.
        for (int i = 0; i < 24; ++i) {
            const auto level = uint8_t(8 + 10 * i);
            entries.push_back({level, level, level, 0});
        }
        return entries;
    }
    default:
        return {};
    }
}

PixelSurface::PixelSurface(int width, int height, TPixelFormat format) : format_(format) {
    checkFormat(format);
    if (width < 0 || height < 0) {
        throw std::invalid_argument("a pixel surface cannot have a negative size");
    }
    width_ = width;
    height_ = height;
    // Three pixels of 24 bits take 9 bytes but step by 12: (72 + 31) / 32 * 4.
    rowStep_ = ptrdiff_t(rowStrideFor(width, format));
    // A surface without area keeps first_ null, so no row of it may be read or written.
    if (width > 0 && height > 0) {
        owned_.assign(size_t(rowStep_) * size_t(height), 0);
        first_ = owned_.data();
    }
    palette_ = defaultPalette(format);
}

PixelSurface PixelSurface::wrap(uint8_t* firstRow, int width, int height, TPixelFormat format,
                                ptrdiff_t rowStep) {
    checkFormat(format);
    PixelSurface surface;
    // Negative sizes become an empty view here, while the constructor throws for them.
    surface.width_ = std::max(width, 0);
    surface.height_ = std::max(height, 0);
    surface.format_ = format;
    surface.rowStep_ = rowStep;
    surface.first_ = firstRow;
    surface.owning_ = false;
    surface.palette_ = defaultPalette(format);
    return surface;
}

// The copy is packed anew, top row first, whatever the row step of the source. Whole padded rows
// are copied, so a viewed row must have its padding bytes readable too: 12 bytes for three 24-bit
// pixels.
PixelSurface::PixelSurface(const PixelSurface& other)
    : width_(other.width_), height_(other.height_), format_(other.format_),
      palette_(other.palette_) {
    rowStep_ = ptrdiff_t(rowStrideFor(width_, format_));
    if (!other.empty()) {
        owned_.resize(size_t(rowStep_) * size_t(height_));
        first_ = owned_.data();
        for (int row = 0; row < height_; ++row) {
            std::memcpy(scanLine(row), other.scanLine(row), size_t(rowStep_));
        }
    }
}

PixelSurface& PixelSurface::operator=(const PixelSurface& other) {
    if (this != &other) {
        // The copy is finished before anything here changes, so a failed allocation leaves this
        // surface as it was, and a view of this surface's own pixels can be assigned to it.
        PixelSurface copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Moving the vector hands over its buffer without relocating it, so the copied first_ still points
// at the pixels. The source is reset to an empty owning surface, since its old pointer would
// otherwise reach into memory it no longer holds.
PixelSurface::PixelSurface(PixelSurface&& other) noexcept
    : width_(other.width_), height_(other.height_), format_(other.format_),
      rowStep_(other.rowStep_), first_(other.first_), owned_(std::move(other.owned_)),
      owning_(other.owning_), palette_(std::move(other.palette_)) {
    other.width_ = other.height_ = 0;
    other.rowStep_ = 0;
    other.first_ = nullptr;
    other.owning_ = true;
}

PixelSurface& PixelSurface::operator=(PixelSurface&& other) noexcept {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
        rowStep_ = other.rowStep_;
        first_ = other.first_;
        owned_ = std::move(other.owned_);
        owning_ = other.owning_;
        palette_ = std::move(other.palette_);
        other.width_ = other.height_ = 0;
        other.rowStep_ = 0;
        other.first_ = nullptr;
        other.owning_ = true;
    }
    return *this;
}

// For 32 bits the fourth byte is left out, in line with what pixel returns.
uint32_t PixelSurface::valueMask() const {
    switch (format_) {
    case pf1bit:
        return 0x1;
    case pf4bit:
        return 0xF;
    case pf8bit:
        return 0xFF;
    case pf15bit:
        return 0x7FFF;
    case pf16bit:
        return 0xFFFF;
    default:
        return 0xFFFFFF;
    }
}

uint32_t PixelSurface::pixel(int x, int y) const {
    assert(contains(x, y));
    const uint8_t* row = scanLine(y);
    switch (format_) {
    case pf1bit:
        // Pixel 10 is in byte 1, and its bit is moved down by 7 - 2 = 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case pf4bit:
        // An even column is the high half of its byte: pixels 4 and 5 are the high and low halves
        // of byte 2.
        return (x & 1) ? row[x >> 1] & 0xF : row[x >> 1] >> 4;
    case pf8bit:
        return row[x];
    case pf15bit:
        // Words are stored low byte first. Bit 15 is masked off, so foreign data that sets it
        // still compares equal.
        return uint32_t(row[2 * x] | row[2 * x + 1] << 8) & 0x7FFF;
    case pf16bit:
        return uint32_t(row[2 * x] | row[2 * x + 1] << 8);
    case pf24bit: {
        const uint8_t* p = row + 3 * x;
        return uint32_t(p[0] | p[1] << 8 | p[2] << 16);
    }
    default: {
        const uint8_t* p = row + 4 * x;
        return uint32_t(p[0] | p[1] << 8 | p[2] << 16);
    }
    }
}

void PixelSurface::setPixel(int x, int y, uint32_t value) {
    assert(contains(x, y));
    uint8_t* row = scanLine(y);
    switch (format_) {
    case pf1bit: {
        // The mask counterpart of the shift in pixel: column 10 gives 0x80 >> 2 = 0x20 in byte 1.
        const auto bit = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = (value & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit;
        break;
    }
    case pf4bit:
        if (x & 1) {
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (value & 0xF));
        } else {
            // Two pixels share the byte, so the other half has to be written back unchanged.
            row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (value & 0xF) << 4);
        }
        break;
    case pf8bit:
        row[x] = uint8_t(value);
        break;
    case pf15bit:
        row[2 * x] = uint8_t(value);
        row[2 * x + 1] = uint8_t((value >> 8) & 0x7F);
        break;
    case pf16bit:
        row[2 * x] = uint8_t(value);
        row[2 * x + 1] = uint8_t(value >> 8);
        break;
    case pf24bit: {
        uint8_t* p = row + 3 * x;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        break;
    }
    default: {
        // p[3] is not written, so whatever a 32-bit pixel holds there survives drawing.
        uint8_t* p = row + 4 * x;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        break;
    }
    }
}

void PixelSurface::fill(uint32_t value) {
    for (int y = 0; y < height_; ++y) {
        fillRun(y, 0, width_, value);
    }
}

namespace {

// Runs go in blocks of sixteen pixels, which the compiler turns into vector code.
constexpr int block = 16;

// Copies through memcpy because a viewed row need not be aligned for Word. A run from 0 to 35
// takes blocks at 0 and 16, then pixels 32 to 34 singly.
template <class Word>
void storeRun(uint8_t* row, int left, int right, Word value) {
    int x = left;
    for (; x + block <= right; x += block) {
        Word words[block];
        for (Word& word : words) {
            word = value;
        }
        std::memcpy(row + size_t(x) * sizeof(Word), words, sizeof(words));
    }
    for (; x < right; ++x) {
        std::memcpy(row + size_t(x) * sizeof(Word), &value, sizeof(Word));
    }
}

// Writes one byte for each pixel. The mask removes unused bits from the stored word only, so value
// must already lie within the mask or nothing can equal it.
template <class Word>
void matchWords(const uint8_t* row, int left, int right, Word mask, Word value, bool matching,
                uint8_t* out) {
    // XOR with 1 turns the answer round for the non-matching search, which keeps a branch out of
    // the block loop.
    const uint8_t differing = matching ? 0 : 1;
    int x = left;
    for (; x + block <= right; x += block) {
        Word words[block];
        std::memcpy(words, row + size_t(x) * sizeof(Word), sizeof(words));
        uint8_t marks[block];
        for (int i = 0; i < block; ++i) {
            marks[i] = uint8_t(((words[i] & mask) == value ? 1 : 0) ^ differing);
        }
        std::memcpy(out, marks, sizeof(marks));
        out += block;
    }
    for (; x < right; ++x) {
        Word word;
        std::memcpy(&word, row + size_t(x) * sizeof(Word), sizeof(Word));
        *out++ = uint8_t(((word & mask) == value ? 1 : 0) ^ differing);
    }
}

} // namespace

void PixelSurface::fillRun(int y, int left, int right, uint32_t value) {
    assert(left >= right || (contains(left, y) && contains(right - 1, y)));
    uint8_t* row = scanLine(y);
    switch (format_) {
    case pf8bit:
        // A run with right before left must count as zero, as its negative length would become a
        // huge size_t.
        std::memset(row + left, int(value & 0xFF), size_t(std::max(right - left, 0)));
        break;
    case pf15bit:
        storeRun(row, left, right, uint16_t(value & 0x7FFF));
        break;
    case pf16bit:
        storeRun(row, left, right, uint16_t(value));
        break;
    case pf32bit:
        // The fourth byte of each pixel is kept.
        for (int x = left; x < right; ++x) {
            uint32_t word;
            std::memcpy(&word, row + 4 * size_t(x), 4);
            word = (word & 0xFF000000u) | (value & 0xFFFFFFu);
            std::memcpy(row + 4 * size_t(x), &word, 4);
        }
        break;
    default:
        // Pixels of 1 and 4 bits share bytes and 24-bit ones fit no word type, so these go one at
        // a time.
        for (int x = left; x < right; ++x) {
            setPixel(x, y, value);
        }
        break;
    }
}

void PixelSurface::matchRun(int y, int left, int right, uint32_t value, bool matching,
                            uint8_t* out) const {
    assert(left >= right || (contains(left, y) && contains(right - 1, y)));
    const uint8_t* row = scanLine(y);
    switch (format_) {
    case pf8bit:
    case pf15bit:
    case pf16bit:
    case pf32bit:
        // This has to come before the narrowing casts below: 0x105 cut to eight bits would be 5
        // and would match index 5.
        if ((value & ~valueMask()) != 0) {
            // No pixel can hold the value.
            std::fill(out, out + std::max(right - left, 0), matching ? 0 : 1);
        } else if (format_ == pf8bit) {
            matchWords<uint8_t>(row, left, right, 0xFF, uint8_t(value), matching, out);
        } else if (format_ == pf32bit) {
            matchWords<uint32_t>(row, left, right, 0xFFFFFF, value, matching, out);
        } else {
            matchWords<uint16_t>(row, left, right, uint16_t(valueMask()), uint16_t(value),
                                 matching, out);
        }
        break;
    default:
        for (int x = left; x < right; ++x) {
            *out++ = (pixel(x, y) == value) == matching ? 1 : 0;
        }
        break;
    }
}

// An empty list is accepted; nearestPaletteIndex then answers 0 and colorOf black.
void PixelSurface::setPalette(std::vector<TPaletteEntry> entries) {
    if (entries.size() > paletteCapacity(format_)) {
        entries.resize(paletteCapacity(format_));
    }
    palette_ = std::move(entries);
}

int PixelSurface::nearestPaletteIndex(TColorRef color) const {
    int best = 0;
    // A negative distance means no entry has been seen yet. The largest real one, 3 * 255 * 255 =
    // 195075, fits an int easily.
    int bestDistance = -1;
    for (size_t i = 0; i < palette_.size(); ++i) {
        const int dr = int(palette_[i].peRed) - GetRValue(color);
        const int dg = int(palette_[i].peGreen) - GetGValue(color);
        const int db = int(palette_[i].peBlue) - GetBValue(color);
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
            if (distance == 0) {
                break;
            }
        }
    }
    return best;
}

uint32_t PixelSurface::valueOf(TColorRef color) const {
    const uint32_t r = GetRValue(color);
    const uint32_t g = GetGValue(color);
    const uint32_t b = GetBValue(color);
    switch (format_) {
    case pf1bit:
    case pf4bit:
    case pf8bit:
        return uint32_t(nearestPaletteIndex(color));
    case pf15bit:
        // Low bits are cut off, not rounded: red 255, green 128, blue 0 becomes 31 << 10 | 16 << 5
        // = 0x7E00.
        return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case pf16bit:
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    default:
        // Red moves to the top here, whereas a TColorRef has it in the lowest byte.
        return r << 16 | g << 8 | b;
    }
}

TColorRef PixelSurface::colorOf(uint32_t value) const {
    switch (format_) {
    case pf1bit:
    case pf4bit:
    case pf8bit:
        return value < palette_.size() ? colorOfEntry(palette_[value]) : 0;
    case pf15bit:
        // Not an exact inverse of valueOf: green 128 was stored as 16 and comes back as 132.
        return RGB(expand5(value >> 10 & 31), expand5(value >> 5 & 31), expand5(value & 31));
    case pf16bit:
        return RGB(expand5(value >> 11 & 31), expand6(value >> 5 & 63), expand5(value & 31));
    default:
        return RGB(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
    }
}

PixelSurface PixelSurface::converted(TPixelFormat format) const {
    checkFormat(format);
    if (format == format_) {
        // Even for a view this gives a surface with its own pixels, through the copy constructor.
        return *this;
    }
    PixelSurface result(width_, height_, format);
    // A palette that is too large is dropped whole instead of being cut: 256 entries going to
    // pf4bit leave the sixteen standard colours from the constructor in place.
    const bool keepPalette = !palette_.empty() && palette_.size() <= paletteCapacity(format);
    if (isPaletted(format)) {
        if (keepPalette) {
            result.setPalette(palette_);
        }
    } else {
        // The pixels no longer need it, but a later conversion back to an indexed format can pick
        // it up again.
        result.palette_ = palette_;
    }
    // Indexes mean the same thing in both surfaces only while the palette is shared. Copying them
    // keeps duplicate colours apart, which a search by colour would merge into the first.
    const bool keepIndexes = isPaletted(format) && isPaletted(format_) && keepPalette;
    const uint32_t capacity = uint32_t(paletteCapacity(format));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t value = pixel(x, y);
            // With a ten-entry palette, a pf8bit pixel may still hold 200, which pf4bit cannot
            // store. It goes by colour instead, as black.
            if (keepIndexes && value < capacity) {
                result.setPixel(x, y, value);
            } else {
                result.setPixel(x, y, result.valueOf(colorOf(value)));
            }
        }
    }
    return result;
}

bool PixelSurface::samePixels(const PixelSurface& other) const {
    if (width_ != other.width_ || height_ != other.height_ || format_ != other.format_) {
        return false;
    }
    // Entries compare with their peFlags, so palettes of equal colours can still differ.
    if (isPaletted(format_) && palette_ != other.palette_) {
        return false;
    }
    // Goes by pixel values because a comparison of row bytes would also see padding, bit 15 of
    // pf15bit and the fourth byte of pf32bit.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (pixel(x, y) != other.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace vcl
