/*
 * Scrolls a control by moving its children, with each bar's position_ as the distance the contents
 * are shifted. updateScrollBars measures the contents, stores the extent in calcRange_ and sets
 * the window's bars. scrollTo bounds a wanted position by calcRange_ less the client size, then
 * moves the children and the thumb. Layout, resizing and changed settings lead to the first;
 * scroll messages, Position and ScrollInView lead to the second. calcRange_ has to be current when
 * scrollTo runs, because its bound comes from there.
 */
#include "vcl/widgets/ScrollBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ScrollRequest.h"

#include <algorithm>

VCL_PUBLISH(TControlScrollBar, "Forms") {
    VCL_PROPERTY(Increment);
    VCL_PROPERTY(Margin);
    VCL_PROPERTY(Position);
    VCL_PROPERTY(Range);
    VCL_PROPERTY(Tracking);
    VCL_PROPERTY(Visible);
}

void TControlScrollBar::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TControlScrollBar*>(Source)) {
        range_ = other->range_;
        increment_ = other->increment_;
        visible_ = other->visible_;
        tracking_ = other->tracking_;
        margin_ = other->margin_;
        // Goes through the setter so that a bar with a control moves the contents too. control_
        // and bar_ are not copied: this bar keeps its own window and direction.
        SetPosition(other->position_);
        return;
    }
    TPersistent::Assign(Source);
}

void TControlScrollBar::SetRange(int Value) {
    // A negative range becomes 0, which under AutoScroll means that the range follows the
    // children.
    range_ = std::max(Value, 0);
    if (control_ != nullptr) {
        control_->updateScrollBars();
    }
}

void TControlScrollBar::SetPosition(int Value) {
    if (control_ != nullptr) {
        control_->scrollTo(this, Value);
    } else {
        // With no control there is no extent to bound the value by, so it is stored as given.
        position_ = Value;
    }
}

void TControlScrollBar::SetVisible(bool Value) {
    visible_ = Value;
    if (control_ != nullptr) {
        control_->updateScrollBars();
    }
}

VCL_PUBLISH(TScrollingWinControl, "Forms") {
    VCL_PROPERTY(AutoScroll);
    VCL_PROPERTY(HorzScrollBar);
    VCL_PROPERTY(VertScrollBar);
}

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner), horz_(std::make_unique<TControlScrollBar>(this, SB_HORZ)),
      vert_(std::make_unique<TControlScrollBar>(this, SB_VERT)) {
    SetWindowScrollBars(true, true);
    updateScrollBars();
}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
    autoScroll_ = Value;
    updateScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    TWinControl::AlignControls(AControl, Rect);
    // Runs after the inherited layout, since the extent is measured from where the children end
    // up.
    updateScrollBars();
}

void TScrollingWinControl::Resize() {
    updateScrollBars();
    TWinControl::Resize();
}

void TScrollingWinControl::updateScrollBars() {
    // A call that comes back here while the bars are being set returns at once instead of
    // recursing.
    if (updating_) {
        return;
    }
    updating_ = true;
    for (TControlScrollBar* bar : {horz_.get(), vert_.get()}) {
        const bool horizontal = bar == horz_.get();
        int extent = bar->range_;
        if (autoScroll_ && extent == 0) {
            for (int i = 0; i < ControlCount(); ++i) {
                TControl* c = Controls(i);
                // Children aligned across this direction take their size from the client area, so
                // counting them would make the extent depend on the window itself.
                if (!c->Visible() || (horizontal ? c->Align() == alClient || c->Align() == alTop ||
                                                       c->Align() == alBottom
                                                 : c->Align() == alClient || c->Align() == alLeft ||
                                                       c->Align() == alRight)) {
                    continue;
                }
                const int edge = horizontal ? c->Left() + c->Width() : c->Top() + c->Height();
                // A child's place already includes the scrolling, so position_ is added back: a
                // child of width 100 moved from 200 to 150 by a position of 50 still ends at 150 +
                // 100 + 50 = 300.
                extent = std::max(extent, edge + bar->position_ + bar->margin_);
            }
        }
        bar->calcRange_ = extent;
        const int client = horizontal ? ClientWidth() : ClientHeight();
        TScrollInfo info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        const bool needed = bar->visible_ && extent > client;
        info.nMin = 0;
        // The range includes its last value, hence the - 1: an extent of 300 in a client of 100
        // gives 0..299 with a page of 100, so the last position is 200, the same limit scrollTo
        // uses. When no bar is needed, the range fits in one page.
        info.nMax = needed ? extent - 1 : 0;
        info.nPage = needed ? static_cast<Cardinal>(std::max(client, 1)) : 1;
        info.nPos = bar->position_;
        SetScrollInfo(bar->bar_, info, true);
    }
    // Cleared before the positions are corrected, so an update set off by that scrolling runs in
    // full.
    updating_ = false;
    // A scroll position beyond the new range comes back.
    for (TControlScrollBar* bar : {horz_.get(), vert_.get()}) {
        const int client = bar == horz_.get() ? ClientWidth() : ClientHeight();
        const int limit = std::max(0, bar->calcRange_ - client);
        if (bar->position_ > limit) {
            scrollTo(bar, limit);
        }
    }
}

