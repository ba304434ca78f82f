#pragma once

#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/Colors.h"

class TCanvas;

// The system's drawing routines that controls paint with, on a canvas (text goes through the
// canvas's text output, so through the platform's text-out entry).

enum : unsigned {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_EXPANDTABS = 0x0040,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800,
    DT_END_ELLIPSIS = 0x8000,
};

/**
 * Draws text in the rectangle with the canvas's font, aligned by the flags; '&' marks the
 * next character as the access key (underlined) unless DT_NOPREFIX, "&&" is one '&'.
 * DT_WORDBREAK breaks lines at blanks (and between double-byte characters) to fit the width.
 * With DT_CALCRECT nothing is drawn and the rectangle's right and bottom are set to the
 * text's extent. Answers the height of the text.
 */
int DrawText(TCanvas* Canvas, const String& Text, TRect& Rect, unsigned Flags);

/** The frame of bevels: Width lines, top-left edges in TopColor, bottom-right in BottomColor;
 *  the rectangle shrinks by Width on every side. */
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

enum TEdgeKind { EdgeRaised, EdgeSunken, EdgeEtched, EdgeBump, EdgeRaisedOuter, EdgeSunkenOuter };
/** A two-pixel 3-D edge of the system's colours around the rectangle (one pixel for the
 *  *Outer kinds); the rectangle shrinks to its inside. */
void DrawEdge(TCanvas* Canvas, TRect& Rect, TEdgeKind Kind);

/** Draws disabled text as the system does: in clBtnHighlight one pixel down-right, then in
 *  clBtnShadow in place. */
void DrawDisabledText(TCanvas* Canvas, const String& Text, TRect Rect, unsigned Flags);
