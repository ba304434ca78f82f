/*
 * Keeps the ranges and positions of two scroll bars and tells the owner when they change, leaving
 * the moving of content to it. Bar setters, ScrollBy and the scroll messages that move a bar all
 * meet in TScrollFrameBar::Update, which clamps the values, pushes them to the window and calls
 * TScrollFrame::Change. Values written before the window exists are only stored and clamped;
 * CreateWnd applies them again once there is a handle.
 */
#include "foundation/ScrollFrame.h"

#include "vcl/core/ClassBuilder.h"

#include <algorithm>

VCL_PUBLISH(TScrollFrameBar, "ScrollFrame") {
    VCL_PROPERTY(Increment);
    VCL_PROPERTY(Range);
    VCL_PROPERTY(PageSize);
    VCL_PROPERTY(Position);
    VCL_PROPERTY(Visible);
}

VCL_PUBLISH(TScrollFrame, "ScrollFrame") {
    VCL_PROPERTY(Opaque);
    VCL_PROPERTY(HorzScrollBar);
    VCL_PROPERTY(VertScrollBar);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(BarSizeFixed);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnPaint);
    VCL_MESSAGE(WM_HSCROLL, WMHScroll);
    VCL_MESSAGE(WM_VSCROLL, WMVScroll);
    VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged);
}

// TScrollFrameBar

void TScrollFrameBar::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TScrollFrameBar*>(Source)) {
        // The fields are copied directly so that the clamping and OnChange run once, on the
        // complete set. Going through the setters could clamp the new position against the old
        // range. The frame and the kind stay those of this bar.
        increment_ = other->increment_;
        range_ = other->range_;
        pageSize_ = other->pageSize_;
        position_ = other->position_;
        visible_ = other->visible_;
        Update();
        return;
    }
    TPersistent::Assign(Source);
}

void TScrollFrameBar::SetRange(int Value) {
    range_ = Value;
    Update();
}

void TScrollFrameBar::SetPageSize(int Value) {
    pageSize_ = Value;
    Update();
}

void TScrollFrameBar::SetPosition(int Value) {
    position_ = Value;
    Update();
}

void TScrollFrameBar::SetVisible(bool Value) {
    visible_ = Value;
    Update();
}

void TScrollFrameBar::Update() {
    pageSize_ = std::max(pageSize_, 0);
    range_ = std::max(range_, 0);
    // The outer max has the last word: with a range of 100 and a page of 20 the position ends at
    // 80 at most, and with a page larger than the range the negative limit becomes 0.
    position_ = std::max(std::min(position_, range_ - pageSize_), 0);
    if (frame_ == nullptr) {
        return;
    }
    if (frame_->HandleAllocated()) {
        const int bar = kind_ == sbHorizontal ? SB_HORZ : SB_VERT;
        if (visible_ && pageSize_ < range_) {
            frame_->EnableScrollBar(bar, true);
            TScrollInfo info;
            info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
            info.nMin = 0;
            // The maximum is inclusive, so a range of 100 is sent as 0..99. With a page of 20 the
            // window's thumb then stops at 80, the same limit as the clamp above.
            info.nMax = range_ - 1;
            info.nPage = static_cast<Cardinal>(pageSize_);
            info.nPos = position_;
            frame_->SetScrollInfo(bar, info, true);
        } else if (visible_) {
            frame_->EnableScrollBar(bar, false);
        }
        frame_->ShowScrollBar(bar, visible_);
    }
    // Runs without a window too, so OnChange can fire before the handle exists. A handler that
    // writes Range, PageSize, Position or Visible comes straight back into Update and needs its
    // own stop condition.
    frame_->Change();
}

// TScrollFrame

TScrollFrame::TScrollFrame(TComponent* AOwner)
    : TCustomControl(AOwner), horzScrollBar_(std::make_unique<TScrollFrameBar>(this, sbHorizontal)),
      vertScrollBar_(std::make_unique<TScrollFrameBar>(this, sbVertical)) {
    SetControlStyle({csAcceptsControls, csClickEvents, csDoubleClicks});
    defaultBounds(0, 0, 185, 129);
    SetWindowScrollBars(true, true);
}

TScrollFrame::~TScrollFrame() = default;

void TScrollFrame::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TScrollFrame::ScrollBy(int DX, int DY) {
    // Each write applies and clamps its own bar, so during the first OnChange the horizontal
    // position is new while the vertical one is still old.
    horzScrollBar_->SetPosition(horzScrollBar_->Position() + DX);
    vertScrollBar_->SetPosition(vertScrollBar_->Position() + DY);
}

TRect TScrollFrame::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    // A client edge with Ctl3D, else a plain border line.
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

void TScrollFrame::SetBorderStyle(TBorderStyle Value) {
    if (Value != borderStyle_) {
        borderStyle_ = Value;
        // The border takes part in the window's frame, so the window is built anew; CreateWnd then
        // restores the state of both bars.
        RecreateWnd();
    }
}

void TScrollFrame::SetBarSizeFixed(bool Value) {
    if (Value != barSizeFixed_) {
        barSizeFixed_ = Value;
        RecreateWnd();
    }
}

void TScrollFrame::CMCtl3DChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    RecreateWnd();
}

void TScrollFrame::CreateWnd() {
    TCustomControl::CreateWnd();
    // A new window knows nothing of the stored values, so both bars are applied here. This also
    // fires OnChange once per bar.
    horzScrollBar_->Update();
    vertScrollBar_->Update();
}

void TScrollFrame::EraseBackground() {
    // At design time the background is erased even when Opaque, since no owner may be painting the
    // area then.
    if (!opaque_ || ComponentState().Contains(csDesigning)) {
        TCustomControl::EraseBackground();
    }
}

void TScrollFrame::Paint() {
    TCustomControl::Paint();
    if (OnPaint) {
        OnPaint(this);
    }
}

void TScrollFrame::WMHScroll(TWMHScroll& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    scrolled(horzScrollBar_.get(), Message);
}

void TScrollFrame::WMVScroll(TWMVScroll& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    scrolled(vertScrollBar_.get(), Message);
}

void TScrollFrame::scrolled(TScrollFrameBar* Bar, const TWMScroll& Message) {
    switch (Message.ScrollCode) {
    case SB_LINEUP:
        // Steps may overshoot either end, because Update pulls the position back: from 5 with an
        // increment of 8 the result is 0, not -3.
        Bar->SetPosition(Bar->Position() - Bar->Increment());
        break;
    case SB_LINEDOWN:
        Bar->SetPosition(Bar->Position() + Bar->Increment());
        break;
    case SB_PAGEUP:
        Bar->SetPosition(Bar->Position() - Bar->PageSize());
        break;
    case SB_PAGEDOWN:
        Bar->SetPosition(Bar->Position() + Bar->PageSize());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position travels as a 16-bit value; read unsigned, it reaches 65535.
        Bar->SetPosition(static_cast<Word>(Message.Pos));
        break;
    default:
        break;
    }
    // Comes on top of the OnChange that SetPosition already fired, so a line step reports twice.
    // For codes that move nothing, this is the only report.
    Change();
}
