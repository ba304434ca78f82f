/*
 * Declares a text control that sizes itself to its caption and can pass its accelerator key on to
 * another control. The plain getters read fields, while the setters also bring size, painting or
 * notifications up to date, so the fields should be changed through them.
 */
#pragma once

#include "vcl/widgets/GraphicControl.h"

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
VCL_ENUM_NAMES(TStaticBorderStyle, "sbsNone", "sbsSingle", "sbsSunken")

/** A text in a window of its own, with an optional single or sunken border. */
class TStaticText : public TCustomControl {
    VCL_CLASS(TStaticText, TCustomControl)
public:
    explicit TStaticText(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool Value);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* Value);

    TRect BorderInsets() const override;
    /* Reports a static control, which asks for no keyboard input of its own. */
    LRESULT dialogCode() const override { return DLGC_STATIC; }

protected:
    void Paint() override;
    void PaintFrame(TCanvas* WindowCanvas) override;
    void Loaded() override;
    void TextChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMDialogChar(TWMKey& Message);

private:
    /* Does nothing unless AutoSize is on and loading is over. */
    void adjustBounds();
    TAlignment alignment_ = taLeftJustify;
    TStaticBorderStyle borderStyle_ = sbsNone;
    bool autoSize_ = true;
    bool showAccelChar_ = true;
    /* Not owned; reset to null when that control is removed. */
    TWinControl* focusControl_ = nullptr;
};
