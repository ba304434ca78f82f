#pragma once

#include "vcl/core/PointsAndRects.h"

class TCanvas;

/**
 * The face of the buttons the editor's controls draw themselves (dial, spin and dash buttons,
 * the buttons of a button list): a raised 3-D edge while up, a flat one (a shadow line with a
 * face-coloured line inside) while pressed, the inside filled with clBtnFace. Rect shrinks to
 * that inside.
 */
void DrawSmallButtonFace(TCanvas* Canvas, TRect& Rect, bool Pressed);

/**
 * Draws the face and answers the rectangle its glyph goes in: the inside shrunk by InsetX and
 * InsetY, moved 1 pixel up and left while the button is up.
 */
TRect DrawSmallButtonFaceForGlyph(TCanvas* Canvas, const TRect& Bounds, bool Pressed, int InsetX,
                                  int InsetY);
