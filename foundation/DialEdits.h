#pragma once

#include "vcl/widgets/Edit.h"
#include "vcl/widgets/GraphicControl.h"

class TTimer;

using TDialBeginEvent = TMethodPointer<void()>;
using TDialEvent = TMethodPointer<void(int Steps)>;
using TStepEvent = TMethodPointer<void()>;

/**
 * The dial button at the right edge of a dial edit: pressing it starts a dial (OnBegin), and
 * dragging the mouse up or down while it is held dials by the pixels moved (OnDial with the
 * upward distance from the press, in screen pixels). The vertical-split cursor shows while
 * it is dragged.
 */
class TDialButton : public TGraphicControl {
    VCL_CLASS(TDialButton, TGraphicControl)
public:
    explicit TDialButton(TComponent* AOwner);
    ~TDialButton() override;

    bool Pressed() const { return pressed_; }

    TDialBeginEvent OnBegin;
    TDialEvent OnDial;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMCancelMode(TWMCancelMode& Message);

private:
    void release();

    bool pressed_ = false;
    TPoint pressedAt_;
    // The screen cursor to restore when the drag ends; set while the drag shows its own.
    bool showingDragCursor_ = false;
    TCursor savedCursor_ = crDefault;
};

enum TSpinDirection { sdUp, sdDown };

/**
 * The up or down button of a dial edit: a press steps once (OnStep) and, while the button is
 * held, again after 400 ms and then every 100 ms. The repeat timer exists only while it is
 * held.
 */
class TSpinButton : public TGraphicControl {
    VCL_CLASS(TSpinButton, TGraphicControl)
public:
    explicit TSpinButton(TComponent* AOwner);
    ~TSpinButton() override;

    bool Pressed() const { return pressed_; }
    TSpinDirection Direction() const { return direction_; }
    void SetDirection(TSpinDirection Value);
    /** The repeat timer while the button is held, else nil. */
    TTimer* RepeatTimer() const { return repeatTimer_; }

    TStepEvent OnStep;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMCancelMode(TWMCancelMode& Message);

private:
    void repeatStep(TObject* Sender);
    void release();

    bool pressed_ = false;
    TSpinDirection direction_ = sdUp;
    TTimer* repeatTimer_ = nullptr;
};

/**
 * The numeric entry field of the editor's dialogs: an edit holding one integer between
 * MinValue and MaxValue, with a dial button and an up and a down button inside its right
 * edge. Text that is not a number never becomes the value: Value reads the last valid one.
 *
 * The edit is a multi-line edit narrowed to leave room for the buttons, so Enter, Escape and
 * Alt keys reach it; it hands them to the nearest active form it belongs to as dialog keys
 * (default and cancel buttons work) and never breaks the line. The arrow keys and the wheel
 * step the value. Whenever the text reaches the maximum length (the digits of the longer of
 * MinValue and MaxValue; none before either is set), the value is normalised at once, before
 * OnChange.
 *
 * Dialling and stepping run through the virtual slots BeginDial, DialBy, StepUp and StepDown
 * of the class record, so descendants, and classes made at run time, can change them.
 */
class TDialEdit : public TCustomEdit {
    VCL_CLASS(TDialEdit, TCustomEdit)
public:
    explicit TDialEdit(TComponent* AOwner);

    Integer MinValue() const { return minValue_; }
    void SetMinValue(Integer Value);
    Integer MaxValue() const { return maxValue_; }
    void SetMaxValue(Integer Value);
    Integer Increment() const { return increment_; }
    void SetIncrement(Integer Value) { increment_ = Value; }
    /** The text as a number in range, or the last valid value when the text is none. */
    Integer Value();
    /** Clamps the value and shows it; the text changes (and OnChange fires) only when the
     *  shown text differs. */
    void SetValue(Integer Value);

    void BeginDial();
    void DialBy(int Steps);
    void StepUp();
    void StepDown();

    TDialButton* DialButton() const { return dialButton_; }
    TSpinButton* UpButton() const { return upButton_; }
    TSpinButton* DownButton() const { return downButton_; }

protected:
    virtual void DoBeginDial();
    virtual void DoDialBy(int Steps);
    virtual void DoStepUp();
    virtual void DoStepDown();

    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void CreateWnd() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    bool multiLine() const override { return true; }

    void WMChar(TWMChar& Message);
    void WMLButtonDown(TWMMouse& Message);
    void WMPaste(TWMPaste& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMCtl3DChanged(TMessage& Message);

private:
    /** Clamps to MinValue..MaxValue and keeps the result as the last valid value. */
    Integer clamp(Int64 Value);
    void maxLengthFromRange();
    void layoutButtons();

    Integer minValue_ = 0;
    Integer maxValue_ = 100;
    Integer increment_ = 1;
    TDialButton* dialButton_ = nullptr;
    TSpinButton* upButton_ = nullptr;
    TSpinButton* downButton_ = nullptr;
    Integer dialBase_ = 0;
    Integer lastValid_ = 0;
};

/**
 * A text edit that selects its whole text when entered: a click into it while it does not
 * have the focus selects everything instead of placing the caret, and so does every change
 * of its text from code (with AutoSelect on). It does not take its component name as text.
 */
class TOverEdit : public TEdit {
    VCL_CLASS(TOverEdit, TEdit)
public:
    explicit TOverEdit(TComponent* AOwner);

protected:
    void WMLButtonDown(TWMMouse& Message);
    void CMTextChanged(TMessage& Message);
};