void TScrollingWinControl::scrollTo(TControlScrollBar* Bar, int Position) {
    const bool horizontal = Bar == horz_.get();
    const int client = horizontal ? ClientWidth() : ClientHeight();
    // Contents smaller than the client area give an upper bound of 0, not a negative one.
    Position = std::clamp(Position, 0, std::max(0, Bar->calcRange_ - client));
    // The children move against the position: going from 0 to 40 gives -40, which shifts them left
    // or up.
    const int delta = Bar->position_ - Position;
    if (delta == 0) {
        return;
    }
    // Stored before the children move, so code reached from ScrollBy already reads the new
    // position.
    Bar->position_ = Position;
    if (horizontal) {
        ScrollBy(delta, 0);
    } else {
        ScrollBy(0, delta);
    }
    SetScrollPos(Bar->bar_, Position, true);
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
    if (AControl == nullptr || !ContainsControl(AControl)) {
        return;
    }
    const TRect r = AControl->BoundsRect();
    // Each direction moves just far enough to bring in the edge that is outside. At position 0
    // with a client width of 100, a control from 120 to 150 gives 0 + 150 - 100 = 50 and then lies
    // at 70 to 100.
    if (r.Left < 0) {
        scrollTo(horz_.get(), horz_->position_ + r.Left);
    } else if (r.Right > ClientWidth()) {
        scrollTo(horz_.get(), horz_->position_ + r.Right - ClientWidth());
    }
    if (r.Top < 0) {
        scrollTo(vert_.get(), vert_->position_ + r.Top);
    } else if (r.Bottom > ClientHeight()) {
        scrollTo(vert_.get(), vert_->position_ + r.Bottom - ClientHeight());
    }
}

void TScrollingWinControl::defaultWindowProc(TMessage& Message) {
    if (Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL) {
        TControlScrollBar* bar = Message.Msg == WM_HSCROLL ? horz_.get() : vert_.get();
        const auto& scroll = reinterpret_cast<TWMScroll&>(Message);
        const int page = Message.Msg == WM_HSCROLL ? ClientWidth() : ClientHeight();
        // The thumb moves the contents while it is dragged only with Tracking.
        if (scroll.ScrollCode == SB_THUMBTRACK && !bar->tracking_) {
            return;
        }
        // The target may lie outside the range, which scrollTo corrects; a code that asks for no
        // move gives no target.
        if (const auto target = vcl::detail::scrollRequestTarget(
                scroll, {bar->position_, bar->increment_, page, bar->calcRange_})) {
            scrollTo(bar, *target);
        }
        return;
    }
    TWinControl::defaultWindowProc(Message);
}

VCL_PUBLISH(TScrollBox, "Forms") {
    VCL_PROPERTY(BorderStyle);
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    // Replaces the inherited style set as a whole, so a style not listed here is off.
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                     csDoubleClicks};
    defaultBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
    borderStyle_ = Value;
    // BorderInsets depends on the style, so the children are laid out again before the repaint.
    Realign();
    Invalidate();
}

TRect TScrollBox::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}
