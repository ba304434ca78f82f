/*
 * Runs a grid of push buttons inside a single window control. Changes of size, border or button
 * size go through layout, which sets the columns and rows that painting, hit testing and the arrow
 * keys rely on. Mouse and keyboard both act on the current button: a press pushes it, and a
 * release clicks it only if it is still pushed. The mouse capture and spacePressed_ record which
 * of the two is holding the button, and the handlers check both so that one press does not click
 * twice. States are kept by position beside the captions.
 */
#include "foundation/ButtonList.h"

#include "foundation/ButtonFace.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TButtonList, "ButtonList") {
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(Items);
    VCL_PROPERTY(ButtonWidth);
    VCL_PROPERTY(ButtonHeight);
    VCL_EVENT(OnButtonClick);
    VCL_MESSAGE(CN_KEYDOWN, CNKeyDown);
    VCL_MESSAGE(WM_CANCELMODE, WMCancelMode);
    VCL_MESSAGE(WM_SETFOCUS, WMSetFocus);
    VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus);
    VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged);
}

namespace {

constexpr int FocusInset = 4;

TRect inflated(const TRect& rect, int by) {
    return Rect(rect.Left - by, rect.Top - by, rect.Right + by, rect.Bottom + by);
}

} // namespace

TButtonList::TButtonList(TComponent* AOwner)
    : TCustomControl(AOwner), items_(std::make_unique<TStringList>()) {
    defaultBounds(0, 0, 164, 100);
    SetTabStop(true);
    // Connected before the captions are added, so that states_ grows along with the list.
    items_->OnChange = MethodOf<&TButtonList::itemsChanged>(this);
    for (const char* caption : {"1", "2", "3", "4", "5", "6", "7", "8"}) {
        items_->Add(caption);
    }
    layout();
}

TButtonList::~TButtonList() {
    // Disconnected first so that the list cannot call back into a control that is being destroyed.
    items_->OnChange = nullptr;
}

TRect TButtonList::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    // A sunken client edge with Ctl3D, else a plain border.
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

void TButtonList::SetItems(TStrings* Value) {
    // Copies the lines into the control's own list; itemsChanged then brings the states into step.
    items_->Assign(Value);
}

void TButtonList::itemsChanged(TObject* /*Sender*/) {
    // Buttons keep their states by position; new ones start normal.
    states_.resize(static_cast<size_t>(items_->Count()), btnNormal);
    Invalidate();
}

// Layout.

void TButtonList::SetAutoSize(bool Value) {
    if (Value != autoSize_) {
        autoSize_ = Value;
        layout();
    }
}

void TButtonList::SetBorderStyle(TBorderStyle Value) {
    if (Value != borderStyle_) {
        borderStyle_ = Value;
        layout();
        Invalidate();
    }
}

void TButtonList::CMCtl3DChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    layout();
    Invalidate();
}

void TButtonList::SetButtonWidth(int Value) {
    // layout and ButtonAtPos divide by this width, so zero must never get in.
    if (Value > 0 && Value != buttonWidth_) {
        buttonWidth_ = Value;
        layout();
    }
}

void TButtonList::SetButtonHeight(int Value) {
    if (Value > 0 && Value != buttonHeight_) {
        buttonHeight_ = Value;
        layout();
    }
}

void TButtonList::CreateWnd() {
    TCustomControl::CreateWnd();
    // The class library handles neither clicks nor double clicks: the buttons do.
    SetControlStyle({});
    layout();
}

void TButtonList::Loaded() {
    TCustomControl::Loaded();
    layout();
}

void TButtonList::Resize() {
    TCustomControl::Resize();
    layout();
}

void TButtonList::layout() {
    // Setting the client size below can lead back here through Resize. The flag stops that nested
    // call from recounting the grid between the width and height changes.
    if (layingOut_) {
        return;
    }
    layingOut_ = true;
    // With the default 164 by 100 control and a 2-pixel border the client area is 160 by 96.
    // Buttons of 80 by 24 then give 2 columns and 4 rows, one cell for each of the 8 starting
    // captions.
    columns_ = ClientWidth() / buttonWidth_;
    rows_ = ClientHeight() / buttonHeight_;
    // While the form is being read the size is left alone, as button sizes may still follow;
    // Loaded lays out again. Without AutoSize either count can be 0, so users of the grid must
    // check before dividing.
    if (autoSize_ && !ComponentState().Contains(csReading)) {
        columns_ = std::max(columns_, 1);
        rows_ = std::max(rows_, 1);
        SetClientWidth(columns_ * buttonWidth_);
        SetClientHeight(rows_ * buttonHeight_);
    }
    layingOut_ = false;
    Invalidate();
}

