/*
 * Paints a panel as a group box and repaints it when it is enabled or disabled. Painting goes from
 * back to front: the strip above the frame, two bevel rings, the inside and last the caption,
 * whose solid background cuts the gap in the top edge.
 */
#include "foundation/FakeGroupBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Drawing.h"

VCL_PUBLISH(TFakeGroupBox, "FakeGroupBox") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(FullRepaint);
    VCL_PROPERTY(Locked);
    VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged);
}

TFakeGroupBox::TFakeGroupBox(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

void TFakeGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const int textHeight = canvas->TextHeight("W");
    // A text height of 13 gives (13 - 1) / 2 = 6, so rows 0 to 5 are the strip above the frame.
    const int frameTop = (textHeight - 1) / 2;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, Width(), frameTop));

    TRect frame = Rect(0, frameTop, Width(), Height());
    Frame3D(canvas, frame, clBtnShadow, clBtnHighlight, BevelWidth());
    // The first call shrank the rectangle by its ring, so this one, with the colours swapped,
    // lands just inside it and makes the edge look etched.
    Frame3D(canvas, frame, clBtnHighlight, clBtnShadow, BevelWidth());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(frame);

    TRect text = Rect(8, 0, Width(), Height());
    const unsigned flags = DT_LEFT | DT_TOP | DT_NOCLIP;
    if (Enabled()) {
        DrawText(canvas, Caption(), text, flags);
        return;
    }
    // Disabled: the line behind the text is cleared first, then the text is embossed.
    const TColor textColor = canvas->Font()->Color();
    canvas->Font()->SetColor(Color());
    DrawText(canvas, Caption(), text, flags);
    canvas->Font()->SetColor(textColor);
    canvas->Brush()->SetStyle(bsClear);
    DrawDisabledText(canvas, Caption(), text, flags);
    canvas->Brush()->SetStyle(bsSolid);
}

void TFakeGroupBox::CMEnabledChanged(TMessage& Message) {
    // The inherited handling comes first; the repaint is needed because Paint draws the caption by
    // Enabled().
    dispatchFrom(inherited::classRecord(), &Message);
    if (!ComponentState().Contains(csDesigning)) {
        Invalidate();
    }
}
