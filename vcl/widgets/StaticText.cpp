/*
 * Draws a caption in its own window and, with AutoSize, keeps the window just large enough for it.
 * Setters that affect the measured size go through adjustBounds, which also runs when the text
 * changes and once after loading. The border is painted separately by PaintFrame, in the space
 * that BorderInsets reserves. An accelerator in the caption moves the focus to FocusControl.
 */
#include "vcl/widgets/StaticText.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Drawing.h"

VCL_PUBLISH(TStaticText, "StdCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(FocusControl);
    VCL_PROPERTY(ShowAccelChar);
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
}

TStaticText::TStaticText(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csReplicatable, csDoubleClicks};
    defaultBounds(0, 0, 65, 17);
}

// These widths have to match the one-pixel frames PaintFrame draws.
TRect TStaticText::BorderInsets() const {
    switch (borderStyle_) {
    case sbsSingle:
    case sbsSunken:
        return TRect{1, 1, 1, 1};
    default:
        return TRect{};
    }
}

void TStaticText::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
    unsigned flags = DT_EXPANDTABS | DT_WORDBREAK;
    if (!showAccelChar_) {
        flags |= DT_NOPREFIX;
    }
    if (alignment_ == taCenter) {
        flags |= DT_CENTER;
    } else if (alignment_ == taRightJustify) {
        flags |= DT_RIGHT;
    }
    TRect rect = ClientRect();
    // The background is already filled, so the text is drawn with a clear brush; the solid style
    // is put back for later drawing.
    canvas->Brush()->SetStyle(bsClear);
    if (Enabled()) {
        DrawText(canvas, Caption(), rect, flags);
    } else {
        DrawDisabledText(canvas, Caption(), rect, flags);
    }
    canvas->Brush()->SetStyle(bsSolid);
}

void TStaticText::adjustBounds() {
    // While the form is being read, font, caption and border may still change, so measuring waits
    // for Loaded.
    if (!autoSize_ || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csReading)) {
        return;
    }
    Canvas()->Font()->Assign(Font());
    // DT_CALCRECT only measures and sets the rectangle. Without DT_WORDBREAK the lines break only
    // where the caption does. An empty caption is measured as a space to keep one line's height. A
    // text of 40 by 13 with insets of 1 gives 42 by 15.
    TRect rect = Rect(0, 0, 32767, 0);
    DrawText(Canvas(), Caption().empty() ? String(" ") : Caption(), rect,
             DT_CALCRECT | (showAccelChar_ ? 0u : unsigned(DT_NOPREFIX)));
    const TRect insets = ClientInsets();
    SetBounds(Left(), Top(), rect.Width() + insets.Left + insets.Right,
              rect.Height() + insets.Top + insets.Bottom);
}

void TStaticText::PaintFrame(TCanvas* WindowCanvas) {
    TRect rect = BoundsRect();
    // The bounds are relative to the parent, while the frame is drawn from the window's own
    // corner.
    rect = Rect(0, 0, rect.Width(), rect.Height());
    if (borderStyle_ == sbsSunken) {
        Frame3D(WindowCanvas, rect, clBtnShadow, clBtnHighlight, 1);
    } else if (borderStyle_ == sbsSingle) {
        WindowCanvas->Brush()->SetColor(clWindowFrame);
        WindowCanvas->FrameRect(rect);
    }
}

void TStaticText::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Invalidate();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    borderStyle_ = Value;
    adjustBounds();
    Invalidate();
}

void TStaticText::SetAutoSize(bool Value) {
    autoSize_ = Value;
    adjustBounds();
}

void TStaticText::SetShowAccelChar(bool Value) {
    showAccelChar_ = Value;
    adjustBounds();
    Invalidate();
}

void TStaticText::SetFocusControl(TWinControl* Value) {
    focusControl_ = Value;
    if (Value != nullptr) {
        // Asks to be told when the control is destroyed, so that Notification can clear the
        // pointer.
        Value->FreeNotification(this);
    }
}

void TStaticText::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == focusControl_) {
        focusControl_ = nullptr;
    }
}

void TStaticText::Loaded() {
    // This has to come first, because adjustBounds does nothing while the component still counts
    // as loading.
    TCustomControl::Loaded();
    adjustBounds();
}

void TStaticText::TextChanged() {
    adjustBounds();
    Invalidate();
}

void TStaticText::CMDialogChar(TWMKey& Message) {
    if (focusControl_ != nullptr && Enabled() && showAccelChar_ &&
        IsAccel(Message.CharCode, Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        // A nonzero result marks the character as handled; in all other cases the message is left
        // untouched.
        Message.Result = 1;
    }
}
