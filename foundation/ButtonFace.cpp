#include "foundation/ButtonFace.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Drawing.h"

void DrawSmallButtonFace(TCanvas* Canvas, TRect& Rect, bool Pressed) {
    if (Pressed) {
        Frame3D(Canvas, Rect, clBtnShadow, clBtnShadow, 1);
        Frame3D(Canvas, Rect, clBtnFace, clBtnFace, 1);
    } else {
        DrawEdge(Canvas, Rect, EdgeRaised);
    }
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(Rect);
}
