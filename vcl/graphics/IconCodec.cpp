/*
 * Turns the bytes of an icon or cursor file into one picture, and a picture back into such a file.
 * Reading walks the directory, picks one entry and gives its bytes to decodeEntry, which dresses
 * them as a BMP file for the BMP reader and then builds the mask itself. A failed read returns an
 * IcoError and no icon. Writing produces a single 32-bit entry that states transparency twice, as
 * alpha and as an AND mask. Numbers are little-endian, and image rows are stored bottom row first.
 */
#include "vcl/graphics/IconCodec.h"

#include "vcl/core/Endian.h"
#include "vcl/graphics/BmpCodec.h"

#include <algorithm>
#include <cstring>

namespace vcl::ico {
namespace {

constexpr size_t DirectorySize = 6;
constexpr size_t EntrySize = 16;
constexpr size_t InfoHeaderSize = 40;

struct Entry {
    uint32_t size = 0;
    uint32_t offset = 0;
    uint16_t hotX = 0;
    uint16_t hotY = 0;
};

// The entry's bitmap, as a BMP file of the image's own height, and where its AND mask is.
std::optional<IconImage> decodeEntry(std::span<const uint8_t> data, IcoError& error) {
    // Tested before the header, because the PNG signature read as a header size is a huge number
    // and the entry would be reported as BadImage instead of Unsupported.
    if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
        error = IcoError::Unsupported;
        return std::nullopt;
    }
    if (data.size() < InfoHeaderSize || getU32le(data.data()) < InfoHeaderSize) {
        error = IcoError::BadImage;
        return std::nullopt;
    }
    const uint32_t headerSize = getU32le(data.data());
    const int32_t width = getI32le(data.data() + 4);
    const int32_t doubledHeight = getI32le(data.data() + 8);
    const int bits = getU16le(data.data() + 14);
    const uint32_t colorsUsed = getU32le(data.data() + 32);
    // The stored height counts the colour rows and the AND mask rows together, so 2 to 2048 means
    // 1 to 1024 real rows. These limits also keep the size sums below small.
    if (width <= 0 || width > 1024 || doubledHeight < 2 || doubledHeight > 2048 ||
        headerSize > data.size()) {
        error = IcoError::BadImage;
        return std::nullopt;
    }
    const int height = doubledHeight / 2;
    size_t paletteBytes = 0;
    // Palette entries take 4 bytes, and a colour count of 0 means a full palette: 4 bits with
    // count 0 gives 16 entries, 64 bytes. A count above the capacity is cut down to it.
    if (bits <= 8) {
        const uint32_t capacity = 1u << bits;
        paletteBytes = 4 * size_t(colorsUsed != 0 ? std::min(colorsUsed, capacity) : capacity);
    }
    // Rows are padded to whole 32-bit words. A width of 20 at 4 bits is 80 bits, so 3 words or 12
    // bytes; its mask row is 20 bits, so 4 bytes.
    const size_t xorStride = size_t((int64_t(width) * bits + 31) / 32 * 4);
    const size_t andStride = size_t((width + 31) / 32 * 4);
    const size_t xorStart = headerSize + paletteBytes;
    const size_t andStart = xorStart + xorStride * size_t(height);
    // Only the colour rows must be complete here; whether the AND mask is there is settled later.
    if (andStart > data.size()) {
        error = IcoError::Truncated;
        return std::nullopt;
    }

