// The parameters a windowed control's window is made with (TWinControl::CreateParams) and
// what the window takes from them.

#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/WinControl.h"
#include "vcl/widgets/WindowScrollBars.h"
#include "vcl/widgets/WindowStyle.h"

#include <QWidget>

// Params is blanked first, so each call rebuilds it wholly from the control's present state and
// nothing of an earlier call stays.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams{};
    Params.Caption = Text();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (ControlStyle().Contains(csAcceptsControls)) {
        Params.Style |= WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!ComponentState().Contains(csDesigning) && !Enabled()) {
        Params.Style |= WS_DISABLED;
    }
    if (tabStop_) {
        Params.Style |= WS_TABSTOP;
    }
    if (scrollBars_) {
        // The bits follow declared, which SetWindowScrollBars sets, and not present;
        // takeWindowParams later turns the finished bits back into present.
        if (scrollBars_->bars[SB_HORZ].declared) {
            Params.Style |= WS_HSCROLL;
        }
        if (scrollBars_->bars[SB_VERT].declared) {
            Params.Style |= WS_VSCROLL;
        }
    }
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    if (Parent() != nullptr) {
        Params.WndParent = reinterpret_cast<HWND>(Parent()->widget());
    }
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WinClassName = ClassName();
}

// Without a window the parameters are rebuilt at each call. Once takeWindowParams has set
// paramsOfWindow_, the stored set is returned as it is, even if the control's properties have
// changed since. The reference is to one object that later rebuilds overwrite.
const TCreateParams& TWinControl::windowParams() const {
    auto* self = const_cast<TWinControl*>(this);
    if (!params_) {
        self->params_ = std::make_unique<TCreateParams>();
    }
    if (!paramsOfWindow_ || widget_ == nullptr) {
        self->CreateParams(*self->params_);
    }
    return *params_;
}

TRect TWinControl::BorderInsets() const {
    const TCreateParams& params = windowParams();
    // An empty client rectangle grows outward into the frame: a 2 pixel edge gives -2, -2, 2, 2,
    // and negating the left and top makes four positive widths.
    TRect frame{};
    AdjustWindowRectEx(frame, params.Style, false, params.ExStyle);
    return TRect{-frame.Left, -frame.Top, frame.Right, frame.Bottom};
}

void TWinControl::takeWindowParams() {
    // windowParams keeps the stored set while this flag is on and a window exists, so the flag is
    // cleared to force a rebuild.
    paramsOfWindow_ = false;
    windowParams();
    paramsOfWindow_ = true;
    // The scroll bar bits give the window its own scroll bars.
    const bool horizontal = (params_->Style & WS_HSCROLL) != 0;
    const bool vertical = (params_->Style & WS_VSCROLL) != 0;
    const bool hadHorizontal = scrollBars_ && scrollBars_->bars[SB_HORZ].present;
    const bool hadVertical = scrollBars_ && scrollBars_->bars[SB_VERT].present;
    if (horizontal == hadHorizontal && vertical == hadVertical) {
        return;
    }
    if (!scrollBars_) {
        scrollBars_ = std::make_unique<vcl::detail::WindowScrollBars>();
    }
    scrollBars_->bars[SB_HORZ].present = horizontal;
    scrollBars_->bars[SB_VERT].present = vertical;
    if (widget_ != nullptr) {
        scrollBarsChanged();
    }
}

void TWinControl::UpdateWindowStyle() {
    if (widget_ == nullptr) {
        return;
    }
    // Taken before the style changes, because the frame and the scroll bars both alter the client
    // area and the test below needs the old one.
    const TRect oldClient = ClientRect();
    takeWindowParams();
    const bool hidden = vcl::detail::applyWindowStyle(widget_, *params_);
    applyWidgetGeometry();
    if (hidden) {
        widget_->show();
    }
    if (!(ClientRect() == oldClient)) {
        Realign();
    }
    Invalidate();
}
