#pragma once

#include "vcl/graphics/PixelSurface.h"
#include "vcl/graphics/Rasterizer.h"

#include <optional>
#include <span>
#include <vector>

namespace vcl::ico {

/** An icon or cursor picture: pf32bit pixels, a pf1bit mask (1 = transparent), a hot spot. */
struct IconImage {
    PixelSurface image;
    PixelSurface mask;
    raster::Point hotSpot;
    bool cursor = false;
};

enum class IcoError {
    None,
    NotAnIcon,   // no icon or cursor directory
    Truncated,   // an entry's image lies beyond the file
    BadImage,    // the entry's bitmap cannot be read
    Unsupported, // a compressed (PNG) entry
};

struct ReadResult {
    std::optional<IconImage> icon;
    IcoError error = IcoError::None;
};

/**
 * Reads an icon (.ico) or cursor (.cur) file: of its images the one with the most pixels,
 * then the most bits per pixel. Transparency comes from the alpha of a 32-bit image that has
 * any (below 128 is transparent), else from the AND mask.
 */
ReadResult readIco(std::span<const uint8_t> file);
/** Writes one 32-bit image with its mask as an icon, or as a cursor with its hot spot. */
std::vector<uint8_t> writeIco(const IconImage& icon);

} // namespace vcl::ico
