#pragma once

#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/Colors.h"

#include <vector>

class TLumeoBoard;

namespace vornrt {

// The player's plain windows and texts on the 320 x 240 game picture: a dark blue box with
// a light frame, text in the game font (12 pixels), drawn through the board's canvas.

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 240;
inline constexpr int TextLineHeight = 16;

/** A window box over Rect; Highlight marks a chosen line inside it. */
void drawWindowBox(TLumeoBoard& Board, const TRect& Rect);
void drawHighlight(TLumeoBoard& Board, const TRect& Rect);
/** Text (ANSI) with its top-left at (X, Y). */
void drawScreenText(TLumeoBoard& Board, int X, int Y, const String& Text, TColor Color = clWhite);
/** The width of Text in the game font. */
int screenTextWidth(TLumeoBoard& Board, const String& Text);
/**
 * Appends Text to Lines cut into pieces no wider than Width (a piece holds at least one
 * character; a double-byte character is never cut in two); an empty text stays one line.
 */
void wrapToWidth(TLumeoBoard& Board, const String& Text, int Width, std::vector<String>& Lines);

} // namespace vornrt
