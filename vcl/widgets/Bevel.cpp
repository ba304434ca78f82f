/*
 * Draws a box, frame or pair of lines from two colours chosen by the style. The setters store a
 * value and ask for a repaint, and Paint works everything out again from the shape, the style and
 * the present size.
 */
#include "vcl/widgets/Bevel.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TBevel, "ExtCtrls") {
    VCL_PROPERTY(Shape);
    VCL_PROPERTY(Style);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    controlStyle_ = controlStyle_ + TControlStyle{csReplicatable};
    defaultBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    shape_ = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    style_ = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetWidth(1);
    TColor color1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor color2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    // The colours are captured by reference, so a change to color1 or color2 between two calls
    // changes the next rectangle.
    const auto bevelRect = [&](const TRect& r) {
        canvas->Pen()->SetColor(color1);
        canvas->MoveTo(r.Left, r.Bottom);
        canvas->LineTo(r.Left, r.Top);
        canvas->LineTo(r.Right, r.Top);
        canvas->Pen()->SetColor(color2);
        canvas->MoveTo(r.Right, r.Top);
        canvas->LineTo(r.Right, r.Bottom);
        canvas->LineTo(r.Left, r.Bottom);
    };
    const auto bevelLine = [&](TColor c, int x1, int y1, int x2, int y2) {
        canvas->Pen()->SetColor(c);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    const int w = Width();
    const int h = Height();
    switch (shape_) {
    case bsBox:
        bevelRect(Rect(0, 0, w - 1, h - 1));
        break;
    // Two one-colour rectangles, one pixel apart, look like a groove or ridge. Lowered: a
    // highlight one from (1, 1) to (w - 1, h - 1), then a shadow one from (0, 0) to (w - 2, h - 2)
    // over it.
    case bsFrame: {
        const TColor temp = color1;
        color1 = color2;
        bevelRect(Rect(1, 1, w - 1, h - 1));
        color2 = temp;
        color1 = temp;
        bevelRect(Rect(0, 0, w - 2, h - 2));
        break;
    }
    case bsTopLine:
        bevelLine(color1, 0, 0, w, 0);
        bevelLine(color2, 0, 1, w, 1);
        break;
    case bsBottomLine:
        // The pair takes the last two rows: with h = 50 these are 48 and 49.
        bevelLine(color1, 0, h - 2, w, h - 2);
        bevelLine(color2, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        bevelLine(color1, 0, 0, 0, h);
        bevelLine(color2, 1, 0, 1, h);
        break;
    case bsRightLine:
        bevelLine(color1, w - 2, 0, w - 2, h);
        bevelLine(color2, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        break;
    }
}