// Buttons.

TRect TButtonList::ButtonRect(int Index) const {
    if (rows_ <= 0 || columns_ <= 0 || Index < 0) {
        return TRect{};
    }
    // With 4 rows, button 5 is in column 1, row 1, so its corner is at 80, 24 with the default
    // button size.
    return Bounds(Index / rows_ * buttonWidth_, Index % rows_ * buttonHeight_, buttonWidth_,
                  buttonHeight_);
}

int TButtonList::ButtonAtPos(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= ClientWidth() || Y >= ClientHeight()) {
        return -1;
    }
    const int column = X / buttonWidth_;
    const int row = Y / buttonHeight_;
    // Without AutoSize a strip may remain beyond the last whole cell. In a client area 170 wide, x
    // = 165 gives column 2 of a 2-column grid and hits nothing.
    if (column >= columns_ || row >= rows_) {
        return -1;
    }
    const int index = column * rows_ + row;
    // A cell past the last caption is empty and does not count as a button.
    return index < items_->Count() ? index : -1;
}

TButtonListState TButtonList::ButtonState(int Index) const {
    if (Index < 0 || static_cast<size_t>(Index) >= states_.size()) {
        return btnNormal;
    }
    return states_[static_cast<size_t>(Index)];
}

void TButtonList::setState(int Index, TButtonListState State) {
    // An index without a state is ignored, so callers may pass the current index or -1 unchecked.
    if (Index < 0 || static_cast<size_t>(Index) >= states_.size()) {
        return;
    }
    if (states_[static_cast<size_t>(Index)] != State) {
        states_[static_cast<size_t>(Index)] = State;
        invalidateButton(Index);
    }
}

void TButtonList::release(int Index) {
    // The test matters for a disabled button: setting it to normal unconditionally would enable
    // it.
    if (ButtonState(Index) == btnPushed) {
        setState(Index, btnNormal);
    }
}

void TButtonList::invalidateButton(int Index) {
    const TRect rect = ButtonRect(Index);
    if (rect.Right > rect.Left) {
        invalidateArea(rect);
    }
}

void TButtonList::SetCurrent(int Index) {
    if (Index < 0 || Index == current_ || Index >= items_->Count()) {
        return;
    }
    // Both cells are redrawn because the focus marks move from one to the other.
    invalidateButton(current_);
    invalidateButton(Index);
    current_ = Index;
}

void TButtonList::SetButtonEnabled(int Index, bool Enabled) {
    setState(Index, Enabled ? btnNormal : btnDisabled);
}

void TButtonList::Click() {
    TCustomControl::Click();
    if (OnButtonClick) {
        OnButtonClick(this, current_);
    }
}

// Painting.

void TButtonList::Paint() {
    TCanvas* canvas = Canvas();
    const bool focused = Focused();
    // Items that do not fit in the whole cells are not drawn.
    const int cells = std::min(items_->Count(), columns_ * rows_);
    for (int i = 0; i < cells; ++i) {
        const TRect cell = ButtonRect(i);
        const TButtonListState state = ButtonState(i);
        const bool focusedCurrent = focused && i == current_;
        TRect rect = cell;
        // The focused button gets a dark frame and its face moves in by one pixel. A disabled one
        // gets no frame, but the dotted rectangle below still shows where the arrow keys have
        // stopped.
        if (focusedCurrent && state != btnDisabled) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clWindowFrame);
            canvas->FrameRect(rect);
            rect = inflated(rect, -1);
        }
        const bool pushed = state == btnPushed;
        DrawSmallButtonFace(canvas, rect, pushed);
        if (pushed) {
            // The caption moves one pixel down and right with the pushed face.
            rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
        }
        canvas->Font()->Assign(Font());
        canvas->Brush()->SetStyle(bsClear);
        const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (state == btnDisabled) {
            DrawDisabledText(canvas, items_->Get(i), rect, flags);
        } else {
            canvas->Font()->SetColor(clBtnText);
            DrawText(canvas, items_->Get(i), rect, flags);
        }
        canvas->Brush()->SetStyle(bsSolid);
        if (focusedCurrent) {
            canvas->DrawFocusRect(inflated(cell, -FocusInset));
        }
    }
}

