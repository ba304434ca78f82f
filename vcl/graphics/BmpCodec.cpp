/*
 * Decodes BMP files from a span of bytes into a PixelSurface and encodes surfaces as BMP files.
 * For reading, readHeader checks the header and fills a Header; readBmp then takes the palette,
 * finds the pixel data and either expands RLE8, copies rows as they are, or converts masked pixels
 * through Channel. The claimed dimensions are checked before the surface is allocated, and format
 * errors come back as a BmpError beside an empty surface. Writing gives uncompressed files with
 * the bottom row first.
 */
#include "vcl/graphics/BmpCodec.h"

#include "vcl/core/Endian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vcl::bmp {
namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

uint16_t le16(std::span<const uint8_t> b, size_t at) {
    return getU16le(b.data() + at);
}
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return getU32le(b.data() + at);
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    // Resized before the pointer is taken, since growing may move the buffer.
    out.resize(out.size() + 2);
    putU16le(out.data() + out.size() - 2, uint16_t(v));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.resize(out.size() + 4);
    putU32le(out.data() + out.size() - 4, v);
}

// What readHeader learns about the file. After success height is positive and topDown holds the
// direction. The 64-bit sizes let the most negative 32-bit height be negated without overflow.
struct Header {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    uint32_t compression = BI_RGB;
    uint32_t colorsUsed = 0;
    size_t entrySize = 4; // palette entry: RGBQUAD, or RGBTRIPLE for a core header
    size_t paletteStart = 0;
    uint32_t masks[3] = {0, 0, 0};
    bool hasMasks = false;
};

