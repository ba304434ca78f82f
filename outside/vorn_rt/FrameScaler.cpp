/*
 * Scales pixels between surfaces of any format, either by nearest pixel or by mixing four
 * neighbours, and converts whole surfaces to 32 bits. Colours pass between the helpers as $RRGGBB
 * numbers, so the mixing does not depend on the surface format. When both surfaces are 32-bit,
 * rows are read directly through their scan lines; otherwise each pixel goes through the surface's
 * own colour conversion.
 */
#include "outside/vorn_rt/FrameScaler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vornrt {

namespace {

using vcl::PixelSurface;
using vcl::raster::Box;

// One source coordinate of a destination pixel in 16.16 fixed point, for bilinear mixing.
struct Sample {
    // Both positions are surface coordinates, with the start of the source box already added.
    int first = 0;
    int second = 0;
    uint32_t weight = 0; // of the second, 0..65536
};

// Stretching 2 pixels to 4, i = 1 gives 49152 - 32768 = 16384, a quarter of the way from pixel 0
// to pixel 1. For i = 0 the value is -16384 and is clamped to 0; for i = 3 it is 81920 and is
// clamped to 65536, pixel 1 itself. The 64-bit arithmetic leaves room for the shift by 16.
std::vector<Sample> bilinearSamples(int destLength, int sourceStart, int sourceLength) {
    std::vector<Sample> samples(static_cast<size_t>(destLength));
    for (int i = 0; i < destLength; ++i) {
        // The centre of destination pixel i, in source pixels: (i + 0.5) * s / d - 0.5.
        const int64_t scaled =
            ((int64_t(2 * i + 1) * sourceLength << 16) / (2 * int64_t(destLength))) - 32768;
        const int64_t clamped = std::clamp<int64_t>(scaled, 0, int64_t(sourceLength - 1) << 16);
        const int whole = int(clamped >> 16);
        Sample& sample = samples[size_t(i)];
        sample.first = sourceStart + whole;
        // The last source pixel is its own neighbour, so mixing never reads beyond the source box.
        sample.second = sourceStart + std::min(whole + 1, sourceLength - 1);
        sample.weight = uint32_t(clamped & 0xFFFF);
    }
    return samples;
}

// Mixes each 8-bit channel on its own; adding 32768, half of 65536, rounds to nearest. Mixing 0
// with 255 at weight 16384 gives 64. The largest sum, 255 * 65536 + 32768, fits in 32 bits.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF;
        const uint32_t cb = (b >> shift) & 0xFF;
        const uint32_t c = (ca * (65536 - weight) + cb * weight + 32768) >> 16;
        result |= c << shift;
    }
    return result;
}

