/*
 * Paints the shared small button face and works out where a glyph sits on it.
 */
#include "foundation/ButtonFace.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Drawing.h"

void DrawSmallButtonFace(TCanvas* Canvas, TRect& Rect, bool Pressed) {
    if (Pressed) {
        Frame3D(Canvas, Rect, clBtnShadow, clBtnShadow, 1);
        Frame3D(Canvas, Rect, clBtnFace, clBtnFace, 1);
    } else {
        // Both branches shrink Rect past the edge they draw, so the fill below leaves the edge
        // intact.
        DrawEdge(Canvas, Rect, EdgeRaised);
    }
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(Rect);
}

TRect DrawSmallButtonFaceForGlyph(TCanvas* Canvas, const TRect& Bounds, bool Pressed, int InsetX,
                                  int InsetY) {
    TRect rect = Bounds;
    DrawSmallButtonFace(Canvas, rect, Pressed);
    // With an inside from 2 to 18 and InsetX 3, the glyph spans 4 to 14 while up and 5 to 15 while
    // pressed.
    const int shift = Pressed ? 0 : 1;
    return Rect(rect.Left + InsetX - shift, rect.Top + InsetY - shift, rect.Right - InsetX - shift,
                rect.Bottom - InsetY - shift);
}