// One colour channel of a masked pixel, widened to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m) : mask(m) {
        // A zero mask keeps max at 0, for which of() answers 0. Without this test countr_zero
        // would give 32, and shifting by that is undefined.
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    // Scales the field from 0..max to 0..255, with max / 2 added to round to nearest. Mask 0x7C00
    // has shift 10 and max 31, so a field of 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives
    // 255.
    uint8_t of(uint32_t pixel) const {
        if (max == 0) {
            return 0;
        }
        // In 64 bits: a channel may be up to 32 bits wide.
        return uint8_t((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

// Tells whether the set bits form one unbroken run, without which max in Channel would not be the
// field's range. Shifted down, a run is one less than a power of two: 0x7C00 becomes 0x1F, and
// 0x1F & 0x20 is 0, while for 0x5 the test gives 0x5 & 0x6 = 4. All 32 bits set wrap round to 0
// and pass.
bool contiguous(uint32_t mask) {
    if (mask == 0) {
        return true;
    }
    const uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

BmpError readHeader(std::span<const uint8_t> file, Header& h) {
    // Ensures that the header size at bytes 14 to 17 can be read. A short file that starts with BM
    // counts as truncated, any other as not a bitmap.
    if (file.size() < FileHeaderSize + 4) {
        return file.size() >= 2 && file[0] == 'B' && file[1] == 'M' ? BmpError::Truncated
                                                                    : BmpError::NotABitmap;
    }
    if (file[0] != 'B' || file[1] != 'M') {
        return BmpError::NotABitmap;
    }
    const uint32_t headerSize = le32(file, 14);
    // This short header has 16-bit unsigned sizes and no fields for compression or colour count,
    // so those keep their defaults, and its palette entries take 3 bytes.
    if (headerSize == 12) {
        if (file.size() < FileHeaderSize + 12) {
            return BmpError::Truncated;
        }
        h.width = le16(file, 18);
        h.height = le16(file, 20);
        h.bits = le16(file, 24);
        h.entrySize = 3;
    } else if (headerSize >= InfoHeaderSize && headerSize <= 4096) {
        if (file.size() < FileHeaderSize + headerSize) {
            return BmpError::Truncated;
        }
        // Read as signed, because a negative height marks rows stored from the top down.
        h.width = int32_t(le32(file, 18));
        h.height = int32_t(le32(file, 22));
        h.bits = le16(file, 28);
        h.compression = le32(file, 30);
        h.colorsUsed = le32(file, 46);
        if (headerSize == 64 && h.compression > BI_RLE8 + 1) {
            return BmpError::UnsupportedFormat; // the other header of that size numbers differently
        }
    } else {
        return BmpError::BadHeader;
    }
    h.paletteStart = FileHeaderSize + headerSize;
    if (h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS) {
        size_t at = FileHeaderSize + InfoHeaderSize;
        // A header of 52 bytes or more contains the masks itself, at the same offset 54, so the
        // loop below serves both cases. After a shorter one they push the palette back: with a
        // 40-byte header and three masks it starts at 14 + 40 + 12 = 66.
        if (headerSize < 52) {
            // The masks follow a plain info header.
            const size_t count = h.compression == BI_ALPHABITFIELDS ? 4 : 3;
            if (file.size() < at + 4 * count) {
                return BmpError::Truncated;
            }
            h.paletteStart += 4 * count;
        }
        // Red, green and blue, in that order. A fourth mask is skipped through paletteStart but
        // not used.
        for (uint32_t& mask : h.masks) {
            mask = le32(file, at);
            at += 4;
        }
        h.hasMasks = true;
    }
    if (h.width <= 0 || h.height == 0) {
        return BmpError::BadHeader;
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    switch (h.bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (h.compression != BI_RGB && !(h.compression == BI_RLE8 && h.bits == 8)) {
            return BmpError::UnsupportedFormat;
        }
        break;
    case 16:
    case 32:
        if (h.compression != BI_RGB && !h.hasMasks) {
            return BmpError::UnsupportedFormat;
        }
        break;
    default:
        return BmpError::UnsupportedFormat;
    }
    for (const uint32_t mask : h.masks) {
        if (!contiguous(mask)) {
            return BmpError::BadHeader;
        }
    }
    // RLE8 has its own limit because a few bytes can stand for a large image, so the data length
    // cannot confirm the claimed size as it does for plain rows. The side limits are tested first
    // and keep the product small.
    const int64_t limit = h.compression == BI_RLE8 ? MaxRlePixels : MaxPixels;
    if (h.width > 65535 || h.height > 65535 || h.width * h.height > limit) {
        return BmpError::TooLarge;
    }
    return BmpError::None;
}

TPixelFormat formatOf(const Header& h) {
    switch (h.bits) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 24:
        return pf24bit;
    case 16:
        // Without masks, 16-bit pixels are 5-5-5. The 5-6-5 masks get pf16bit, and other layouts
        // are widened to pf32bit.
        if (!h.hasMasks || (h.masks[0] == 0x7C00 && h.masks[1] == 0x03E0 && h.masks[2] == 0x1F)) {
            return pf15bit;
        }
        if (h.masks[0] == 0xF800 && h.masks[1] == 0x07E0 && h.masks[2] == 0x1F) {
            return pf16bit;
        }
        return pf32bit;
    default:
        return pf32bit;
    }
}

// Tells whether rows need converting pixel by pixel. For 16 bits the answer must agree with
// formatOf: once that falls back to pf32bit, copying 2-byte pixels into 4-byte ones would garble
// the row.
bool needsMaskConversion(const Header& h) {
    if (!h.hasMasks) {
        return false;
    }
    if (h.bits == 16) {
        return formatOf(h) == pf32bit;
    }
    return !(h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF);
}

// Works through byte pairs. A count above 0 repeats the value, so 03 07 writes index 7 three
// times; a count of 0 makes the value a command: 0 ends the row, 1 ends the image, 2 moves the
// position, and 3 or more starts a literal run of that length. x goes on counting beyond the
// width, so surplus pixels are dropped instead of wrapping into the next row. Data that stops
// early ends the decoding without an error.
void decodeRle8(std::span<const uint8_t> data, const Header& h, PixelSurface& surface) {
    const int height = int(h.height);
    const int width = int(h.width);
    int row = 0; // counted in file order
    int64_t x = 0;
    size_t at = 0;
    const auto imageRow = [&](int fileRow) { return h.topDown ? fileRow : height - 1 - fileRow; };
    while (at + 1 < data.size() && row < height) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i, ++x) {
                if (x < width) {
                    surface.setPixel(int(x), imageRow(row), value);
                }
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 1 >= data.size()) {
                return;
            }
            // Moves right and on in file order, leaving the skipped pixels untouched. A row beyond
            // the image ends the loop.
            x += data[at];
            row += data[at + 1];
            at += 2;
        } else {
            for (int i = 0; i < value && at < data.size(); ++i, ++x, ++at) {
                if (x < width && row < height) {
                    surface.setPixel(int(x), imageRow(row), data[at]);
                }
            }
            at += at % 2; // literal runs are padded to whole words
        }
    }
}

} // namespace

