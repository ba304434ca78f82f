#pragma once

#include "vcl/core/TypInfo.h"

#include <cstdint>

/**
 * How a bitmap stores its pixels. pf15bit is 5-5-5 (blue in bits 0..4, bit 15 unused), pf16bit
 * 5-6-5, pf24bit blue-green-red bytes, pf32bit blue-green-red-unused bytes; pf1bit, pf4bit and
 * pf8bit are palette indexes, the leftmost pixel in the highest bits of a byte. pfDevice is the
 * format of a bitmap nobody chose a format for: it stores its pixels as pf32bit.
 */
enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
VCL_ENUM_NAMES(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit",
               "pf24bit", "pf32bit", "pfCustom")

namespace vcl {

/** Bits per pixel of a format (pf15bit takes 16, pfDevice 32); 0 for pfCustom. */
constexpr int bitsPerPixel(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
    case pfDevice:
        return 32;
    case pfCustom:
        break;
    }
    return 0;
}

constexpr bool isPaletted(TPixelFormat format) {
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

/** Bytes of one row as stored files expect: rounded up to whole 32-bit words. */
constexpr int64_t rowStrideFor(int width, TPixelFormat format) {
    return (int64_t(width) * bitsPerPixel(format) + 31) / 32 * 4;
}

} // namespace vcl
