/*
 * Draws a captioned frame and keeps the controls inside clear of it. AdjustClientRect and Paint
 * both measure "0" in the control's own font, so the strip reserved at the top matches the caption
 * drawn there.
 */
#include "vcl/widgets/GroupBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Drawing.h"

VCL_PUBLISH(TCustomGroupBox, "StdCtrls") {
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
}

VCL_PUBLISH(TGroupBox, "StdCtrls") {}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents,
                     csSetCaption,      csDoubleClicks, csReplicatable};
    defaultBounds(0, 0, 185, 105);
}

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // The font is assigned before measuring, since the canvas may still hold another one. With a
    // text height of 13 and Ctl3D, the area loses 15 pixels at the top and 2 on each other side.
    Canvas()->Font()->Assign(Font());
    Rect.Top += Canvas()->TextHeight("0");
    const int inset = Ctl3D() ? 2 : 1;
    Rect.Left += inset;
    Rect.Top += inset;
    Rect.Right -= inset;
    Rect.Bottom -= inset;
}

void TCustomGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
    const int h = canvas->TextHeight("0");
    // The top edge runs through the middle of the caption: a text height of 13 puts it at y = 5.
    TRect r = Rect(0, h / 2 - 1, Width(), Height());
    if (Ctl3D()) {
        r.Left += 1;
        r.Top += 1;
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->FrameRect(r);
        r.Left -= 1;
        r.Top -= 1;
        r.Right -= 1;
        r.Bottom -= 1;
        canvas->Brush()->SetColor(clBtnShadow);
    } else {
        canvas->Brush()->SetColor(clWindowFrame);
    }
    canvas->FrameRect(r);
    if (!Caption().empty()) {
        TRect text = Rect(8, 0, 0, h);
        // DT_CALCRECT only widens the empty rectangle to the text; the next call draws in it.
        DrawText(canvas, Caption(), text, DT_SINGLELINE | DT_CALCRECT);
        canvas->Brush()->SetColor(Color());
        if (Enabled()) {
            DrawText(canvas, Caption(), text, DT_SINGLELINE);
        } else {
            DrawDisabledText(canvas, Caption(), text, DT_SINGLELINE);
        }
    }
}

void TCustomGroupBox::CMDialogChar(TWMKey& Message) {
    if (IsAccel(Message.CharCode, Caption()) && CanFocus()) {
        SelectNext(nullptr, true, true);
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}