const char* describe(BmpError error) {
    switch (error) {
    case BmpError::None:
        return "no error";
    case BmpError::NotABitmap:
        return "not a bitmap file";
    case BmpError::Truncated:
        return "the bitmap file is truncated";
    case BmpError::BadHeader:
        return "the bitmap file has a bad header";
    case BmpError::UnsupportedFormat:
        return "unsupported bitmap format";
    case BmpError::TooLarge:
        return "the bitmap is too large";
    }
    return "bad bitmap";
}

ReadResult readBmp(std::span<const uint8_t> file) {
    Header h;
    if (const BmpError error = readHeader(file, h); error != BmpError::None) {
        return {std::nullopt, error};
    }
    size_t paletteEnd = h.paletteStart;
    std::vector<TPaletteEntry> palette;
    if (h.bits <= 8) {
        const size_t capacity = size_t(1) << h.bits;
        // A colour count of 0 stands for the full palette, and a larger count than the bits can
        // address is cut.
        size_t count = h.colorsUsed != 0 ? std::min<size_t>(h.colorsUsed, capacity) : capacity;
        const uint32_t offset = le32(file, 10);
        // Bytes available for the palette: up to the pixel data when its offset is plausible,
        // otherwise to the end of the file. An offset of 62 with the palette at 54 leaves 8 bytes,
        // so 2 four-byte entries are read even if 256 are claimed.
        size_t room = file.size() > h.paletteStart ? file.size() - h.paletteStart : 0;
        if (offset >= h.paletteStart && offset <= file.size()) {
            room = offset - h.paletteStart;
        }
        count = std::min(count, room / h.entrySize);
        palette.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const size_t at = h.paletteStart + i * h.entrySize;
            palette[i] = {file[at + 2], file[at + 1], file[at], 0};
        }
        paletteEnd = h.paletteStart + count * h.entrySize;
    }

    size_t dataStart = le32(file, 10);
    // An offset past the end means a truncated file; one that points into the headers or palette
    // is replaced by the palette's end.
    if (dataStart < paletteEnd || dataStart > file.size()) {
        if (dataStart > file.size()) {
            return {std::nullopt, BmpError::Truncated};
        }
        dataStart = paletteEnd;
    }
    const std::span<const uint8_t> data = file.subspan(dataStart);

    // File rows are padded to 4 bytes. At 24 bits, 10 pixels take 240 bits: rowBytes is 30 and
    // stride 32.
    const int64_t stride = (h.width * h.bits + 31) / 32 * 4;
    const int64_t rowBytes = (h.width * h.bits + 7) / 8;
    // The last row may lack its padding. Checked before the pixels are allocated, so that a
    // few damaged header bytes cannot claim a gigabyte.
    if (h.compression != BI_RLE8 && int64_t(data.size()) < stride * (h.height - 1) + rowBytes) {
        return {std::nullopt, BmpError::Truncated};
    }

    PixelSurface surface(int(h.width), int(h.height), formatOf(h));
    if (!palette.empty()) {
        surface.setPalette(std::move(palette));
    }
    if (h.compression == BI_RLE8) {
        decodeRle8(data, h, surface);
        return {std::move(surface), BmpError::None};
    }

    const bool convert = needsMaskConversion(h);
    const Channel red(h.masks[0]);
    const Channel green(h.masks[1]);
    const Channel blue(h.masks[2]);
    for (int64_t fileRow = 0; fileRow < h.height; ++fileRow) {
        const int row = int(h.topDown ? fileRow : h.height - 1 - fileRow);
        const uint8_t* source = data.data() + fileRow * stride;
        // The file's layout matches the surface's. Copying rowBytes rather than stride matters for
        // the last row, whose padding may be absent.
        if (!convert) {
            std::memcpy(surface.scanLine(row), source, size_t(rowBytes));
            continue;
        }
        for (int x = 0; x < int(h.width); ++x) {
            const uint32_t pixel = h.bits == 16 ? uint32_t(source[2 * x] | source[2 * x + 1] << 8)
                                                : uint32_t(source[4 * x]) |
                                                      uint32_t(source[4 * x + 1]) << 8 |
                                                      uint32_t(source[4 * x + 2]) << 16 |
                                                      uint32_t(source[4 * x + 3]) << 24;
            surface.setPixel(x, row,
                             surface.valueOf(RGB(red.of(pixel), green.of(pixel), blue.of(pixel))));
        }
    }
    return {std::move(surface), BmpError::None};
}

