#pragma once

#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/DrawingStyles.h"

#include <vector>

class TCanvas;
class TControl;
class TLumeoBoard;

// Routines several editor forms share: the game title in the project settings file, and the
// drawing and layout helpers of the map editor, the tile palette and the graphic pickers.
//
// The project settings file Vorn_RT.ini (section Vorn_RT) is read by the runtime player too:
// it keeps the system's profile form, code-page bytes and CR LF lines (TIniFile). Its name is
// matched ignoring case, so a project made elsewhere opens.

inline constexpr const char* ProjectSettingsFileName = "Vorn_RT.ini";
inline constexpr const char* ProjectSettingsSection = "Vorn_RT";

/** GameTitle of Folder's Vorn_RT.ini; "未命名" when the file or the key is missing. */
void ReadGameTitle(const String& Folder, String& Title);
/**
 * Writes GameTitle into Folder's Vorn_RT.ini, creating the file when it is missing;
 * EFCreateError when the file cannot be written.
 */
void WriteGameTitle(const String& Folder, const String& Title);

/**
 * The frame around a chosen cell on the board: four one-pixel rectangles drawn with a hollow
 * brush and a solid pen, from outside in black, Color, white and black.
 */
void DrawSelectionFrame(TLumeoBoard* Board, TColor Color, const TRect& Rect);
/** Every coordinate of Rect multiplied by Factor. */
void ScaleRect(const TRect& Rect, int Factor, TRect& Result);
/** The rectangle of cells with both points as corner cells (right and bottom exclusive). */
void RectFromPoints(const TPoint& P1, const TPoint& P2, TRect& Rect);
/**
 * Fits an image of ImageSize into Area (of both only Right and Bottom count, as width and
 * height): never enlarged, shrunk to fit keeping its proportions, and centred in the area.
 */
void FitRectCentered(const TRect& Area, const TRect& ImageSize, TRect& Dest);
/** Value div 2 (towards zero) limited to 0..20: the speed of scrolling near an edge. */
Integer HalveAndClamp(Integer Value);

/**
 * Fills the canvas's clipping rectangle with the hatched background behind pictures (an 8 x 8
 * diagonal cross of clBtnFace on clBtnShadow). The pattern starts at (-OffsetX, -OffsetY),
 * so a scrolled view passes its scroll offsets and the hatch moves with the content.
 */
void FillHatchedBackground(TCanvas* Canvas, int OffsetX, int OffsetY);
/**
 * The animated outline of the map editor's selection: the four edges of Rect in PenStyle and
 * PenColor (BrushColor in the gaps), each started (Phase x Scale / 1024) mod 96 pixels (0..95, also
 * for a negative phase) beyond a corner, so the dashes travel clockwise as Phase grows. Nothing is
 * drawn outside Rect.
 */
void DrawMarchingRect(TCanvas* Canvas, Integer Phase, Integer Scale, const TRect& Rect,
                      TPenStyle PenStyle, TColor PenColor, TColor BrushColor);

/**
 * Enables or disables a group of dialog controls, in order. Combo boxes, list boxes, dial
 * edits, over edits and dash boxes also get the window colour when enabled and the button
 * face when disabled; disabling empties a combo box's selection and the text of a dial edit,
 * over edit or dash box, and enabling gives neither back (the dialog sets the values again).
 * Labels only change their Enabled. (With the controls, in the widgets library.)
 */
void SetControlsEnabled(bool Enabled, const std::vector<TControl*>& Controls);

/** A when A = B, else "A-B". */
void FormatRange(Integer A, Integer B, String& Text);
