#pragma once

#include "vcl/widgets/GraphicControl.h"

/**
 * The button with three dots at the right edge of a dash box. It clicks when the left button
 * is released over it after a press on it; releasing elsewhere does nothing.
 */
class TDashButton : public TGraphicControl {
    VCL_CLASS(TDashButton, TGraphicControl)
public:
    explicit TDashButton(TComponent* AOwner);

    bool Pressed() const { return pressed_; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool pressed_ = false;
};

/**
 * The field that shows a choice made in another dialog: a one-line read-only text with a
 * dash button. The button, a double click on the box and Space (while the mouse is not
 * captured; every key-down, repeats included) fire OnClick, whose handler opens a picker and
 * writes the result into Text. The text is painted as it stands, '&' included.
 *
 * With AutoSize and a single border its height follows the font: the font's character
 * height plus 8 border units with Ctl3D, 6 without.
 */
class TDashBox : public TCustomControl {
    VCL_CLASS(TDashBox, TCustomControl)
public:
    explicit TDashBox(TComponent* AOwner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);

    TDashButton* DashButton() const { return dashButton_; }

    /** The dash button's click: fires OnClick (a virtual slot of the class record). */
    void DashButtonClick(TObject* Sender);

    TRect BorderInsets() const override;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }

protected:
    virtual void DoDashButtonClick(TObject* Sender);

    void Paint() override;
    void EraseBackground() override {}
    void CreateWnd() override;
    void Loaded() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void TextChanged() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;

    void WMLButtonDown(TWMMouse& Message);
    void WMLButtonDblClk(TWMMouse& Message);
    void WMSetFocus(TWMSetFocus& Message);
    void WMKillFocus(TWMKillFocus& Message);
    void CMCtl3DChanged(TMessage& Message);

private:
    /** Fixes the height to the font with AutoSize and a single border, else frees it. */
    void adjustHeight();
    void layoutButton();
    /** What the window's creation sets: the control style, the height and the button. */
    void windowMade();
    /** The border or the 3-D look changed. */
    void windowChanged();

    TDashButton* dashButton_ = nullptr;
    bool autoSize_ = true;
    TBorderStyle borderStyle_ = bsSingle;
};
