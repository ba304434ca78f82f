/*
 * Draws and runs a one-line text field with a three-dot button inside its right edge. Mouse,
 * keyboard and button input end in Click: the button's MouseUp raises its OnClick, which the
 * constructor ties to DashButtonClick, and that goes through the class record to
 * DoDashButtonClick. The button's pressed_ flag carries a press from MouseDown through MouseMove
 * to MouseUp. A new window or a changed border passes through windowMade, which sets the control
 * style before the height and the height before the button's place.
 */
#include "foundation/DashBox.h"

#include "foundation/ButtonFace.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/VirtualSlot.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/TextRenderer.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/VirtualKeys.h"

VCL_PUBLISH(TDashButton, "DashBox") {}

VCL_PUBLISH(TDashBox, "DashBox") {
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(BorderStyle);
    VCL_VIRTUAL_SLOT(DashButtonClick, DoDashButtonClick);
    VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown);
    VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk);
    VCL_MESSAGE(WM_SETFOCUS, WMSetFocus);
    VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus);
    VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged);
}

namespace {

// The right and bottom edges lie outside: a 15 x 16 button covers x 0 to 14 and y 0 to 15.
bool contains(const TRect& rect, int x, int y) {
    return x >= rect.Left && y >= rect.Top && x < rect.Right && y < rect.Bottom;
}

TRect shrunk(const TRect& rect, int by) {
    return Rect(rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by);
}

} // namespace

// TDashButton

TDashButton::TDashButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    // This replaces the whole style set. The capture keeps mouse moves and the release coming
    // while the pointer is off the button, which MouseMove and MouseUp rely on.
    SetControlStyle({csCaptureMouse});
    defaultBounds(0, 0, 15, 16);
}

void TDashButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) {
        return;
    }
    if (TWinControl* box = Parent(); box != nullptr && box->CanFocus()) {
        box->SetFocus();
    }
    pressed_ = true;
    Repaint();
}

void TDashButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (MouseCapture()) {
        const bool inside = contains(ClientRect(), X, Y);
        // Leaving the button clears pressed_ and coming back sets it again, so MouseUp needs no
        // position test of its own.
        if (inside != pressed_) {
            pressed_ = inside;
            Repaint();
        }
    }
}

void TDashButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && pressed_) {
        // The button is up and repainted before Click, because the handler may open a dialog and
        // return much later.
        pressed_ = false;
        Repaint();
        Click();
    }
}

void TDashButton::Paint() {
    TCanvas* canvas = Canvas();
    // The glyph's rectangle is the inside, moved up and left while the button is up.
    const TRect inner = DrawSmallButtonFaceForGlyph(canvas, ClientRect(), pressed_, 0, 0);
    const int middleX = (inner.Left + inner.Right) / 2;
    const int middleY = (inner.Top + inner.Bottom) / 2;
    const TWinControl* box = Parent();
    const bool enabled =
        box == nullptr || box->Enabled() || box->ComponentState().Contains(csDesigning);
    canvas->Brush()->SetColor(enabled ? clBtnText : clGrayText);
    // Three 2 x 2 dots with a one-pixel gap: a middleX of 7 fills columns 4-5, 7-8 and 10-11.
    for (const int x : {middleX - 3, middleX, middleX + 3}) {
        canvas->FillRect(Rect(x, middleY, x + 2, middleY + 2));
    }
}

// TDashBox

TDashBox::TDashBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
    defaultBounds(0, 0, 121, 25);
    defaultColor(clWindow, false);
    SetTabStop(true);
    // The button must exist before layoutButton runs, which uses dashButton_ without a null test.
    dashButton_ = TDashButton::Create(this);
    dashButton_->OnClick = MethodOf<&TDashBox::DashButtonClick>(this);
    dashButton_->SetParent(this);
    layoutButton();
}

void TDashBox::DashButtonClick(TObject* Sender) {
    // The name must match the one published for the class, since the slot is found by it; the call
    // then runs DoDashButtonClick or whatever the object's class record holds instead.
    static const TVirtualSlot<void(TObject*)> slot(&classRecord, "DashButtonClick");
    slot(this, Sender);
}

void TDashBox::DoDashButtonClick(TObject* /*Sender*/) {
    Click();
}

