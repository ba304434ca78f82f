#pragma once

#include "vcl/core/Sets.h"
#include "vcl/core/TypInfo.h"

#include <cstdint>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

/** The character set a font is asked for, with the system's numbers. */
using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset OEM_CHARSET = 255;

/** Screen resolution every size in points is converted with: layouts are pixel-exact. */
constexpr int ScreenPixelsPerInch = 96;

VCL_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
VCL_ENUM_NAMES(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
