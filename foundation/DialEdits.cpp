/*
 * Implements a numeric edit with a dial button and two spin buttons inside it, and a text edit
 * that selects its text on entry. The buttons know nothing of numbers: they report presses and
 * drags through OnBegin, OnDial and OnStep, which the edit's constructor ties to its own methods.
 * New values pass through clamp, which also records lastValid_, and reach the text through
 * SetValue. Value reads the text back and falls to lastValid_ when it does not parse. A dial needs
 * BeginDial before DialBy, since the drag is measured from dialBase_.
 */
#include "foundation/DialEdits.h"

#include "foundation/ButtonFace.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Conversions.h"
#include "vcl/core/VirtualSlot.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TDialButton, "DialEdits") {
    VCL_MESSAGE(WM_CANCELMODE, WMCancelMode);
}

VCL_PUBLISH(TSpinButton, "DialEdits") {
    VCL_MESSAGE(WM_CANCELMODE, WMCancelMode);
}

VCL_PUBLISH(TDialEdit, "DialEdits") {
    VCL_PROPERTY(MinValue);
    VCL_PROPERTY(MaxValue);
    VCL_PROPERTY(Increment);
    VCL_PROPERTY(Value);
    VCL_EVENT(OnChange);
    VCL_PROPERTY(AutoSelect);
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(HideSelection);
    // These names are looked up again by BeginDial, DialBy, StepUp and StepDown below, so both
    // places must agree.
    VCL_VIRTUAL_SLOT(BeginDial, DoBeginDial);
    VCL_VIRTUAL_SLOT(DialBy, DoDialBy);
    VCL_VIRTUAL_SLOT(StepUp, DoStepUp);
    VCL_VIRTUAL_SLOT(StepDown, DoStepDown);
    VCL_MESSAGE(WM_CHAR, WMChar);
    VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown);
    VCL_MESSAGE(WM_PASTE, WMPaste);
    VCL_MESSAGE(CM_ENTER, CMEnter);
    VCL_MESSAGE(CM_EXIT, CMExit);
    VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged);
}

VCL_PUBLISH(TOverEdit, "DialEdits") {
    VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown);
    VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged);
}

namespace {

constexpr Cardinal FirstRepeatDelay = 400;
constexpr Cardinal RepeatInterval = 100;

// A decimal integer: blanks before it, a sign, digits, nothing after; within 32 bits.
bool parseDecimal(const String& text, Integer& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text, blanks alone and a lone sign end here.
    if (i == text.size()) {
        return false;
    }
    Int64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checking after each digit keeps the 64-bit sum from overflowing however long the text
        // is. The limit is one above the largest positive value so that -2147483648 can pass;
        // without the minus sign the later test rejects it.
        if (magnitude > Int64(2147483648)) {
            return false;
        }
    }
    const Int64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > Int64(2147483647)) {
        return false;
    }
    value = static_cast<Integer>(signedValue);
    return true;
}

// The colour of a button's glyph: the text colour while its edit is enabled.
TColor glyphColor(const TControl* button) {
    const TWinControl* owner = button->Parent();
    const bool enabled =
        owner == nullptr || owner->Enabled() || owner->ComponentState().Contains(csDesigning);
    return enabled ? clBtnText : clGrayText;
}

void focusOwner(TControl* button) {
    TWinControl* owner = button->Parent();
    if (owner != nullptr && owner->CanFocus()) {
        owner->SetFocus();
    }
}

// Bytes of text that fit in Room without splitting a double-byte character.
String fitBytes(const String& text, size_t room) {
    // With room for 3 bytes and two double-byte characters, end goes from 0 to 2, the next step to
    // 4 is too far, and 2 bytes are kept.
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = nextCharIndex(text, end);
        if (next > room) {
            break;
        }
        end = next;
    }
    return text.substr(0, end);
}

} // namespace

// TDialButton