TRect TDashBox::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    // A sunken client edge with Ctl3D, else a plain border.
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

void TDashBox::SetAutoSize(bool Value) {
    if (Value != autoSize_) {
        autoSize_ = Value;
        adjustHeight();
    }
}

void TDashBox::SetBorderStyle(TBorderStyle Value) {
    if (Value != borderStyle_) {
        borderStyle_ = Value;
        // Without a window, windowChanged only places the button, so the height has to be adjusted
        // here.
        adjustHeight();
        windowChanged();
    }
}

void TDashBox::CMCtl3DChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    windowChanged();
}

void TDashBox::CreateWnd() {
    TCustomControl::CreateWnd();
    windowMade();
}

void TDashBox::Loaded() {
    TCustomControl::Loaded();
    // A box read from a form got its window before the stored height, which the rule
    // overrides as it would have at a later window creation.
    if (HandleAllocated()) {
        adjustHeight();
    }
}

void TDashBox::windowMade() {
    // This replaces the style set, csFixedHeight included; adjustHeight must follow to put that
    // flag back where the height is fixed.
    SetControlStyle({csDoubleClicks});
    adjustHeight();
    layoutButton();
}

void TDashBox::windowChanged() {
    // The border is part of the window: an existing window takes the new one as a new
    // window would, the height rule included.
    if (HandleAllocated()) {
        windowMade();
    } else {
        layoutButton();
    }
    Invalidate();
}

void TDashBox::adjustHeight() {
    if (autoSize_ && borderStyle_ == bsSingle) {
        SetControlStyle(ControlStyle() + TControlStyle{csFixedHeight});
        // With a border unit of 1 and a font height of 13, the box becomes 21 high with Ctl3D and
        // 19 without.
        const int borders = (Ctl3D() ? 8 : 6) * GetSystemMetrics(SM_CYBORDER);
        SetHeight(vcl::fontMetrics(Font()->spec()).height + borders);
    } else {
        SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight});
    }
}

void TDashBox::AlignControls(TControl* AControl, TRect& Rect) {
    TCustomControl::AlignControls(AControl, Rect);
    layoutButton();
}

void TDashBox::layoutButton() {
    const TRect client = ClientRect();
    const int width = dashButton_->Width();
    // The button keeps its width and takes the full client height: in a client 117 wide, a 15-wide
    // button starts at 102.
    dashButton_->SetBounds(client.Width() - width, 0, width, client.Height());
}

void TDashBox::TextChanged() {
    TCustomControl::TextChanged();
    Invalidate();
}

void TDashBox::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    // The button paints its own area, so the box fills only what is left of it.
    rect.Right -= dashButton_->Width();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    // One pixel of the box colour stays around the highlight; the second shrink below keeps the
    // text off the focus rectangle.
    rect = shrunk(rect, 1);
    const bool focused = Focused();
    if (focused) {
        canvas->Brush()->SetColor(clHighlight);
        canvas->FillRect(rect);
        canvas->Brush()->SetColor(clWhite);
        canvas->DrawFocusRect(rect);
    }
    rect = shrunk(rect, 1);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    if (focused) {
        canvas->Font()->SetColor(clHighlightText);
    }
    // Tested after the focus colour, so grey wins when both apply. A disabled box in the designer
    // keeps its normal text colour.
    if (!Enabled() && !ComponentState().Contains(csDesigning)) {
        canvas->Font()->SetColor(clGrayText);
    }
    DrawText(canvas, Text(), rect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    canvas->Brush()->SetStyle(bsSolid);
}

void TDashBox::KeyDown(Word& Key, TShiftState Shift) {
    // The capture test keeps Space from clicking while a mouse press is still in progress. Key is
    // left as it is, so the inherited handling sees the Space too.
    if (Key == VK_SPACE && Mouse->Capture() == nullptr) {
        Click();
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TDashBox::WMLButtonDown(TWMMouse& Message) {
    if (CanFocus()) {
        SetFocus();
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TDashBox::WMLButtonDblClk(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    Click();
}

void TDashBox::WMSetFocus(TWMSetFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // Paint picks its colours by Focused(), so gaining or losing the focus needs a full repaint.
    Invalidate();
}

void TDashBox::WMKillFocus(TWMKillFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    Invalidate();
}
