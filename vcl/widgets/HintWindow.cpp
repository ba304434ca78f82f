/*
 * Measures, places, shows and paints a hint's window. A caller gets a rectangle from CalcHintRect
 * and hands it to ActivateHint, which stores the text as the caption that Paint draws. The flag
 * activating_ tells a caption set by ActivateHint, where the caller gives the size, from one set
 * directly, which sizes the window through TextChanged.
 */
#include "vcl/widgets/HintWindow.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Screen.h"

#include <QWidget>

#include <algorithm>

VCL_PUBLISH(THintWindow, "Controls") {}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    defaultColor(clInfoBk, false);
    Canvas()->Font()->SetColor(clInfoText);
    Canvas()->Brush()->SetStyle(bsClear);
}

THintWindow::~THintWindow() = default;

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_SAVEBITS;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
}

void THintWindow::CreateWnd() {
    TCustomControl::CreateWnd();
    widget_->setWindowFlag(Qt::WindowTransparentForInput);
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& AHint, void* AData) {
    (void)AData;
    TRect rect = Rect(0, 0, MaxWidth, 0);
    DrawText(Canvas(), AHint, rect, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // A text 100 pixels wide and 13 high gives 106 by 15, which ActivateHint then makes 19 high.
    rect.Right += 6;
    rect.Bottom += 2;
    return rect;
}

void THintWindow::ActivateHint(TRect Rect, const String& AHint) {
    activating_ = true;
    // Clears the flag on every way out, so that an exception further down cannot leave the sizing
    // in TextChanged switched off.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{activating_};
    SetCaption(AHint);
    Rect.Bottom += 4;
    SetBoundsRect(Rect);
    // Kept on the screen: pushed back from the right and bottom edges, never off the top-left.
    int left = Rect.Left;
    int top = Rect.Top;
    if (top + Height() > Screen->Height()) {
        top = Screen->Height() - Height();
    }
    if (left + Width() > Screen->Width()) {
        left = Screen->Width() - Width();
    }
    // The limits at 0 come last, so a hint larger than the screen shows its top-left part.
    left = std::max(left, 0);
    top = std::max(top, 0);
    SetBounds(left, top, Width(), Height());
    // After ReleaseHandle there is no widget; it must be made again before widget_ is used.
    HandleNeeded();
    widget_->show();
    vcl::detail::raiseWindow(widget_);
    Invalidate();
}

void THintWindow::ActivateHintData(const TRect& Rect, const String& AHint, void* AData) {
    (void)AData;
    ActivateHint(Rect, AHint);
}

void THintWindow::ReleaseHandle() {
    DestroyHandle();
}

bool THintWindow::hintShowing() const {
    return widget_ != nullptr && widget_->isVisible();
}

bool THintWindow::IsHintMsg(const TMessage& Msg) {
    const Cardinal id = Msg.Msg;
    // The comparison with WM_MOUSEMOVE is strict, so merely moving the mouse does not end a hint.
    return (id >= WM_KEYFIRST && id <= WM_KEYLAST) || id == CM_ACTIVATE || id == CM_DEACTIVATE ||
           id == WM_COMMAND || (id > WM_MOUSEMOVE && id <= WM_MOUSELAST);
}

void THintWindow::Paint() {
    TRect rect = ClientRect();
    rect.Left += 2;
    rect.Top += 2;
    Canvas()->Font()->SetColor(clInfoText);
    DrawText(Canvas(), Caption(), rect, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

void THintWindow::PaintFrame(TCanvas* WindowCanvas) {
    TRect rect = Rect(0, 0, Width(), Height());
    DrawEdge(WindowCanvas, rect, EdgeRaisedOuter);
}

void THintWindow::TextChanged() {
    TCustomControl::TextChanged();
    if (activating_) {
        return;
    }
    SetWidth(Canvas()->TextWidth(Caption()) + 6);
    SetHeight(Canvas()->TextHeight(Caption()) + 4);
}