TDialButton::TDialButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    defaultBounds(0, 0, 10, 16);
    SetCursor(crArrow);
}

TDialButton::~TDialButton() {
    // A button destroyed in the middle of a drag still gives the cursor back, unless the screen
    // object is already gone.
    if (showingDragCursor_ && Screen.exists()) {
        Screen->SetCursor(savedCursor_);
    }
}

void TDialButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) {
        // Pressing another mouse button ends a drag in progress.
        release();
        return;
    }
    focusOwner(this);
    pressed_ = true;
    // Kept in screen coordinates, so the distance stays right even if the button itself moves
    // during the drag.
    pressedAt_ = ClientToScreen(Point(X, Y));
    // The edit fixes its base value here, which has to happen before the first OnDial.
    if (OnBegin) {
        OnBegin();
    }
    Repaint();
    // While the mouse is held the cursor stays the vertical split, wherever it goes.
    if (!showingDragCursor_) {
        savedCursor_ = Screen->Cursor();
        showingDragCursor_ = true;
    }
    Screen->SetCursor(crVSplit);
}

void TDialButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (pressed_ && OnDial) {
        // The distance counts from the press, not from the last move: pressed at screen Y 300 and
        // now at 290, it reports 10; at 305, -5.
        OnDial(pressedAt_.Y - ClientToScreen(Point(X, Y)).Y);
    }
}

void TDialButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) {
        release();
    }
}

void TDialButton::WMCancelMode(TWMCancelMode& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // Windows sends this when the mouse mode is cancelled, for instance by a dialog, and a
    // mouse-up may never follow.
    release();
}

void TDialButton::release() {
    // The cursor is restored once per drag, so calling release again without one only repaints.
    if (showingDragCursor_) {
        showingDragCursor_ = false;
        Screen->SetCursor(savedCursor_);
    }
    pressed_ = false;
    Repaint();
}

void TDialButton::Paint() {
    TCanvas* canvas = Canvas();
    // A diamond through the middles of the sides of the inner rectangle.
    const TRect inner = DrawSmallButtonFaceForGlyph(canvas, ClientRect(), pressed_, 1, 4);
    // The rectangle's right and bottom are exclusive while polygon corners are drawn, hence the
    // last column and row inside.
    const int right = inner.Right - 1;
    const int bottom = inner.Bottom - 1;
    const int middleX = (inner.Left + right) / 2;
    const int middleY = (inner.Top + bottom) / 2;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(glyphColor(this));
    canvas->Brush()->SetStyle(bsClear);
    canvas->Polygon({Point(middleX, inner.Top), Point(right, middleY), Point(middleX, bottom),
                     Point(inner.Left, middleY)});
    canvas->Brush()->SetStyle(bsSolid);
}

// TSpinButton

TSpinButton::TSpinButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    defaultBounds(0, 0, 16, 8);
    SetCursor(crArrow);
}

TSpinButton::~TSpinButton() {
    delete repeatTimer_;
}

void TSpinButton::SetDirection(TSpinDirection Value) {
    if (Value != direction_) {
        direction_ = Value;
        Invalidate();
    }
}

void TSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) {
        release();
        return;
    }
    focusOwner(this);
    pressed_ = true;
    if (OnStep) {
        OnStep();
    }
    Repaint();
    // Made after the first step, so the delay starts once that step is done. A timer still running
    // is kept.
    if (repeatTimer_ == nullptr) {
        repeatTimer_ = TTimer::Create(this);
        repeatTimer_->SetInterval(FirstRepeatDelay);
        repeatTimer_->OnTimer = MethodOf<&TSpinButton::repeatStep>(this);
    }
}

void TSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) {
        release();
    }
}

void TSpinButton::WMCancelMode(TWMCancelMode& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    release();
}

