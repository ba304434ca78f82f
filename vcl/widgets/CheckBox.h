#pragma once

#include "vcl/widgets/Button.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
VCL_ENUM_NAMES(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

enum TLeftRight { taLeftJustifyLR, taRightJustifyLR };

/**
 * A check box. OnClick fires whenever its state changes, from a click or from code
 * (Checked, State); a click or the access key toggles it (through grayed with AllowGrayed).
 */
class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool Value) { allowGrayed_ = Value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    /** The click's state change: unchecked, checked (or grayed with AllowGrayed), ... */
    virtual void Toggle();
    LRESULT dialogCode() const override { return DLGC_BUTTON; }

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    void textToWidget() override;
    void CNCommand(TWMCommand& Message);
    void CMDialogChar(TWMKey& Message);

private:
    void stateToWidget();

    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};