    // Puts the 14-byte BMP file header, with the total size at 2 and the pixel offset at 10, in
    // front of a copy of the entry up to its mask. The height in the copied info header is then
    // replaced: a 32-row icon stores 64, and the reader would otherwise look for 64 rows of
    // pixels.
    std::vector<uint8_t> bmp(14, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    putU32le(bmp.data() + 2, uint32_t(14 + andStart));
    putU32le(bmp.data() + 10, uint32_t(14 + xorStart));
    bmp.insert(bmp.end(), data.begin(), data.begin() + long(andStart));
    putU32le(bmp.data() + 14 + 8, uint32_t(height));
    auto read = bmp::readBmp(bmp);
    if (!read.surface) {
        error = IcoError::BadImage;
        return std::nullopt;
    }
    IconImage icon;
    icon.image = read.surface->converted(pf32bit);
    icon.mask = PixelSurface(width, height, pf1bit);

    // Many 32-bit icons leave the fourth byte at zero throughout. Taking that as alpha would hide
    // the whole image, so alpha counts only once a non-zero value is found.
    bool alpha = false;
    if (bits == 32) {
        for (int y = 0; y < height && !alpha; ++y) {
            for (int x = 0; x < width; ++x) {
                if (read.surface->scanLine(y)[4 * x + 3] != 0) {
                    alpha = true;
                    break;
                }
            }
        }
    }
    // A mask that is cut short is ignored as a whole; without alpha the image is then fully
    // opaque.
    const bool hasAndMask = andStart + andStride * size_t(height) <= data.size();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool transparent = false;
            if (alpha) {
                transparent = read.surface->scanLine(y)[4 * x + 3] < 128;
            } else if (hasAndMask) {
                // Mask rows run bottom up and the leftmost pixel is the highest bit: x = 10 is in
                // byte 1, shifted right by 5.
                const uint8_t byte =
                    data[andStart + andStride * size_t(height - 1 - y) + size_t(x / 8)];
                transparent = (byte >> (7 - x % 8)) & 1;
            }
            icon.mask.setPixel(x, y, transparent ? 1 : 0);
        }
    }
    return icon;
}

} // namespace

ReadResult readIco(std::span<const uint8_t> file) {
    if (file.size() < DirectorySize || getU16le(file.data()) != 0) {
        return {std::nullopt, IcoError::NotAnIcon};
    }
    const uint16_t type = getU16le(file.data() + 2);
    const uint16_t count = getU16le(file.data() + 4);
    if ((type != 1 && type != 2) || count == 0) {
        return {std::nullopt, IcoError::NotAnIcon};
    }
    // The whole directory must be present before the loop reads it: 3 entries need 6 + 3 * 16 = 54
    // bytes.
    if (file.size() < DirectorySize + EntrySize * count) {
        return {std::nullopt, IcoError::Truncated};
    }
    // The largest image, then the deepest.
    int best = -1;
    int64_t bestPixels = -1;
    int bestBits = -1;
    std::vector<Entry> entries(count);
    for (int i = 0; i < count; ++i) {
        const uint8_t* at = file.data() + DirectorySize + EntrySize * size_t(i);
        Entry& entry = entries[size_t(i)];
        entry.hotX = getU16le(at + 4);
        entry.hotY = getU16le(at + 6);
        entry.size = getU32le(at + 8);
        entry.offset = getU32le(at + 12);
        // Added in 64 bits, since two 32-bit values could wrap round and pass. An entry that runs
        // past the end is skipped, so the others can still be used.
        if (uint64_t(entry.offset) + entry.size > file.size()) {
            continue;
        }
        // The directory has one byte for each side, with 0 standing for 256. The values in the
        // bitmap's own header replace this figure when there is such a header, and they also
        // supply the depth.
        int64_t pixels = (at[0] == 0 ? 256 : at[0]) * int64_t(at[1] == 0 ? 256 : at[1]);
        int bits = 0;
        if (entry.size >= InfoHeaderSize) {
            const uint8_t* header = file.data() + entry.offset;
            if (getU32le(header) >= InfoHeaderSize) {
                pixels = int64_t(getI32le(header + 4)) * (getI32le(header + 8) / 2);
                bits = getU16le(header + 14);
            }
        }
        // With 32x32 images of 4 and 32 bits, both have 1024 pixels and the 32-bit one wins. On a
        // full tie the earlier entry stays.
        if (pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
            best = i;
            bestPixels = pixels;
            bestBits = bits;
        }
    }
    if (best < 0) {
        return {std::nullopt, IcoError::Truncated};
    }
    const Entry& chosen = entries[size_t(best)];
    IcoError error = IcoError::None;
    auto icon = decodeEntry(file.subspan(chosen.offset, chosen.size), error);
    if (!icon) {
        return {std::nullopt, error};
    }
    // The two words kept as hotX and hotY are the hot spot only in a cursor file; in an icon file
    // they hold planes and bit count, so the hot spot stays at its default.
    icon->cursor = type == 2;
    if (icon->cursor) {
        icon->hotSpot = {chosen.hotX, chosen.hotY};
    }
    return {std::move(icon), IcoError::None};
}

