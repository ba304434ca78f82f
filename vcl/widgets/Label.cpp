/*
 * Paints a caption and, with AutoSize, keeps the label's bounds equal to the measured text. Paint
 * and AdjustBounds both take their flags from textFlags, so that text is measured with the same
 * line breaking and '&' handling as it is drawn. Setters that change the extent run AdjustBounds;
 * those for colour behind the text and placement only repaint.
 */
#include "vcl/widgets/Label.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Drawing.h"

VCL_PUBLISH(TCustomLabel, "StdCtrls") {}

VCL_PUBLISH(TLabel, "StdCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(FocusControl);
    VCL_PROPERTY(Layout);
    VCL_PROPERTY(ShowAccelChar);
    VCL_PROPERTY(Transparent);
    VCL_PROPERTY(WordWrap);
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    controlStyle_ = controlStyle_ + TControlStyle{csReplicatable};
    defaultBounds(0, 0, 65, 17);
}

unsigned TCustomLabel::textFlags() const {
    unsigned flags = DT_EXPANDTABS;
    if (wordWrap_) {
        flags |= DT_WORDBREAK;
    }
    if (!showAccelChar_) {
        flags |= DT_NOPREFIX;
    }
    return flags;
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    if (!transparent_) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    unsigned flags = textFlags();
    if (alignment_ == taCenter) {
        flags |= DT_CENTER;
    } else if (alignment_ == taRightJustify) {
        flags |= DT_RIGHT;
    }
    TRect rect = client;
    if (layout_ != tlTop) {
        // DT_CALCRECT overwrites its rectangle, so a copy is measured. For a text 13 pixels high
        // in a client area of 40, the offset is 27 at the bottom and 13 in the centre.
        TRect measured = client;
        DrawText(canvas, Caption(), measured, flags | DT_CALCRECT);
        const int offset = layout_ == tlBottom ? client.Height() - measured.Height()
                                               : (client.Height() - measured.Height()) / 2;
        rect.Top += offset;
    }
    if (Enabled()) {
        DrawText(canvas, Caption(), rect, flags);
    } else {
        DrawDisabledText(canvas, Caption(), rect, flags);
    }
}

void TCustomLabel::AdjustBounds() {
    // While a form is being read the properties arrive one by one, and sizing would use a half-set
    // label; Loaded calls this again once they are complete.
    if (!autoSize_ || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csReading)) {
        return;
    }
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    TRect rect = ClientRect();
    if (!wordWrap_) {
        // Opens the width so that the current bounds do not limit a single line; measuring brings
        // it back to the text's own width.
        rect.Right = rect.Left + 32767;
    }
    String text = Caption();
    if (text.empty() || (showAccelChar_ && text == "&")) {
        // A blank keeps the label one line high when there is nothing visible to measure.
        text = " ";
    }
    DrawText(canvas, text, rect, textFlags() | DT_CALCRECT);
    // Keeps the aligned edge in place: a right-justified label at 10 with width 65, whose text now
    // measures 45, moves to 30, and its right edge stays at 75.
    int left = Left();
    if (alignment_ == taRightJustify) {
        left += Width() - rect.Width();
    } else if (alignment_ == taCenter) {
        left += (Width() - rect.Width()) / 2;
    }
    SetBounds(left, Top(), rect.Width(), rect.Height());
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    layout_ = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    autoSize_ = Value;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool Value) {
    wordWrap_ = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    transparent_ = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    showAccelChar_ = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    focusControl_ = Value;
    if (Value != nullptr) {
        // Asks to be told when the control is destroyed; Notification then clears the pointer,
        // which CMDialogChar would otherwise follow.
        Value->FreeNotification(this);
    }
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == focusControl_) {
        focusControl_ = nullptr;
    }
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged(TObject* Sender) {
    TGraphicControl::FontChanged(Sender);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TWMKey& Message) {
    if (focusControl_ != nullptr && Enabled() && showAccelChar_ &&
        IsAccel(Message.CharCode, Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        // Marks the key as taken. When one of the conditions fails, Result is left as it came.
        Message.Result = 1;
    }
}
