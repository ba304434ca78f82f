#pragma once

#include "vcl/core/TypInfo.h"

#include <cstdint>

/**
 * Pen styles. Dashed and dotted pens draw, pixel by pixel along the line: psDash 18 on and 6 off,
 * psDot 3 on and 3 off, psDashDot 9 on, 6 off, 3 on, 6 off, psDashDotDot 9 on then 3 off, 3 on,
 * 3 off, 3 on, 3 off: every period divides 96. A pen wider than one pixel always draws solid.
 */
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

/** How a pen (and the brush of a filled shape) combines with the pixels it covers. */
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

/**
 * Brush styles. The hatches are 8 x 8 patterns placed at the brush origin; with the pattern
 * position (px, py) = ((x - originX) mod 8, (y - originY) mod 8) a hatch pixel is set where
 * bsHorizontal: py = 0; bsVertical: px = 0; bsFDiagonal: px = py; bsBDiagonal: px + py = 7;
 * bsCross: px = 0 or py = 0; bsDiagCross: px = py or px + py = 7.
 */
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

/** fsBorder fills up to a border colour, fsSurface fills the area of one colour. */
enum TFillStyle { fsSurface, fsBorder };

/** Raster operations of CopyRect and Draw (the system's three-operand codes). */
using TCopyMode = uint32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

VCL_ENUM_NAMES(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
               "psInsideFrame")
VCL_ENUM_NAMES(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
               "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
               "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")
VCL_ENUM_NAMES(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
               "bsBDiagonal", "bsCross", "bsDiagCross")
VCL_ENUM_NAMES(TFillStyle, "fsSurface", "fsBorder")