std::vector<uint8_t> writeBmp(const PixelSurface& surface) {
    std::vector<uint8_t> out;
    if (surface.empty()) {
        return out;
    }
    const TPixelFormat format = surface.format();
    const int bits = surface.bitsPerPixel();
    std::vector<TPaletteEntry> palette;
    if (isPaletted(format)) {
        // Entries are written even if the surface has none, because a colour count of 0 would be
        // read back as a full palette.
        palette = surface.palette().empty() ? defaultPalette(format) : surface.palette();
    }
    // 5-6-5 pixels need their three masks in the file; without them 16 bits are read as 5-5-5.
    const size_t masksSize = format == pf16bit ? 12 : 0;
    // For 8 bits with 256 entries this is 14 + 40 + 0 + 1024 = 1078.
    const size_t pixelsOffset = FileHeaderSize + InfoHeaderSize + masksSize + 4 * palette.size();
    const int64_t stride = rowStrideFor(surface.width(), format);
    const int64_t rowBytes = (int64_t(surface.width()) * bits + 7) / 8;
    const size_t imageSize = size_t(stride) * size_t(surface.height());
    out.reserve(pixelsOffset + imageSize);

    out.push_back('B');
    out.push_back('M');
    put32(out, uint32_t(pixelsOffset + imageSize));
    put32(out, 0);
    put32(out, uint32_t(pixelsOffset));

    put32(out, InfoHeaderSize);
    put32(out, uint32_t(surface.width()));
    // A positive height announces the bottom row first, which is the order of the loop at the end.
    put32(out, uint32_t(surface.height()));
    put16(out, 1);
    put16(out, uint32_t(bits));
    put32(out, format == pf16bit ? BI_BITFIELDS : BI_RGB);
    put32(out, uint32_t(imageSize));
    put32(out, 0); // no resolution
    put32(out, 0);
    put32(out, uint32_t(palette.size()));
    put32(out, 0);
    if (format == pf16bit) {
        put32(out, 0xF800);
        put32(out, 0x07E0);
        put32(out, 0x001F);
    }
    for (const TPaletteEntry& entry : palette) {
        out.push_back(entry.peBlue);
        out.push_back(entry.peGreen);
        out.push_back(entry.peRed);
        out.push_back(0);
    }
    for (int row = surface.height() - 1; row >= 0; --row) {
        const uint8_t* line = surface.scanLine(row);
        // Takes only the pixel bytes and adds zeros up to the stride, so the output does not
        // depend on what the surface holds in its padding.
        out.insert(out.end(), line, line + rowBytes);
        out.insert(out.end(), size_t(stride - rowBytes), 0);
    }
    return out;
}

} // namespace vcl::bmp
