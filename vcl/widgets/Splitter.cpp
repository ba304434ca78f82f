/*
 * Lets the user resize an aligned control by dragging the bar beside it. MouseDown picks the
 * neighbour and works out how large it may become, MouseMove turns the mouse distance into a size
 * change through applySplit, and MouseUp ends the drag. control_, downPos_ and maxSize_ are set
 * for one drag and mean nothing outside it. Which edge, dimension and sign apply follows from the
 * splitter's own Align.
 */
#include "vcl/widgets/Splitter.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Drawing.h"

#include <algorithm>

VCL_PUBLISH(TSplitter, "ExtCtrls") {
    VCL_PROPERTY(AutoSnap);
    VCL_PROPERTY(Beveled);
    VCL_PROPERTY(MinSize);
    VCL_PROPERTY(ResizeStyle);
    VCL_EVENT(OnCanResizeSplit);
    VCL_EVENT(OnMoved);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetAlign(alLeft);
    defaultBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool Value) {
    beveled_ = Value;
    Invalidate();
}

void TSplitter::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    if (beveled_) {
        if (Align() == alLeft || Align() == alRight) {
            rect.Left += 1;
            rect.Right -= 1;
        } else {
            rect.Top += 1;
            rect.Bottom -= 1;
        }
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    }
}

// The neighbour must be visible, share the splitter's alignment and touch it exactly: with alLeft,
// a splitter at Left 100 finds a control whose right edge is 100. The first match in the parent's
// order wins; null means there is nothing to drag.
TControl* TSplitter::findControl() const {
    if (Parent() == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) {
            continue;
        }
        const TRect r = c->BoundsRect();
        switch (Align()) {
        case alLeft:
            if (r.Right == Left()) {
                return c;
            }
            break;
        case alRight:
            if (r.Left == Left() + Width()) {
                return c;
            }
            break;
        case alTop:
            if (r.Bottom == Top()) {
                return c;
            }
            break;
        case alBottom:
            if (r.Top == Top() + Height()) {
                return c;
            }
            break;
        default:
            break;
        }
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) {
        return;
    }
    control_ = findControl();
    if (control_ == nullptr) {
        return;
    }
    downPos_ = {X, Y};
    const bool horizontal = Align() == alLeft || Align() == alRight;
    // The limit is the parent's client size less MinSize and less every visible control aligned on
    // this axis, the splitter included. The neighbour's own size is added back afterwards. With
    // 400 wide, MinSize 30, a neighbour of 100 and a splitter of 3: 400 - 30 - 100 - 3 + 100 =
    // 367.
    maxSize_ = (horizontal ? Parent()->ClientWidth() : Parent()->ClientHeight()) - minSize_;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (!c->Visible()) {
            continue;
        }
        if (horizontal && (c->Align() == alLeft || c->Align() == alRight)) {
            maxSize_ -= c->Width();
        } else if (!horizontal && (c->Align() == alTop || c->Align() == alBottom)) {
            maxSize_ -= c->Height();
        }
    }
    maxSize_ += horizontal ? control_->Width() : control_->Height();
    dragging_ = true;
}

void TSplitter::applySplit(int Split) {
    if (control_ == nullptr) {
        return;
    }
    const bool horizontal = Align() == alLeft || Align() == alRight;
    const int current = horizontal ? control_->Width() : control_->Height();
    // On the right or bottom side the control grows as the bar moves back, so the sign flips:
    // alRight, width 100 and a split of 10 give 90.
    int size = (Align() == alLeft || Align() == alTop) ? current + Split : current - Split;
    // std::clamp needs a lower bound no greater than the upper one; the inner max ensures that
    // when the parent is too small.
    size = std::clamp(size, minSize_, std::max(minSize_, maxSize_));
    bool accept = true;
    // The handler sees the clamped size and may change it or refuse it. Its value is not clamped
    // again, but it can still snap shut below.
    if (OnCanResizeSplit) {
        OnCanResizeSplit(this, size, accept);
    }
    if (accept && autoSnap_ && size <= minSize_) {
        // Dragged down to the minimum, the control snaps shut.
        size = 0;
    }
    if (!accept || size == current) {
        return;
    }
    if (horizontal) {
        control_->SetWidth(size);
    } else {
        control_->SetHeight(size);
    }
    if (Parent() != nullptr) {
        Parent()->Update();
    }
    if (OnMoved) {
        OnMoved(this);
    }
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!dragging_ || !Shift.Contains(ssLeft)) {
        return;
    }
    // applySplit adds this to the current size, not to one saved at mouse down, so X and Y have to
    // be relative to the bar as it moves.
    const int split = (Align() == alLeft || Align() == alRight) ? X - downPos_.X : Y - downPos_.Y;
    if (split != 0 && resizeStyle_ != rsNone) {
        applySplit(split);
    }
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    dragging_ = false;
    control_ = nullptr;
}

void TSplitter::Loaded() {
    TGraphicControl::Loaded();
    RequestAlignChanged();
}

void TSplitter::RequestAlignChanged() {
    // A cursor other than the two split cursors was chosen on purpose and is kept.
    if (Cursor() != crHSplit && Cursor() != crVSplit) {
        return;
    }
    SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}