void TButtonList::WMSetFocus(TWMSetFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // Paint marks the current button only while the control has focus, so gaining or losing focus
    // redraws that cell.
    invalidateButton(current_);
}

void TButtonList::WMKillFocus(TWMKillFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    invalidateButton(current_);
}

// Mouse.

void TButtonList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        int button = ButtonAtPos(X, Y);
        if (spacePressed_ && button != current_) {
            // Space holds the current button: the mouse works on that one, unpushed.
            release(current_);
            button = current_;
        }
        if (button >= 0 && ButtonState(button) != btnDisabled) {
            if (CanFocus()) {
                SetFocus();
            }
            SetCurrent(button);
            // Capture keeps the moves and the release coming when the pointer leaves the control.
            // It also serves as the sign that a mouse press is in progress.
            SetMouseCapture(true);
            // False when Space redirected the press to a button that is not under the pointer.
            // That button stays up until the pointer is dragged onto it.
            if (ButtonAtPos(X, Y) == button) {
                setState(button, btnPushed);
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonList::MouseMove(TShiftState Shift, int X, int Y) {
    if (MouseCapture() && ButtonState(current_) != btnDisabled) {
        // Dragging off the button lets it up and dragging back pushes it again, so the state at
        // release decides whether it clicks.
        setState(current_, ButtonAtPos(X, Y) == current_ ? btnPushed : btnNormal);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && MouseCapture()) {
        SetMouseCapture(false);
        if (ButtonState(current_) == btnPushed) {
            // Cleared before the click so that letting go of Space afterwards does not click a
            // second time.
            spacePressed_ = false;
            setState(current_, btnNormal);
            Click();
        }
        // The mouse was released off the button while Space is still down, so it is pushed again
        // for KeyUp to click.
        if (spacePressed_) {
            setState(current_, btnPushed);
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonList::WMCancelMode(TWMCancelMode& Message) {
    // Drops both kinds of hold without a click; a disabled button keeps its state.
    if (MouseCapture() || spacePressed_) {
        SetMouseCapture(false);
        spacePressed_ = false;
        release(current_);
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

// Keys.

void TButtonList::KeyDown(Word& Key, TShiftState Shift) {
    // Keys are ignored while a button is held, since moving the current index would leave the held
    // one pushed. The row test also guards the divisions below.
    if (!MouseCapture() && !spacePressed_ && columns_ > 0 && rows_ > 0) {
        int column = current_ / rows_;
        int row = current_ % rows_;
        bool moved = true;
        switch (Key) {
        case VK_LEFT:
            column = std::max(column - 1, 0);
            break;
        case VK_RIGHT:
            column = std::min(column + 1, columns_ - 1);
            break;
        case VK_UP:
            row = std::max(row - 1, 0);
            break;
        case VK_DOWN:
            row = std::min(row + 1, rows_ - 1);
            break;
        case VK_SPACE:
            moved = false;
            if (current_ < items_->Count() && ButtonState(current_) != btnDisabled) {
                spacePressed_ = true;
                setState(current_, btnPushed);
            }
            break;
        default:
            moved = false;
            break;
        }
        if (moved) {
            // With 4 rows and 6 items, Right from button 3 aims at cell 7. SetCurrent ignores it
            // as there is no such item, so the current button stays.
            SetCurrent(column * rows_ + row);
        }
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TButtonList::KeyUp(Word& Key, TShiftState Shift) {
    if (Key == VK_SPACE && spacePressed_) {
        spacePressed_ = false;
        // If the mouse has dragged the button up meanwhile, releasing Space only ends the hold and
        // does not click.
        if (ButtonState(current_) == btnPushed) {
            setState(current_, btnNormal);
            Click();
            // Giving up the capture keeps the later mouse release from clicking again.
            if (MouseCapture()) {
                SetMouseCapture(false);
            }
        }
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TButtonList::CNKeyDown(TWMKey& Message) {
    // Enter clicks the current button; the form's default button gets it only when it is
    // disabled or Shift or Ctrl is held.
    if (Message.CharCode == VK_RETURN && Focused() && GetKeyState(VK_SHIFT) >= 0 &&
        GetKeyState(VK_CONTROL) >= 0 && current_ < items_->Count() &&
        ButtonState(current_) != btnDisabled) {
        Click();
        // A nonzero result reports the key as handled, and returning here skips the inherited
        // dispatch that would pass it on.
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}