void TSpinButton::repeatStep(TObject* /*Sender*/) {
    // The first tick comes after the long delay and shortens the interval for those that follow:
    // steps fall at about 0, 400, 500 and 600 ms.
    repeatTimer_->SetInterval(RepeatInterval);
    if (OnStep) {
        OnStep();
    }
}

void TSpinButton::release() {
    pressed_ = false;
    Repaint();
    // The field is cleared before the timer is deleted, so RepeatTimer never returns a timer being
    // destroyed. Deleting null is harmless when no press was active.
    TTimer* timer = repeatTimer_;
    repeatTimer_ = nullptr;
    delete timer;
}

void TSpinButton::Paint() {
    TCanvas* canvas = Canvas();
    const TRect inner = DrawSmallButtonFaceForGlyph(canvas, ClientRect(), pressed_, 4, 1);
    const int right = inner.Right - 1;
    const int bottom = inner.Bottom - 1;
    const int middleX = (inner.Left + right) / 2;
    const TColor color = glyphColor(this);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    if (direction_ == sdUp) {
        canvas->Polygon(
            {Point(middleX, inner.Top), Point(right, bottom), Point(inner.Left, bottom)});
    } else {
        canvas->Polygon(
            {Point(inner.Left, inner.Top), Point(right, inner.Top), Point(middleX, bottom)});
    }
}

// TDialEdit

TDialEdit::TDialEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    defaultBounds(Left(), Top(), 89, Height());
    // The starting text agrees with the initial lastValid_ of 0.
    defaultText("0");
    dialButton_ = TDialButton::Create(this);
    dialButton_->OnBegin = MethodOf<&TDialEdit::BeginDial>(this);
    dialButton_->OnDial = MethodOf<&TDialEdit::DialBy>(this);
    dialButton_->SetParent(this);
    upButton_ = TSpinButton::Create(this);
    upButton_->SetDirection(sdUp);
    upButton_->OnStep = MethodOf<&TDialEdit::StepUp>(this);
    upButton_->SetParent(this);
    // Made last on purpose: layoutButtons takes a non-null downButton_ as the sign that all three
    // buttons exist.
    downButton_ = TSpinButton::Create(this);
    downButton_->SetDirection(sdDown);
    downButton_->OnStep = MethodOf<&TDialEdit::StepDown>(this);
    downButton_->SetParent(this);
    layoutButtons();
}

Integer TDialEdit::clamp(Int64 Value) {
    if (Value < minValue_) {
        Value = minValue_;
    } else if (Value > maxValue_) {
        Value = maxValue_;
    }
    // Reading through Value comes here too, so even a read updates the fallback for later invalid
    // text.
    lastValid_ = static_cast<Integer>(Value);
    return lastValid_;
}

// With a range of 0 to 100, the text "250" reads as 100 while the text itself stays. Invalid text
// gives lastValid_, clamped again because the range may have changed since.
Integer TDialEdit::Value() {
    Integer parsed = lastValid_;
    if (!parseDecimal(Text(), parsed)) {
        parsed = lastValid_;
    }
    return clamp(parsed);
}

void TDialEdit::SetValue(Integer Value) {
    const String text = IntToStr(clamp(Value));
    // Comparing text rather than numbers turns "007" into "7". It also ends the recursion through
    // Change, which calls SetValue again: by then the text already matches.
    if (text != Text()) {
        SetText(text);
    }
    if (Focused() && AutoSelect()) {
        SelectAll();
    } else if (HandleAllocated() || Parent() != nullptr) {
        // Placing the caret makes the window, as callers rely on; an edit without a
        // parent has none to make yet and gets its caret at the end when it is made.
        SetSelStart(static_cast<int>(Text().size()));
    }
}

void TDialEdit::maxLengthFromRange() {
    // The minus sign counts as well: -5 to 100 gives 3, and -100 to 100 gives 4.
    const size_t digits = std::max(IntToStr(minValue_).size(), IntToStr(maxValue_).size());
    SetMaxLength(static_cast<int>(digits));
}