// Sizes the buffer once and fills it in place; the fields not written keep the zero they start
// with. A 16x16 icon has rows of 64 and 4 bytes, so its image takes 40 + 68 * 16 = 1128 bytes and
// the file 1150.
std::vector<uint8_t> writeIco(const IconImage& icon) {
    const int width = icon.image.width();
    const int height = icon.image.height();
    const size_t xorStride = size_t(width) * 4;
    const size_t andStride = size_t((width + 31) / 32 * 4);
    const size_t imageSize = InfoHeaderSize + (xorStride + andStride) * size_t(height);
    std::vector<uint8_t> out(DirectorySize + EntrySize + imageSize, 0);
    uint8_t* p = out.data();
    putU16le(p + 2, icon.cursor ? 2 : 1);
    putU16le(p + 4, 1);
    p += DirectorySize;
    p[0] = uint8_t(width >= 256 ? 0 : width);
    p[1] = uint8_t(height >= 256 ? 0 : height);
    if (icon.cursor) {
        putU16le(p + 4, uint16_t(icon.hotSpot.x));
        putU16le(p + 6, uint16_t(icon.hotSpot.y));
    } else {
        putU16le(p + 4, 1);
        putU16le(p + 6, 32);
    }
    putU32le(p + 8, uint32_t(imageSize));
    putU32le(p + 12, uint32_t(DirectorySize + EntrySize));
    p += EntrySize;
    putU32le(p, InfoHeaderSize);
    putU32le(p + 4, uint32_t(width));
    // Doubled, as decodeEntry expects, to count the mask rows too.
    putU32le(p + 8, uint32_t(2 * height));
    putU16le(p + 12, 1);
    putU16le(p + 14, 32);
    putU32le(p + 20, uint32_t((xorStride + andStride) * size_t(height)));
    p += InfoHeaderSize;
    // A pixel outside the mask counts as opaque, so a mask smaller than the image does no harm.
    const auto transparent = [&](int x, int y) {
        return icon.mask.contains(x, y) && icon.mask.pixel(x, y) != 0;
    };
    for (int y = height - 1; y >= 0; --y, p += xorStride) {
        for (int x = 0; x < width; ++x) {
            const TColorRef c = icon.image.colorAt(x, y);
            p[4 * x] = GetBValue(c);
            p[4 * x + 1] = GetGValue(c);
            p[4 * x + 2] = GetRValue(c);
            // Alpha is written from the mask alone, as 0 or 255. If every pixel is transparent the
            // alpha is zero throughout, and a reader that then turns to the AND mask finds the
            // same answer there.
            p[4 * x + 3] = transparent(x, y) ? 0 : 255;
        }
    }
    for (int y = height - 1; y >= 0; --y, p += andStride) {
        for (int x = 0; x < width; ++x) {
            if (transparent(x, y)) {
                // The buffer starts at zero, so only transparent pixels need a bit: x = 10 sets
                // 0x20 in byte 1.
                p[x / 8] = uint8_t(p[x / 8] | 0x80 >> (x % 8));
            }
        }
    }
    return out;
}

} // namespace vcl::ico