// A 32-bit pixel stores blue in its first byte, so the bytes join directly into $RRGGBB. A
// TColorRef has red lowest, so the other formats need red and blue swapped. The fourth byte is
// dropped.
uint32_t trueColorAt(const PixelSurface& surface, int x, int y) {
    if (surface.format() == pf32bit) {
        const uint8_t* p = surface.scanLine(y) + 4 * x;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    const TColorRef color = surface.colorAt(x, y);
    return uint32_t(GetRValue(color)) << 16 | uint32_t(GetGValue(color)) << 8 | GetBValue(color);
}

// The reverse of trueColorAt: a 32-bit pixel keeps its fourth byte, and other formats store the
// value the surface gives for the colour.
void putTrueColor(PixelSurface& surface, int x, int y, uint32_t rgb) {
    if (surface.format() == pf32bit) {
        uint8_t* p = surface.scanLine(y) + 4 * x;
        p[0] = uint8_t(rgb);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb >> 16);
        return;
    }
    surface.setPixel(x, y, surface.valueOf(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
}

} // namespace

void stretchPixels(PixelSurface& Dest, const Box& DestBox, const Box& Clip,
                   const PixelSurface& Source, const Box& SourceBox, bool Smooth) {
    const Box source = SourceBox.intersected({0, 0, Source.width(), Source.height()});
    // A source box reaching outside its surface draws nothing; shrinking it would silently change
    // the scale.
    if (DestBox.empty() || source != SourceBox || source.empty()) {
        return;
    }
    // Only this part is written, yet the scale below comes from the full DestBox, so repainting a
    // clipped piece gives the same pixels as painting the whole.
    const Box reach = DestBox.intersected(Clip).intersected({0, 0, Dest.width(), Dest.height()});
    if (reach.empty()) {
        return;
    }
    const int destWidth = DestBox.width();
    const int destHeight = DestBox.height();
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();

    // Both surfaces in 32 bits, as the frame and a window are: rows read and written in place.
    const bool direct = Source.format() == pf32bit && Dest.format() == pf32bit;
    const auto sourceAt = [&](const uint8_t* Row, int X) {
        const uint8_t* p = Row + 4 * X;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    };

    if (!Smooth) {
        // The column mapping is the same for every row, so it is worked out once. From 320 to 640
        // pixels, offset 5 takes source column 5 * 320 / 640 = 2. An offset inside DestBox is
        // below destWidth, so the result stays below sourceWidth.
        std::vector<int> columns(size_t(reach.width()));
        for (int x = reach.left; x < reach.right; ++x) {
            columns[size_t(x - reach.left)] =
                source.left + int(int64_t(x - DestBox.left) * sourceWidth / destWidth);
        }
        for (int y = reach.top; y < reach.bottom; ++y) {
            const int sy = source.top + int(int64_t(y - DestBox.top) * sourceHeight / destHeight);
            if (direct) {
                const uint8_t* from = Source.scanLine(sy);
                uint8_t* to = Dest.scanLine(y) + 4 * reach.left;
                for (int x = reach.left; x < reach.right; ++x, to += 4) {
                    // The fourth byte of a pixel is left as it is.
                    const uint8_t* pixel = from + 4 * columns[size_t(x - reach.left)];
                    to[0] = pixel[0];
                    to[1] = pixel[1];
                    to[2] = pixel[2];
                }
                continue;
            }
            for (int x = reach.left; x < reach.right; ++x) {
                putTrueColor(Dest, x, y, trueColorAt(Source, columns[size_t(x - reach.left)], sy));
            }
        }
        return;
    }

    // These tables cover the whole DestBox, not just the part written, so they are indexed from
    // DestBox's corner; the nearest-pixel table above starts at reach.left.
    const std::vector<Sample> columns = bilinearSamples(destWidth, source.left, sourceWidth);
    const std::vector<Sample> rows = bilinearSamples(destHeight, source.top, sourceHeight);
    for (int y = reach.top; y < reach.bottom; ++y) {
        const Sample& row = rows[size_t(y - DestBox.top)];
        for (int x = reach.left; x < reach.right; ++x) {
            const Sample& column = columns[size_t(x - DestBox.left)];
            uint32_t topLeft, topRight, bottomLeft, bottomRight;
            if (direct) {
                const uint8_t* upper = Source.scanLine(row.first);
                const uint8_t* lower = Source.scanLine(row.second);
                topLeft = sourceAt(upper, column.first);
                topRight = sourceAt(upper, column.second);
                bottomLeft = sourceAt(lower, column.first);
                bottomRight = sourceAt(lower, column.second);
            } else {
                topLeft = trueColorAt(Source, column.first, row.first);
                topRight = trueColorAt(Source, column.second, row.first);
                bottomLeft = trueColorAt(Source, column.first, row.second);
                bottomRight = trueColorAt(Source, column.second, row.second);
            }
            // Mixes along the two source rows first, then between them. Each step rounds to whole
            // channel values.
            const uint32_t top = mix(topLeft, topRight, column.weight);
            const uint32_t bottom = mix(bottomLeft, bottomRight, column.weight);
            putTrueColor(Dest, x, y, mix(top, bottom, row.weight));
        }
    }
}

// A surface that is already 32-bit is returned as a copy. The 16-bit case has its own loop, since
// a table lookup replaces the colour conversion of each pixel.
PixelSurface toTrueColor(const PixelSurface& Source) {
    if (Source.format() == pf32bit) {
        return Source;
    }
    PixelSurface result(Source.width(), Source.height(), pf32bit);
    if (Source.format() == pf16bit) {
        // Every 5-6-5 value's colour, as the surface shows it, looked up once.
        static const std::vector<uint32_t> colours = [] {
            // The 1 x 1 surface only lends its colour conversion. The table covers all 65536
            // values, so any two bytes are a valid index, and it is kept for later calls.
            const PixelSurface any(1, 1, pf16bit);
            std::vector<uint32_t> table(65536);
            for (uint32_t value = 0; value < table.size(); ++value) {
                const TColorRef color = any.colorOf(value);
                table[value] = uint32_t(GetRValue(color)) << 16 | uint32_t(GetGValue(color)) << 8 |
                               GetBValue(color);
            }
            return table;
        }();
        for (int y = 0; y < Source.height(); ++y) {
            const uint8_t* from = Source.scanLine(y);
            uint8_t* to = result.scanLine(y);
            for (int x = 0; x < Source.width(); ++x, from += 2, to += 4) {
                // The low byte comes first: bytes $34 $12 make index $1234.
                const uint32_t rgb = colours[size_t(from[0] | from[1] << 8)];
                to[0] = uint8_t(rgb);
                to[1] = uint8_t(rgb >> 8);
                to[2] = uint8_t(rgb >> 16);
            }
        }
        return result;
    }
    for (int y = 0; y < Source.height(); ++y) {
        for (int x = 0; x < Source.width(); ++x) {
            putTrueColor(result, x, y, trueColorAt(Source, x, y));
        }
    }
    return result;
}

} // namespace vornrt
