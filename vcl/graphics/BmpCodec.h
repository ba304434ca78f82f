#pragma once

#include "vcl/graphics/PixelSurface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vcl::bmp {

/** Why a BMP file could not be read. */
enum class BmpError {
    None,
    NotABitmap,        // no "BM" file header
    Truncated,         // the header, palette or pixels end before the file says they do
    BadHeader,         // unknown header size, no area, a bad colour mask
    UnsupportedFormat, // a bit count or compression this reader does not handle
    TooLarge,          // more pixels than a picture may have
};

/** An English sentence for an error, for exception messages. */
const char* describe(BmpError error);

struct ReadResult {
    std::optional<PixelSurface> surface;
    BmpError error = BmpError::None;
};

/**
 * Reads a whole BMP file: the file header, a core (12-byte) or info header (40 bytes and the
 * longer versions), the palette and the pixels, bottom-up or top-down. 1, 4, 8, 24 and 32 bits
 * uncompressed, 8 bits run-length encoded, 16 bits as 5-5-5 (uncompressed or with its masks)
 * or 5-6-5 (with masks), and 16 or 32 bits with other colour masks (read into pf32bit).
 * Pixels a run-length file leaves out are index 0; a run-length file that ends early keeps the
 * rows it has.
 */
ReadResult readBmp(std::span<const uint8_t> file);

/**
 * Writes a BMP file with a 40-byte info header, rows bottom-up: pf1bit, pf4bit and pf8bit with
 * their palette (as many entries as the palette has), pf15bit as 16-bit uncompressed, pf16bit
 * as 16-bit with the 5-6-5 masks, pf24bit and pf32bit uncompressed. An empty surface gives no
 * bytes at all.
 */
std::vector<uint8_t> writeBmp(const PixelSurface& surface);

/** The most pixels a picture read from a file may have. */
constexpr int64_t MaxPixels = int64_t(1) << 28;
/** The most pixels a run-length encoded picture may declare (its data can be tiny). */
constexpr int64_t MaxRlePixels = int64_t(1) << 26;

} // namespace vcl::bmp