void TDialEdit::SetMinValue(Integer Value) {
    minValue_ = Value;
    // The length is set before the value is shown again, so Change already compares with the new
    // limit. SetValue then brings the current value into the new range.
    maxLengthFromRange();
    SetValue(this->Value());
}

void TDialEdit::SetMaxValue(Integer Value) {
    maxValue_ = Value;
    maxLengthFromRange();
    SetValue(this->Value());
}

void TDialEdit::BeginDial() {
    static const TVirtualSlot<void()> slot(&classRecord, "BeginDial");
    slot(this);
}

void TDialEdit::DialBy(int Steps) {
    static const TVirtualSlot<void(int)> slot(&classRecord, "DialBy");
    slot(this, Steps);
}

void TDialEdit::StepUp() {
    static const TVirtualSlot<void()> slot(&classRecord, "StepUp");
    slot(this);
}

void TDialEdit::StepDown() {
    static const TVirtualSlot<void()> slot(&classRecord, "StepDown");
    slot(this);
}

// Sums are taken in 64 bits and clamped, so stepping past the ends of the integer range
// stops there instead of wrapping around to the other end.

void TDialEdit::DoBeginDial() {
    // The shown text is normalised first, so the drag starts from the number the user sees.
    SetValue(Value());
    dialBase_ = Value();
    SelectAll();
}

void TDialEdit::DoDialBy(int Steps) {
    // Each move starts again from dialBase_, so dragging back to the press restores the value.
    // With base 20 and increment 5, 3 pixels up give 35; 10 pixels down give -30, clamped to
    // MinValue.
    SetValue(clamp(Int64(dialBase_) + Int64(Steps) * increment_));
    SelectAll();
}

void TDialEdit::DoStepUp() {
    SetValue(clamp(Int64(Value()) + increment_));
    SelectAll();
}

void TDialEdit::DoStepDown() {
    SetValue(clamp(Int64(Value()) - increment_));
    SelectAll();
}

void TDialEdit::Change() {
    // With a range of 0 to 100, typing "250" reaches length 3 and becomes "100". A maximum length
    // of 0 makes the test hold for any text, so every change is then normalised.
    if (HandleAllocated() && static_cast<int>(Text().size()) >= MaxLength()) {
        // A value typed to full length is clamped at once, leaving the caret at the end.
        const bool autoSelect = AutoSelect();
        // With AutoSelect off, SetValue takes its caret branch instead of selecting everything
        // under the user's typing. The setting is put back on the exception path too.
        SetAutoSelect(false);
        try {
            SetValue(Value());
        } catch (...) {
            SetAutoSelect(autoSelect);
            throw;
        }
        SetAutoSelect(autoSelect);
    }
    // Comes last, so OnChange handlers read the normalised text.
    TCustomEdit::Change();
}

void TDialEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN || Key == VK_ESCAPE || Shift.Contains(ssAlt)) {
        // The multi-line edit keeps these keys from the dialog: hand them to the nearest
        // active form this edit belongs to, so default, cancel and access keys work.
        for (TComponent* owner = Owner(); owner != nullptr; owner = owner->Owner()) {
            auto* form = dynamic_cast<TCustomForm*>(owner);
            if (form != nullptr && form->Active()) {
                form->Perform(CM_DIALOGKEY, Key, 0);
                break;
            }
        }
        // Cleared whether or not an active form was found, so the edit does not act on the key
        // itself.
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_TAB:
        Key = 0;
        return;
    case VK_UP:
        // The arrow keys and the wheel step directly rather than through the StepUp and StepDown
        // slots; a class that replaces those slots does not change them.
        SetValue(clamp(Int64(Value()) + increment_));
        SelectAll();
        Key = 0;
        return;
    case VK_DOWN:
        SetValue(clamp(Int64(Value()) - increment_));
        SelectAll();
        Key = 0;
        return;
    default:
        TCustomEdit::KeyDown(Key, Shift);
        return;
    }
}

