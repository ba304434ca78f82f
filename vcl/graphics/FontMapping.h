#pragma once

#include "vcl/graphics/FontTypes.h"

#include <QFont>
#include <QString>

#include <string_view>

namespace vcl {

/** The faces fonts are drawn with here: the names the programs ask for map onto these. */
inline constexpr const char* SansFace = "DejaVu Sans";
inline constexpr const char* SerifFace = "DejaVu Serif";
inline constexpr const char* MonospaceFace = "DejaVu Sans Mono";
/** Draws the characters, Chinese and Japanese among them, that the chosen face lacks. */
inline constexpr const char* CjkFallbackFace = "WenQuanYi Micro Hei";

/**
 * The face a font name (ANSI bytes) is drawn with: the sans face for the system's sans-serif
 * and Chinese or Japanese user-interface fonts ("Verdana", "MS Sans Serif", "MS UI Gothic", "宋体",
 * ...), the serif face for serif ones ("MS Serif", "Times New Roman"), the monospace face for
 * fixed ones ("Courier New", "Fixedsys"); any other name as it stands when a face of that
 * name is installed (the programs' own pixel fonts), else the sans face. Names compare without
 * regard to case.
 */
QString faceForFontName(std::string_view ansiName);

/**
 * A Qt font for the class library's font: the mapped face with the CJK fallback, drawn without
 * anti-aliasing and kerning. A negative height is the character height in pixels, a positive
 * one the cell height (ascent plus descent), 0 the default of 13 pixels.
 */
QFont qtFont(std::string_view ansiName, int height, TFontStyles style);

} // namespace vcl
