/*
 * Draws a groove of two adjoining one-pixel lines, dark on the left and light on the right.
 */
#include "foundation/SpeedDivider.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"

VCL_PUBLISH(TSpeedDivider, "SpeedDivider") {}

TSpeedDivider::TSpeedDivider(TComponent* AOwner) : TGraphicControl(AOwner) {
    defaultBounds(0, 0, 8, 50);
}

void TSpeedDivider::Paint() {
    TCanvas* canvas = Canvas();
    // The default width of 8 gives 4: shadow in column 3, highlight in column 4.
    const int middle = Width() / 2;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(middle - 1, 0);
    canvas->LineTo(middle - 1, Height());
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->MoveTo(middle, 0);
    canvas->LineTo(middle, Height());
}