void TDialEdit::WMChar(TWMChar& Message) {
    // Enter also arrives as a character after its key-down, and a multi-line edit would insert a
    // line break for it.
    if (Message.CharCode == VK_RETURN) {
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

bool TDialEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // Only the direction counts: one message is one increment, whatever the size of the delta.
    if (WheelDelta > 0) {
        SetValue(clamp(Int64(Value()) + increment_));
        SelectAll();
    } else if (WheelDelta < 0) {
        SetValue(clamp(Int64(Value()) - increment_));
        SelectAll();
    }
    return TCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TDialEdit::WMLButtonDown(TWMMouse& Message) {
    if (AutoSelect() && !Focused()) {
        SetFocus();
        SelectAll();
        // The inherited handling is skipped, because it would place the caret at the click and
        // drop the selection.
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TDialEdit::CMEnter(TMessage& Message) {
    if (AutoSelect()) {
        SelectAll();
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TDialEdit::CMExit(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // On leaving, the field shows a real value again: "abc" turns into the last valid number and
    // an out-of-range one into the nearer limit.
    SetValue(Value());
}

void TDialEdit::WMPaste(TWMPaste& Message) {
    if (!Clipboard()->HasFormat(CF_TEXT)) {
        dispatchFrom(inherited::classRecord(), &Message);
        return;
    }
    // The edit takes the text up to its first control character (a line end, a tab).
    String text = Clipboard()->AsText();
    const auto stop = std::find_if(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 32; });
    text.erase(stop, text.end());
    if (MaxLength() > 0) {
        // As the edit control does, what does not fit the maximum length is cut off.
        const int kept = static_cast<int>(Text().size()) - SelLength();
        text = fitBytes(text, static_cast<size_t>(std::max(MaxLength() - kept, 0)));
    }
    SetSelText(text);
}

void TDialEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    // The text rectangle can be set only once the window exists, so the layout made in the
    // constructor is repeated here.
    layoutButtons();
}

void TDialEdit::AlignControls(TControl* AControl, TRect& Rect) {
    TCustomEdit::AlignControls(AControl, Rect);
    layoutButtons();
}

void TDialEdit::CMCtl3DChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    layoutButtons();
}

void TDialEdit::layoutButtons() {
    if (downButton_ == nullptr) {
        return; // still making the buttons
    }
    const TRect client = ClientRect();
    const int width = client.Width();
    const int height = client.Height();
    const int dialWidth = dialButton_->Width();
    const int spinWidth = upButton_->Width();
    // In a client of 85 x 17 the dial button takes columns 75 to 84 and the spin buttons 59 to 74,
    // 8 and 9 pixels high; the lower one gets the odd row.
    dialButton_->SetBounds(width - dialWidth, 0, dialWidth, height);
    upButton_->SetBounds(width - dialWidth - spinWidth, 0, spinWidth, height / 2);
    downButton_->SetBounds(width - dialWidth - spinWidth, height / 2, spinWidth,
                           height - height / 2);
    if (HandleAllocated()) {
        TRect text = Rect(0, 0, width - dialWidth - spinWidth - 2, height);
        // Multi-line edits alone honour this message, which narrows the text area without a
        // redraw. Here the text ends 2 pixels before the spin buttons.
        Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
    }
}

// TOverEdit

TOverEdit::TOverEdit(TComponent* AOwner) : TEdit(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

void TOverEdit::WMLButtonDown(TWMMouse& Message) {
    if (AutoSelect() && !Focused()) {
        SetFocus();
        SelectAll();
        // As in the dial edit, the first click ends here so that it cannot replace the selection
        // with a caret.
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TOverEdit::CMTextChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // The inherited handling comes first so that the new text is what gets selected; without a
    // window there is no selection to set.
    if (AutoSelect() && HandleAllocated()) {
        SelectAll();
    }
}
